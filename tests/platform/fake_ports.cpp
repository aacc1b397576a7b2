/*
 * Turns the fault set for a candidate into a port: the two refusals give null, and the port made
 * for other faults grants its claim only for NoAnswer. An index past the candidates makes at()
 * throw std::out_of_range.
 */
#include "tests/platform/fake_ports.h"

namespace testport {

namespace {

class SilentPort final : public platform::ParallelPort {
public:
    explicit SilentPort(bool claims) : claims_(claims) {}
    bool claim() override { return claims_; }
    void release() override {}
    void writeData(std::uint8_t) override {}
    void writeControl(std::uint8_t) override {}
    std::uint8_t readStatus() override { return 0; }

private:
    bool claims_;
};

} // namespace

std::unique_ptr<platform::ParallelPort> FakePortProvider::open(std::size_t i)
{
    const platform::PortFault fault = candidates_.at(i).fault;
    if (fault == platform::PortFault::NoDevice || fault == platform::PortFault::PermissionDenied)
        return nullptr;
    return std::make_unique<SilentPort>(fault == platform::PortFault::NoAnswer);
}

} // namespace testport
