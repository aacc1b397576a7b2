#pragma once
// A stand-in for the system's ports in tests: each candidate has a name and the fault it shows.
// A refused open (no such device, permission denied) gives null; a claimed port opens and its
// claim fails; a port with nothing answering opens and claims, and its status reads 0.
#include "platform/port/port_registers.h"

#include <string>
#include <vector>

namespace testport {

class FakePortProvider final : public platform::PortProvider {
public:
    struct Candidate {
        std::string name;
        platform::PortFault fault;
    };

    explicit FakePortProvider(std::vector<Candidate> candidates) : candidates_(std::move(candidates)) {}

    std::size_t candidateCount() override { return candidates_.size(); }
    std::unique_ptr<platform::ParallelPort> open(std::size_t i) override;
    platform::PortFault openFault(std::size_t i) const override { return candidates_.at(i).fault; }
    std::string candidateName(std::size_t i) const override
    {
        return i < candidates_.size() ? candidates_[i].name : platform::PortProvider::candidateName(i);
    }

private:
    std::vector<Candidate> candidates_;
};

} // namespace testport
