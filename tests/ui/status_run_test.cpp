#include "ui/main/status_run.h"

#include "simulator/sim_port.h"
#include "tests/simulator/temp_home.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

std::string runWith(platform::PortProvider& provider)
{
    platform::FakeTickClock clock;
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(ui::runStatus(provider, clock, out), 0);
    std::rewind(out);
    std::string text;
    for (int ch; (ch = std::fgetc(out)) != EOF;)
        text += static_cast<char>(ch);
    std::fclose(out);
    return text;
}

class NoPorts final : public platform::PortProvider {
public:
    std::size_t candidateCount() override { return 0; }
    std::unique_ptr<platform::ParallelPort> open(std::size_t) override { return nullptr; }
};

TEST(StatusRun, ReportsTheProgrammerAndTheVersionAfterItsPrefix)
{
    struct Case { const char* version; const char* output; };
    const Case cases[] = {
        {"VOSKAR-MX: V2.00 B1.0", "VOSKAR-MX at LPT 1\nV2.00 B1.0\n"},
        {"%s%n", "VOSKAR-MX at LPT 1\n\n"}, // shorter than the prefix, and no format
    };
    for (const auto& c : cases) {
        testsim::TempHome home;
        std::ostringstream diag;
        simulator::SimPortProvider provider(home.path(), diag);
        provider.programmer().firmware().setVersion(c.version);
        EXPECT_EQ(runWith(provider), c.output);
    }
}

TEST(StatusRun, WithoutAPortTheSystemIsInDemoMode)
{
    NoPorts provider;
    EXPECT_EQ(runWith(provider), "VOSKAR-MX not found !\nThe system is in demo mode !\n");
}

TEST(HomeDirectory, TheFirstArgumentMadeAbsoluteElseTheCurrentDirectory)
{
    const std::string cwd = std::filesystem::current_path().string();
    char program[] = "voskarx";
    char relative[] = "work/";
    char absolute[] = "/data/home/";
    char project[] = "job.prj";
    char* none[] = {program};
    char* rel[] = {program, relative, project};
    char* abs[] = {program, absolute};
    EXPECT_EQ(ui::homeDirectory(1, none), cwd + "/");
    EXPECT_EQ(ui::homeDirectory(3, rel), cwd + "/work/");
    EXPECT_EQ(ui::homeDirectory(2, abs), "/data/home/");
}

} // namespace
