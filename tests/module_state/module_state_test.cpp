// Every item of every layer's module state is moved away from its start through the public
// operations, then each layer's resetModuleState, and the shared fixture's reset of them all,
// put every item back.
#include "tests/programmer/fixtures/sim_link_fixture.h"
#include "tests/simulator/temp_home.h"
#include "tests/support/module_state.h"

#include "buffers/buffer.h"
#include "buffers/file_clock.h"
#include "buffers/file_utils.h"
#include "buffers/fileio.h"
#include "buffers/fileio_dialogs.h"
#include "buffers/module_state.h"
#include "framework/history/history_store.h"
#include "framework/module_state.h"
#include "framework/report/error_report.h"
#include "groups/module_state.h"
#include "groups/options/current_records.h"
#include "platform/ctime_text.h"
#include "programmer/commands/firmware.h"
#include "programmer/commands/functions.h"
#include "programmer/commands/link_test.h"
#include "programmer/commands/memory.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/library_state.h"
#include "programmer/interpreter/frame.h"
#include "programmer/interpreter/kernel_function_view.h"
#include "programmer/kernel/kernel.h"
#include "programmer/link/link_timer.h"
#include "programmer/module_state.h"
#include "programmer/primitives/dac_shadow.h"
#include "services/module_state.h"
#include "services/testing/recording_operator_services.h"
#include "ui/box/message_box.h"
#include "ui/log/msg_log.h"
#include "ui/log/scrn_window.h"
#include "ui/module_state.h"
#include "ui/work/work_dialog.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace programmer;
using namespace buffers;
using namespace ui;

// Each item of a layer's state by name: whether it is away from its start value.
using Items = std::vector<std::pair<const char*, bool>>;

// Checks that resetting module state really restores it, layer by layer and all together. For each
// layer, LayerStates pairs a function that moves the state with one that reports, item by item,
// whether it is away from its start; kLayers ties both to the layer's reset. The tests move the
// state, reset it and list the names of items in the wrong condition, so a failure names the
// culprit. Some readers probe by acting, such as saving a file or opening the log, and so change
// state themselves, which is why the layers are read in table order.
std::vector<std::string> namesWhere(const Items& items, bool moved)
{
    std::vector<std::string> names;
    for (const auto& [name, m] : items)
        if (m == moved)
            names.emplace_back(name);
    return names;
}

// A file that cannot be opened yields an empty string, so a failed save reads as size 0. Binary
// mode keeps the byte count exact.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Answers every file dialog with one path and every options dialog with OK.
struct OnePathDialogs final : FileIODialogs {
    explicit OnePathDialogs(std::string p) : path(std::move(p)) {}
    bool selectFile(const std::string&, const std::string&, std::uint16_t, std::uint16_t, std::string& chosen,
                    std::string& directory) override
    {
        chosen = path;
        directory = std::filesystem::path(path).parent_path().string();
        return true;
    }
    bool editTransferOptions(bool, std::uint32_t, FileIOOptionsT&, std::uint16_t) override { return true; }
    std::string path;
};

// Differs from the id 1 that moveFramework fills, so the count depends only on the entry the probe
// adds.
constexpr std::uint16_t kHistoryProbe = 9;
constexpr std::int64_t kWhen = 1797512340;     // the fake wall clock: mid-December 2026
constexpr std::uint64_t kProbeAt = 100000;     // hundredths on the probe window's clock
// Must differ from both the message box's and the work dialog's starting rectangles, or the move
// would go unnoticed.
const framework::TRect kMovedRect{1, 2, 41, 12};

// What each layer's state is moved to points into these objects. The items are read bottom-up:
// the ui's log check puts the home directory (buffers) into the scratch directory, so it comes
// after the buffers' own check.
struct LayerStates {
    void moveFramework()
    {
        framework::initHistory();
        framework::historyAdd(1, "27C256");
        // An empty lambda is still a callable target, so the installed report tests as true,
        // unlike an empty std::function.
        framework::setErrorReport([](const std::string&) {});
    }
    Items frameworkItems()
    {
        framework::historyAdd(kHistoryProbe, "probe"); // kept only while a store exists
        // The setter hands back the previous report, which is the way to look at it here; the
        // report is then put back so that reading leaves it installed.
        framework::ErrorReport report = framework::setErrorReport({});
        const bool reportInstalled = static_cast<bool>(report);
        framework::setErrorReport(std::move(report));
        return {{"history store", framework::historyCount(kHistoryProbe) > 0}, {"error report", reportInstalled}};
    }

    // Calling this again on the same object destroys the earlier recorder before making a new one.
    void moveServices() { sink.emplace(); }
    Items servicesItems()
    {
        bool reached = false;
        if (sink) {
            // Calls recorded earlier must not count: only a beep that arrives now shows that the
            // recorder is still the one in use.
            sink->clear();
            beepOk();
            reached = !sink->calls().empty();
        }
        return {{"operator services", reached}};
    }

    void moveBuffers()
    {
        setHomeDir(scratch.path());
        FileIO::lastDirectory() = "/last/";
        installFileIODialogs(&dialogs);
        // With a limit of 0 writes fail, which savesWhole notices as an incomplete save.
        FileIO::failWritesAfter(0);
        setFileClock(&clock);
    }
    Items buffersItems()
    {
        Items items{{"home directory", !homeDir().empty()},
                    {"last directory", !FileIO::lastDirectory().empty()},
                    {"file dialogs", fileIODialogs() != nullptr},
                    {"file clock", &fileClock() == &clock}};
        // The limit is observed through its effect: a save that does not come out whole means it
        // is still in force.
        items.emplace_back("write limit", !savesWhole());
        return items;
    }
    // A save of a small buffer through dialogs of its own; the dialogs and the last directory
    // are put back afterwards.
    bool savesWhole()
    {
        FileIODialogs* const before = fileIODialogs();
        const std::string lastBefore = FileIO::lastDirectory();
        OnePathDialogs probe(scratch.file("probe.bin"));
        // A file left by an earlier probe could otherwise pass for the result of this save.
        std::filesystem::remove(probe.path);
        installFileIODialogs(&probe);
        TBuffer buffer(16, 1);
        FileIOOptionsT options;
        options.size = 16;
        FileIO io(&options, &buffer, 1, 8);
        const int result = io.save();
        // The probe dialogs live on this function's stack, so the pointer to them must be replaced
        // before returning.
        installFileIODialogs(before);
        FileIO::lastDirectory() = lastBefore;
        // Both the result and the file are checked: the save must report 1 and leave all 16 bytes
        // on disk.
        return result == 1 && readFile(probe.path).size() == 16;
    }

    // A failing ASSERT returns from this function only, leaving the later items unmoved; they then
    // appear in the "not moved" list of LayerReset.
    void moveProgrammer()
    {
        linkStart(table, clock);
        detectLptPorts();
        std::int16_t index = 0;
        ASSERT_TRUE(findProgrammer(index));
        sim.firmware().setVersion("VOSKAR-MX: V2.10");
        updateCapabilities();
        readOpCounter();
        setCurrentConfigImage(builtinConfigImage(1));
        ASSERT_TRUE(sendBuiltinConfigImage(0));
        setTimeout(5);
        KernelHeaderT header;
        // One function of three code bytes is the smallest kernel needed here; running it makes
        // the executed instruction count differ from its start.
        header.functionCount = 1;
        auto kernel = std::make_unique<TKernel>(header);
        KernelFunction& f = kernel->function(0);
        f.code = {2, 82, 1}; // op 82: the function ends with result 1
        f.defined = true;
        f.length = 3;
        installKernel(std::move(kernel));
        // The unique_ptr was moved away on the line before, so the kernel has to be reached
        // through currentKernel().
        installFunctionView(*currentKernel());
        ASSERT_EQ(runFunction(0), 1);
        // Set after the run, so that function 0 executes under the default budget and not under
        // this small one.
        setInstructionBudget(5);
        kernelStatusSet(KST_DEV_CODE);
        kernelSubStatusSet(2);
        setDacShadow(1, 7);
        // Points at a member of this object, so the object must live until the reset has cleared
        // the pointer.
        devLib().libraryFile = &libraryFile;
        ASSERT_TRUE(setSearchText("27C"));
        devLib().typeFilter = 2;
        devLib().diagnostic = [](const std::string&) {};
        currentDevRecord().device = "27C256";
        workingDevRecord().vendor = "ATMEL";
    }
    Items programmerItems()
    {
        const auto& link = detail::linkState();
        const auto& commands = detail::commandState();
        // Default-constructed states supply the start values, so the comparisons below follow any
        // change of a default without being edited.
        const detail::CommandState commandStart;
        const interp::RunState runStart;
        // The call depth is back at 0 whenever a top-level run returns, so it never stays moved.
        return {{"link ports", link.ports != nullptr},
                {"link clock", link.clock != nullptr},
                {"port count", link.portCount != 0},
                {"general timer", link.general.start != 0 || link.general.length != 0},
                {"link timer", link.link.start != 0 || link.link.length != 0},
                {"demo mode", commands.notFound != commandStart.notFound},
                {"capability", commands.capability != commandStart.capability},
                {"current image", commands.currentImage != commandStart.currentImage},
                {"counter read", commands.opCounterRead != commandStart.opCounterRead},
                {"function view", commands.functions != commandStart.functions},
                {"version image", commands.versionImage != commandStart.versionImage},
                {"loaded image", commands.loadedImage != commandStart.loadedImage},
                {"status word", kernelStatusWord() != KST_OK},
                {"sub-status", kernelSubStatus() != 0},
                {"DAC shadow", dacShadow() != DacShadow{}},
                {"current kernel", currentKernel() != nullptr},
                {"instructions run", interp::runState().executed != runStart.executed},
                {"instruction budget", instructionBudget() != kDefaultInstructionBudget},
                {"library file", devLib().libraryFile != nullptr},
                {"search text", !devLib().searchText.empty()},
                {"type filter", devLib().typeFilter != 0},
                {"diagnostic", static_cast<bool>(devLib().diagnostic)},
                {"current device", currentDevRecord() != DevRecordT{}},
                {"working device", workingDevRecord() != DevRecordT{}}};
    }

    // Stores the addresses of this object's own records; groupsItems only asks whether the
    // pointers are null.
    void moveGroups() { groups::setCurrentRecords(&block, &config); }
    Items groupsItems()
    {
        return {{"option block", groups::currentOptionBlock() != nullptr},
                {"configuration record", groups::currentConfigRecord() != nullptr}};
    }

    void moveUi()
    {
        msgBoxAt(kMovedRect, "moved", 0x0400); // no program runs: nothing shown, the place kept
        TWorkDialog::remembered = kMovedRect;
        clock.setWallSeconds(kWhen);
        configureMsgLog(tarvikLogProfile(), clock);
        // Moves the clock to 25000 hundredths before the timer starts, since a start at 0 could
        // not be told from the reset state.
        clock.advanceHundredths(kProbeAt / 4);
        // The window is gone when this function returns, but the timer's start stays behind as
        // module state and a later window reads it.
        TScrnWindow window(clock);
        window.startTimer();
    }
    Items uiItems()
    {
        framework::TRect box;
        lastMsgBoxRect(box);
        // The log is opened below under the home directory, so this keeps it in the scratch
        // directory whatever an earlier reset did to the setting.
        setHomeDir(scratch.path());
        openMsgLog();
        const std::string log = readFile(msgLogPath());
        const MsgLogProfile start = voskarxLogProfile();
        platform::FakeTickClock probeClock;
        // At 100000 on this clock, a timer started at 25000 shows 75000 elapsed and counts as
        // moved; a timer back at 0 shows the full 100000.
        probeClock.advanceHundredths(kProbeAt);
        TScrnWindow window(probeClock);
        return {{"message box place", box != framework::TRect{15, 5, 65, 16}},
                {"work dialog place", TWorkDialog::remembered != TWorkDialog::kFirstRect},
                {"log profile", msgLogPath() != scratch.file("msglog.swp") || !log.starts_with(start.header)},
                {"log clock", log.find(platform::ctimeText(kWhen)) != std::string::npos},
                {"command timer", window.logElapsed() != static_cast<std::int32_t>(kProbeAt)}};
    }

    testsim::TempHome scratch;
    // Empty until moveServices runs, so an object that never moved its services reports them as
    // not reached.
    std::optional<::ui::RecordingOperatorServices> sink;
    OnePathDialogs dialogs{""};
    // Members are initialised in declaration order: clock and sim must precede the provider that
    // takes them, and the provider must precede the table built on it.
    platform::FakeTickClock clock;
    simulator::SimProgrammer sim;
    testlink::DeviceProvider provider{clock, {&sim}};
    platform::PortTable table{provider};
    framework::TResourceFile libraryFile;
    OptionBlockT block;
    OptionRecordT config;
};

// The member pointers are applied to whichever LayerStates object a test supplies, while reset is
// a free function that acts on the module state alone.
struct Layer {
    const char* name;
    void (LayerStates::*move)();
    Items (LayerStates::*items)();
    void (*reset)();
};

// Bottom-up, the order the items are read in.
const Layer kLayers[] = {
    {"framework", &LayerStates::moveFramework, &LayerStates::frameworkItems, framework::resetModuleState},
    {"services", &LayerStates::moveServices, &LayerStates::servicesItems, services::resetModuleState},
    {"buffers", &LayerStates::moveBuffers, &LayerStates::buffersItems, buffers::resetModuleState},
    {"programmer", &LayerStates::moveProgrammer, &LayerStates::programmerItems, programmer::resetModuleState},
    {"groups", &LayerStates::moveGroups, &LayerStates::groupsItems, groups::resetModuleState},
    {"ui", &LayerStates::moveUi, &LayerStates::uiItems, ui::resetModuleState},
};

// Every layer's state moved, or the names of the items that are not at their start.
void moveAll(LayerStates& states)
{
    for (const Layer& layer : kLayers)
        (states.*layer.move)();
}
// Prefixes each name with its layer, for example "buffers: write limit", because one list covers
// all the layers.
std::vector<std::string> notAtStart(LayerStates& states)
{
    std::vector<std::string> names;
    for (const Layer& layer : kLayers)
        for (const std::string& name : namesWhere((states.*layer.items)(), true))
            names.push_back(std::string(layer.name) + ": " + name);
    return names;
}

// Inheriting LayerStates gives each test its own set of objects, which stay alive through the
// move, the reset and both readings.
struct LayerReset : ::testing::TestWithParam<Layer>, LayerStates {};

TEST_P(LayerReset, PutsEveryItemBack)
{
    const Layer& layer = GetParam();
    (this->*layer.move)();
    // Without this check an item that was never moved would pass the second one whatever the reset
    // does. A new item therefore needs a step in its layer's move function as well.
    EXPECT_EQ(namesWhere((this->*layer.items)(), false), std::vector<std::string>{}) << "not moved";
    layer.reset();
    EXPECT_EQ(namesWhere((this->*layer.items)(), true), std::vector<std::string>{}) << "not back";
}

// Names each instance after its layer, so the names in kLayers must be unique and valid in a test
// name.
INSTANTIATE_TEST_SUITE_P(Layers, LayerReset, ::testing::ValuesIn(kLayers),
                         [](const auto& param) { return std::string(param.param.name); });

struct ModuleState : ::testing::Test, LayerStates {};

// A layer left out of the shared reset shows up here, even when its own resetModuleState works.
TEST_F(ModuleState, TheSharedResetPutsEveryLayerBack)
{
    moveAll(*this);
    test_support::resetModuleStates();
    EXPECT_EQ(notAtStart(*this), std::vector<std::string>{});
}

// Every layer is moved before the one test of the suite starts and again by the test; the
// shared fixture has put all of it back when the test starts and once it has ended. The moved
// state points into objects of the suite, which outlive the test.
class SharedFixture : public ModuleState {
protected:
    // GoogleTest calls this before it constructs the suite's first test, so the state is already
    // moved when the fixture gets its turn.
    static void SetUpTestSuite()
    {
        movedBefore().emplace();
        moveAll(*movedBefore());
    }
    static void TearDownTestSuite()
    {
        // The test's own object no longer exists at this point, so a new one does the reading.
        LayerStates fresh;
        EXPECT_EQ(notAtStart(fresh), std::vector<std::string>{}) << "after the test";
        // Destroyed only after the reading, so pointers into these objects are valid even if a
        // reset has left one in place.
        movedBefore().reset();
    }
    // A function-local static needs no definition outside the class and stays empty until
    // SetUpTestSuite fills it.
    static std::optional<LayerStates>& movedBefore()
    {
        static std::optional<LayerStates> states;
        return states;
    }
};

TEST_F(SharedFixture, ResetsEveryLayerAroundEachTest)
{
    // Reads with this test's own object, while the moves before and after it are made with the
    // suite's.
    EXPECT_EQ(notAtStart(*this), std::vector<std::string>{}) << "when the test starts";
    moveAll(*movedBefore());
}

} // namespace
