// The kernel status report of a finished operation, and the logic families' byte helper.
#include "group_fixture.h"

#include "groups/base/and_bytes.h"
#include "groups/base/report_op_error.h"

namespace {

using namespace probe;

struct ReportCase {
    int status;
    int severity;
    bool liveLink;
    LogKind kind;
    const char* text; // null: nothing logged
};

void PrintTo(const ReportCase& c, std::ostream* out)
{
    *out << "status " << c.status << " severity " << c.severity << (c.liveLink ? " live" : " dead");
}

class ReportOpErrorTable : public GroupTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportOpErrorTable, LogsTheStatusInTheColourOfItsSeverity)
{
    const ReportCase& c = GetParam();
    sim.faults().disconnected = !c.liveLink;
    groups::reportOpError(c.status, c.severity);
    if (!c.text) {
        EXPECT_TRUE(services.calls().empty());
        EXPECT_TRUE(sim.strobes().empty());
        return;
    }
    EXPECT_EQ(services.calls(), std::vector<ui::RecordedCall>{logCall(c.kind, c.text)});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportOpErrorTable,
    ::testing::Values(ReportCase{0, 0, true, LogKind::Error, nullptr},
                      ReportCase{1, 0, true, LogKind::Error, "Time-Out error !"},
                      ReportCase{1, 0, false, LogKind::Notice, "VOSKAR-MX power off or disconnected from PC !"},
                      ReportCase{5, 1, true, LogKind::Error, "Manufacturer's code unmatched !"},
                      ReportCase{6, 2, true, LogKind::Detail, "Device code unmatched !"},
                      ReportCase{6, 3, true, LogKind::Step, "Device code unmatched !"},
                      ReportCase{28, 0, true, LogKind::Notice, "Parity Bit(s) Error!"},
                      ReportCase{29, 0, true, LogKind::Notice, "Error code = 29"},
                      ReportCase{-1, 0, true, LogKind::Notice, "Error code = -1"},
                      ReportCase{2, 7, true, LogKind::Error, "Error code = 2"},
                      ReportCase{2, -1, true, LogKind::Error, "Error code = 2"}));

TEST(AndBytes, AndsEachByteOfTheCount)
{
    std::uint8_t destination[] = {0xFF, 0xF0, 0x3C, 0xAA};
    const std::uint8_t source[] = {0x0F, 0xFF, 0xC3, 0x00};
    groups::andBytes(destination, source, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(destination), std::end(destination)),
              (std::vector<std::uint8_t>{0x0F, 0xF0, 0x00, 0xAA}));
}

} // namespace
