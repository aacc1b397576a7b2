/*
 * Drives platform::PortTable through fake providers and checks which candidates enter the table,
 * what a selection claims and releases, and what the status reads as when no port is held.
 * TestPort and TestProvider write to a Log owned by the test, so claims and releases of several
 * ports can be compared as one ordered list. The tests that build a table call detect() on it
 * before they select or read. The others cover the fault texts and the mapping between PC register
 * values and ieee1284 line bits.
 */
#include "platform/port/ieee1284_port.h"
#include "platform/port/port_table.h"
#include "tests/platform/fake_ports.h"

#include <gtest/gtest.h>

#include <ieee1284.h>

#include <string>
#include <vector>

namespace {

using platform::PortTable;

// A candidate port: its name, whether it opens and whether it can be claimed. Its status reads
// as its number with the ready bit, so a test can tell which port answers.
struct Candidate {
    // Combined with 0x80 to form the status, so ids have to stay below 0x80 to be told apart: id 2
    // reads as 0x82.
    std::uint8_t id;
    bool opens = true;
    bool claims = true;
};

// The provider and its ports hold this by reference, so a test declares it before them and it
// outlives them.
struct Log {
    std::vector<std::string> events;
};

class TestPort final : public platform::ParallelPort {
public:
    TestPort(Candidate c, Log& log) : c_(c), log_(log) {}
    bool claim() override
    {
        log_.events.push_back("claim " + std::to_string(c_.id));
        return c_.claims;
    }
    void release() override { log_.events.push_back("release " + std::to_string(c_.id)); }
    void writeData(std::uint8_t) override {}
    void writeControl(std::uint8_t) override {}
    std::uint8_t readStatus() override { return static_cast<std::uint8_t>(0x80 | c_.id); }

private:
    Candidate c_;
    Log& log_;
};

class TestProvider final : public platform::PortProvider {
public:
    TestProvider(std::vector<Candidate> candidates, Log& log) : candidates_(std::move(candidates)), log_(log) {}
    std::size_t candidateCount() override { return candidates_.size(); }
    std::unique_ptr<platform::ParallelPort> open(std::size_t i) override
    {
        // The index is not checked here, so the table may only ask for candidates below
        // candidateCount().
        if (!candidates_[i].opens)
            return nullptr;
        return std::make_unique<TestPort>(candidates_[i], log_);
    }

private:
    std::vector<Candidate> candidates_;
    Log& log_;
};

struct TableCase {
    const char* name;
    std::vector<Candidate> candidates;
    std::vector<std::uint8_t> table; // the ids of LPT1, LPT2, ...
};

class Detection : public ::testing::TestWithParam<TableCase> {};

TEST_P(Detection, TheFirstThreeThatOpenAndClaimFormThePackedTable)
{
    Log log;
    TestProvider provider(GetParam().candidates, log);
    PortTable table(provider);
    ASSERT_EQ(table.detect(), static_cast<int>(GetParam().table.size()));
    for (std::size_t i = 0; i < GetParam().table.size(); ++i) {
        ASSERT_TRUE(table.select(static_cast<int>(i)));
        // Positions in the table are not candidate numbers: when candidate 1 does not open,
        // position 0 can answer 0x82, which is candidate 2.
        EXPECT_EQ(table.readStatus(), 0x80 | GetParam().table[i]) << i;
    }
}

// Detection tries the first three candidates and does not go on to fill gaps. In the fourth case 1
// does not open and 3 cannot be claimed, so the table holds 2 alone, although 4 and 5 would work.
INSTANTIATE_TEST_SUITE_P(Candidates, Detection, ::testing::Values(
    TableCase{"None", {}, {}},
    TableCase{"Two", {{1}, {2}}, {1, 2}},
    TableCase{"FiveOnlyFirstThreeCount", {{1}, {2}, {3}, {4}, {5}}, {1, 2, 3}},
    TableCase{"UnopenableSkippedAndPacked", {{1, false}, {2}, {3, true, false}, {4}, {5}}, {2}},
    TableCase{"NoneUsable", {{1, false}, {2, true, false}}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PortTable, DetectionReleasesWhatItProbed)
{
    Log log;
    TestProvider provider({{1}, {2, true, false}}, log);
    PortTable table(provider);
    table.detect();
    // A claim that failed holds nothing, so no "release 2" may follow it.
    EXPECT_EQ(log.events, (std::vector<std::string>{"claim 1", "release 1", "claim 2"}));
}

TEST(PortTable, SelectionClaimsTheNewPortAndReleasesThePrevious)
{
    Log log;
    TestProvider provider({{1}, {2}}, log);
    PortTable table(provider);
    table.detect();
    // Drops what detection logged, so that the list compared below holds only what select() did.
    log.events.clear();
    ASSERT_TRUE(table.select(0));
    ASSERT_TRUE(table.select(1));
    // The old port is given up before the new one is claimed, so at most one is held at a time.
    // Port 2 is still selected at this point and has no release yet.
    EXPECT_EQ(log.events, (std::vector<std::string>{"claim 1", "release 1", "claim 2"}));
}

TEST(PortTable, RefusesAnIndexOutsideTheTableAndKeepsTheSelection)
{
    Log log;
    TestProvider provider({{1}, {2}}, log);
    PortTable table(provider);
    table.detect();
    ASSERT_TRUE(table.select(1));
    // With two ports the valid indexes are 0 and 1, so -1 and 2 are the nearest values outside. A
    // refusal must leave the held port claimed, which the status 0x82 of id 2 shows afterwards.
    for (int bad : {-1, 2, 3, 7})
        EXPECT_FALSE(table.select(bad)) << bad;
    EXPECT_EQ(table.selected(), 1);
    EXPECT_EQ(table.readStatus(), 0x82);
}

// Claimable at detection, but the claim on selection fails.
class FlakyPort final : public platform::ParallelPort {
public:
    // The first claim, made by detection, succeeds and later ones fail. The count lives in the
    // port, so this works only while the table keeps the port it opened in detect(); one opened
    // afresh would grant its claim again.
    bool claim() override { return claims_++ == 0; }
    void release() override {}
    void writeData(std::uint8_t) override {}
    void writeControl(std::uint8_t) override {}
    std::uint8_t readStatus() override { return 0xFF; }

private:
    int claims_ = 0;
};

class FlakyProvider final : public platform::PortProvider {
public:
    std::size_t candidateCount() override { return 1; }
    std::unique_ptr<platform::ParallelPort> open(std::size_t) override { return std::make_unique<FlakyPort>(); }
};

TEST(PortTable, AFailedClaimReadsAsNeverReady)
{
    FlakyProvider provider;
    PortTable table(provider);
    ASSERT_EQ(table.detect(), 1);
    // The index is in the table, so select() answers true. The failed claim shows only in the
    // status, which is 0 and not the 0xFF that the port itself would give.
    EXPECT_TRUE(table.select(0));
    EXPECT_EQ(table.readStatus(), 0);
}

TEST(PortTable, NothingSelectedReadsAsNeverReady)
{
    Log log;
    TestProvider provider({{1}}, log);
    PortTable table(provider);
    table.detect();
    // Detection leaves no port selected. The port would answer 0x81, so the 0 comes from the
    // table.
    EXPECT_EQ(table.readStatus(), 0);
}

TEST(PortTable, EachCandidateTriedKeepsWhyItWasLeftOut)
{
    using platform::PortFault;
    using platform::PortTrial;
    testport::FakePortProvider provider({{"a", PortFault::NoDevice},
                                         {"b", PortFault::PermissionDenied},
                                         {"c", PortFault::Claimed},
                                         {"d", PortFault::NoAnswer}});
    PortTable table(provider);
    EXPECT_EQ(table.detect(), 0);
    EXPECT_EQ(table.trials(), (std::vector<PortTrial>{{"a", PortFault::NoDevice},
                                                       {"b", PortFault::PermissionDenied},
                                                       {"c", PortFault::Claimed}}))
        << "only the first three candidates are tried";
    testport::FakePortProvider answering({{"a", PortFault::NoAnswer}, {"b", PortFault::Claimed}});
    PortTable second(answering);
    // NoAnswer opens and can be claimed, so it counts as usable here and its trial carries no
    // fault. Detection does not look at whether anything answers on the port.
    EXPECT_EQ(second.detect(), 1);
    EXPECT_EQ(second.trials(), (std::vector<PortTrial>{{"a", std::nullopt}, {"b", PortFault::Claimed}}));
    testport::FakePortProvider none({});
    PortTable third(none);
    EXPECT_EQ(third.detect(), 0);
    // An empty candidate list still yields one trial, so a caller has a name and a reason to show.
    EXPECT_EQ(third.trials(), (std::vector<PortTrial>{{"port 1", PortFault::NoDevice}}));
}

TEST(PortTable, TheFaultTexts)
{
    using platform::PortFault;
    EXPECT_STREQ(platform::portFaultText(PortFault::NoDevice), "no such device");
    EXPECT_STREQ(platform::portFaultText(PortFault::PermissionDenied), "permission denied");
    EXPECT_STREQ(platform::portFaultText(PortFault::Claimed), "claimed by another program");
    EXPECT_STREQ(platform::portFaultText(PortFault::NoAnswer), "no programmer answering");
}

TEST(Ieee1284Lines, RegisterValuesMapThroughTheInversionMasks)
{
    // PC control: strobe (bit 0), auto-feed (bit 1) and select-in (bit 3) are inverted on the lines.
    EXPECT_EQ(platform::controlLinesOf(0x04), C1284_NSTROBE | C1284_NAUTOFD | C1284_NINIT | C1284_NSELECTIN);
    EXPECT_EQ(platform::controlLinesOf(0x05), C1284_NAUTOFD | C1284_NINIT | C1284_NSELECTIN);
    // With no bit set the three inverted lines are high, while init, which is not inverted, is
    // low.
    EXPECT_EQ(platform::controlLinesOf(0x00), C1284_NSTROBE | C1284_NAUTOFD | C1284_NSELECTIN);
    EXPECT_EQ(platform::controlLinesOf(0x08), C1284_NSTROBE | C1284_NAUTOFD);
    // PC status: busy (bit 7) is inverted; the four answer lines are not.
    EXPECT_EQ(platform::pcStatusOf(0), 0x80);
    // Busy high on the line clears bit 7, which leaves only the fault line's bit 3: 0x08.
    EXPECT_EQ(platform::pcStatusOf(S1284_BUSY | S1284_NFAULT), 0x08);
    EXPECT_EQ(platform::pcStatusOf(S1284_SELECT | S1284_PERROR | S1284_NACK), 0x80 | 0x70);
    EXPECT_EQ(platform::pcStatusOf(-1), 0); // a failed call reads as never ready
}

TEST(Ieee1284Ports, EnumeratingTheMachinesPortsNeverFails)
{
    // This uses the ports of the machine the test runs on, so only bounds can be checked: no ports
    // at all is a valid result, and each port in the table must also have a trial.
    platform::Ieee1284PortProvider provider;
    PortTable table(provider);
    EXPECT_GE(table.detect(), 0);
    EXPECT_LE(table.count(), 3);
    EXPECT_GE(table.trials().size(), static_cast<std::size_t>(table.count()));
    for (const auto& trial : table.trials())
        EXPECT_FALSE(trial.name.empty());
}

} // namespace
