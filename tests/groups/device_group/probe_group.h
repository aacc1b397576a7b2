#pragma once
// A test-only device group over the probe family: its binder binds the names a test asks for,
// its doOperation runs one probe function, and it notes its build, installation and release.
#include "groups/base/device_group.h"
#include "groups/factory/family_table.h"

#include <map>
#include <string>
#include <vector>

namespace probe {

struct Names {
    std::vector<groups::StdFunction> functions{groups::FUN_POWERON, groups::FUN_POWEROFF, groups::FUN_PostOption,
                                               groups::FUN_PreConfig, groups::FUN_PostConfig};
    std::vector<std::string> requiredBuffers{"_BUF_ADDR"};
    std::vector<std::string> optionalBuffers;
    std::vector<std::string> requiredVariables{"_VAR_VCC"};
    std::vector<std::string> optionalVariables;
    // Bound to the probe's three C functions, in order; more names are bound to the first.
    std::vector<std::string> cFunctions{"_CFUN_POSTOPTION", "_CFUN_PRECONFIG", "_CFUN_POSTCONFIG"};
    std::string operation = "_FUN_PASS";
    bool configLayout = true;
};

class ProbeGroup final : public groups::TProgramableDevGroup {
public:
    // What the next probe binds; tests set it.
    static Names names;
    // "bind N", "install N", "release N" with the probe's number, in order.
    static std::vector<std::string> events;
    static void reset();

    ProbeGroup(const programmer::DevRecordT& device, std::unique_ptr<framework::TResourceFile> familyFile);

    void releaseResources() override;
    int doOperation(int mode, const char* message) override;

    const std::map<std::string, std::uint8_t*>& buffers() const { return buffers_; }
    const std::map<std::string, std::int32_t*>& variables() const { return variables_; }
    int number() const { return number_; }

private:
    void bindNames() override;
    void install() override;

    int number_;
    std::int16_t operation_ = -1;
    std::map<std::string, std::uint8_t*> buffers_;
    std::map<std::string, std::int32_t*> variables_;
};

std::unique_ptr<groups::TProgramableDevGroup> makeProbe(const programmer::DevRecordT& device,
                                                        std::unique_ptr<framework::TResourceFile> familyFile);

// The probe's C functions log their name (colour 1) and succeed.
int postOptionFunction();
int preConfigFunction();
int postConfigFunction();

} // namespace probe
