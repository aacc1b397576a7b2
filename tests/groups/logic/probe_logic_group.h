#pragma once
// A test-only logic group over the logic test family: its doOperation powers the socket as the
// families do and answers from a script per mode; its binder binds the mode cell, _VAR_VCC, the
// verify supplies and the functions a test asks for, each function calling a C function that
// logs its name and the mode cell ("DEVINIT 7", colour 5).
#include "groups/logic/logic_group.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace logictest {

class ProbeLogicGroup final : public groups::TLogicGroup {
public:
    struct Answer {
        int result = 1;
        bool dataFound = false; // a blank check that found data clears device blank
    };
    // By mode; a mode whose answers ran out answers 1.
    static std::map<int, std::deque<Answer>> script;
    static std::vector<groups::StdFunction> functions;
    static std::vector<std::string> verifyCells;
    // The supply (the VCC parameter) at each doOperation, in order.
    static std::vector<std::int32_t> supplies;
    static void reset();

    ProbeLogicGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile)
        : TLogicGroup(device, std::move(familyFile))
    {
    }

    int doOperation(int mode, const char* message) override;
    // Test vectors of the pins' width.
    void addVectors(const std::vector<std::string>& records);

private:
    void bindNames() override;
    void install() override;
};

std::unique_ptr<groups::TProgramableDevGroup> makeProbeLogic(const programmer::DevRecordT& device,
                                                             std::unique_ptr<framework::TResourceFile> familyFile);

} // namespace logictest
