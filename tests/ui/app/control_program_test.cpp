// The control program from its call to its return, on the in-memory terminal with simulated
// programmers and the probe group: the home directory, "lptnum.dat", the project of the command
// line or the last status, and what quitting writes.
#include "app_fixture.h"

#include "framework/app/program.h"
#include "platform/replace_file.h"
#include "tests/platform/fake_ports.h"
#include "tests/support/module_state.h"
#include "ui/log/msg_log.h"
#include "ui/main/control_program.h"
#include "ui/project/project_files.h"

#include <cerrno>
#include <cstdio>

namespace {

using namespace framework;
using app_test::Log;
using app_test::LogLine;

// The last value written to a control register of any opened port.
class RecordingProvider final : public platform::PortProvider {
public:
    explicit RecordingProvider(platform::PortProvider& inner) : inner_(&inner) {}
    std::size_t candidateCount() override { return inner_->candidateCount(); }
    std::unique_ptr<platform::ParallelPort> open(std::size_t i) override
    {
        auto port = inner_->open(i);
        return port ? std::make_unique<Port>(std::move(port), lastControl) : nullptr;
    }
    platform::PortFault openFault(std::size_t i) const override { return inner_->openFault(i); }
    std::string candidateName(std::size_t i) const override { return inner_->candidateName(i); }
    int lastControl = -1;

private:
    class Port final : public platform::ParallelPort {
    public:
        Port(std::unique_ptr<platform::ParallelPort> inner, int& last) : inner_(std::move(inner)), last_(last) {}
        bool claim() override { return inner_->claim(); }
        void release() override { inner_->release(); }
        void writeData(std::uint8_t v) override { inner_->writeData(v); }
        void writeControl(std::uint8_t v) override
        {
            last_ = v;
            inner_->writeControl(v);
        }
        std::uint8_t readStatus() override { return inner_->readStatus(); }

    private:
        std::unique_ptr<platform::ParallelPort> inner_;
        int& last_;
    };
    platform::PortProvider* inner_;
};

// The process's current directory for one test.
class WorkDirectory {
public:
    explicit WorkDirectory(const std::string& dir) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkDirectory() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

// The lines of a message log file after its header.
std::vector<std::string> logFileLines(const std::string& text)
{
    std::vector<std::string> lines;
    const std::string end("\r\n\0", 3);
    std::size_t at = text.find(end);
    while (at != std::string::npos) {
        at += end.size();
        const std::size_t next = text.find(end, at);
        if (next == std::string::npos)
            break;
        lines.push_back(text.substr(at, next - at));
        at = next;
    }
    return lines;
}

bool holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ControlProgram : public app_test::AppTest {
protected:
    ControlProgram() { std::filesystem::create_directory(work.file("rel")); }

    // A project of a probe device written as the program writes it; the module state is put
    // back afterwards, as at the start of a run.
    void writeProject(const std::string& path, const char* device, const char* description)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        buffers::setHomeDir(home.path());
        chooseDevice(device);
        ASSERT_TRUE(groups::createDeviceGroup(families));
        std::string failure;
        ASSERT_EQ(ui::saveProject(path, ui::PrjDescT{description, "Tester"}, failure), 1) << failure;
        test_support::resetModuleStates();
        probe::ProbeGroup::reset();
    }
    void writeLastStatus() { writeProject(home.file("voskar.dat"), "P28", "Last status !"); }

    // Runs the program on the script the test has put in, in the work folder; Alt-X ends the
    // script. The run-time log is taken just before.
    int run(const std::vector<std::string>& args)
    {
        term.call([this] { shownLog = app_test::logOf(runWindow()); }).key(0x2D00, kbAltShift);
        WorkDirectory in(work.path());
        testing::internal::CaptureStdout();
        const int code = ui::runControlProgram(args, recording, clock, speaker, term, families);
        output = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(term.scriptDone());
        return code;
    }
    // With no group the device selection opens first; Esc closes it.
    int runWithoutAGroup(const std::vector<std::string>& args)
    {
        term.key(kbEsc);
        return run(args);
    }
    static ui::TScrnWindow* runWindow()
    {
        TView* w = TProgram::deskTop->firstThat([](TView* v) { return dynamic_cast<ui::TScrnWindow*>(v) != nullptr; });
        return static_cast<ui::TScrnWindow*>(w);
    }
    std::vector<std::string> fileLog(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return logFileLines(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    testsim::TempHome work;
    RecordingProvider recording{provider};
    Log shownLog;
    std::string output;
};

TEST_F(ControlProgram, TheHomeDirectoryIsTheFirstArgumentMadeAbsoluteAsAPrefix)
{
    std::string deep = home.path();
    while (deep.size() < 300)
        deep += std::string(60, 'd') + "/";
    std::filesystem::create_directories(deep);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string logFile;
    };
    const Case cases[] = {
        {"none: the current directory", {}, work.file("msglog.swp")},
        {"relative", {"rel/"}, work.file("rel/msglog.swp")},
        {"no separator at the end", {home.path() + "PROG"}, home.file("PROGmsglog.swp")},
        {"over 300 characters", {deep}, deep + "msglog.swp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::resetModuleStates();
        EXPECT_EQ(runWithoutAGroup(c.args), 0);
        EXPECT_TRUE(std::filesystem::exists(c.logFile));
        std::filesystem::remove(c.logFile);
    }
}

TEST_F(ControlProgram, QuittingWithoutAGroupWritesNeitherFile)
{
    EXPECT_EQ(runWithoutAGroup({home.path()}), 0);
    EXPECT_FALSE(home.exists("voskar.dat"));
    EXPECT_FALSE(home.exists("lptnum.dat"));
    EXPECT_EQ(output, "\n");
}

TEST_F(ControlProgram, WithoutAProgrammerEachPortTriedIsLoggedWithItsReason)
{
    using platform::PortFault;
    testport::FakePortProvider ports({{"parport0", PortFault::NoDevice},
                                      {"parport1", PortFault::PermissionDenied},
                                      {"parport2", PortFault::Claimed}});
    recording = RecordingProvider(ports);
    writeLastStatus(); // a device, so the programmer is searched
    term.key(kbEsc);   // no retry: demo mode
    run({home.path()});
    ASSERT_GE(shownLog.size(), 7u);
    EXPECT_EQ(std::vector<LogLine>(shownLog.begin() + 2, shownLog.begin() + 7),
              (Log{{LogKind::Error, "VOSKAR-MX not found !"},
                   {LogKind::Error, "parport0: no such device"},
                   {LogKind::Error, "parport1: permission denied"},
                   {LogKind::Error, "parport2: claimed by another program"},
                   {LogKind::Notice, "The system is in demo mode !"}}));
}

TEST_F(ControlProgram, QuittingWithAGroupSavesTheLastStatusAndThePort)
{
    writeLastStatus();
    EXPECT_EQ(run({home.path()}), 0);
    EXPECT_EQ(shownLog, (Log{{LogKind::Step, "PROBE P28"},
                             {LogKind::Detail, "Restore last status !"},
                             {LogKind::Detail, "VOSKAR-MX at LPT 1"},
                             {LogKind::Detail, "V2.10"}}));
    const std::string saved = home.read("voskar.dat");
    EXPECT_EQ(saved.substr(0, 13), std::string("Project File\0", 13));
    EXPECT_NE(saved.find("Last status !"), std::string::npos);
    EXPECT_NE(saved.find("System"), std::string::npos);
    EXPECT_NE(saved.find("PROBE"), std::string::npos);
    EXPECT_EQ(home.read("lptnum.dat"), std::string("\x06\x01\x00\x00", 4));
    EXPECT_EQ(output, "\n");
    EXPECT_EQ(recording.lastControl, 4);
    EXPECT_TRUE(holds(fileLog(home.file("msglog.swp")), "Restore last status !"));
}

TEST_F(ControlProgram, ALastStatusThatCannotBeSavedIsToldOnStandardError)
{
    writeLastStatus();
    const std::string old = home.read("voskar.dat");
    term.call([] { platform::injectReplaceFault({platform::ReplaceFault::Step::create, EACCES, 0}); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({home.path()}), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    platform::injectReplaceFault({});
    EXPECT_EQ(errors, "Cannot not open file : " + home.path() + "voskar.dat !\n");
    EXPECT_EQ(home.read("voskar.dat"), old);
    EXPECT_EQ(output, "\n");
}

TEST_F(ControlProgram, TheRememberedPortIsWhereTheSearchStarts)
{
    simulator::SimProgrammer second, third;
    testlink::DeviceProvider three{clock, {&sim, &second, &third}};
    recording = RecordingProvider(three);
    struct Case {
        std::string file;
        const char* found;
        std::string written;
    };
    const Case cases[] = {
        {std::string("\x06\x01\x02\x00", 4), "VOSKAR-MX at LPT 3", std::string("\x06\x01\x02\x00", 4)},
        {std::string("\x05\x01\x02\x00", 4), "VOSKAR-MX at LPT 1", std::string("\x06\x01\x00\x00", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        test_support::resetModuleStates();
        writeLastStatus();
        home.write("lptnum.dat", c.file);
        run({home.path()});
        EXPECT_EQ(shownLog.at(2).text, c.found);
        EXPECT_EQ(home.read("lptnum.dat"), c.written);
    }
}

TEST_F(ControlProgram, TheCommandLineProjectFromTheCurrentFolderElseTheProjectFolder)
{
    struct Case {
        const char* name;
        std::vector<std::string> files; // relative to the work folder, or "~" for the home
        std::string argument;
        std::string loaded;
    };
    const Case cases[] = {
        {"both: the current folder's", {"test.prj", "~prj/test.prj"}, "test", "test.prj"},
        {"only in the project folder", {"~prj/test.prj"}, "test", home.path() + "prj/test.prj"},
        {"another extension is replaced", {"test.prj"}, "test.bin", "test.prj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::resetModuleStates();
        for (const std::string& f : c.files)
            writeProject(f[0] == '~' ? home.path() + f.substr(1) : work.file(f.c_str()), "P28", "Job");
        run({home.path(), c.argument});
        EXPECT_EQ(std::vector<LogLine>(shownLog.begin(), shownLog.begin() + 4),
                  (Log{{LogKind::Step, "PROBE P28"},
                       {LogKind::Detail, "Load project : " + c.loaded + " !"},
                       {LogKind::Detail, "Description  : Job"},
                       {LogKind::Detail, "Author       : Tester"}}));
        std::filesystem::remove_all(home.file("prj"));
        std::filesystem::remove(work.file("test.prj"));
    }
}

TEST_F(ControlProgram, AThirdArgumentRestoresTheLastStatusInstead)
{
    writeLastStatus();
    writeProject(home.file("prj/test.prj"), "P28", "Job");
    run({home.path(), "test", "x"});
    EXPECT_EQ(shownLog.at(1), (LogLine{LogKind::Detail, "Restore last status !"}));
    for (const LogLine& line : shownLog)
        EXPECT_EQ(line.text.find("Load project"), std::string::npos);
}

TEST_F(ControlProgram, AFailedProjectThenTheLastStatusIsLogged)
{
    writeLastStatus();
    run({home.path(), "test"});
    EXPECT_EQ(std::vector<LogLine>(shownLog.begin(), shownLog.begin() + 3),
              (Log{{LogKind::Step, "PROBE P28"}, {LogKind::Detail, "Restore last status !"}, {LogKind::Error, "Cannot not open file : test !"}}));
}

} // namespace
