// services_demo <home>: logs Line 001 to Line 160 in the four kinds, shows an information
// box, then a work dialog whose bar moves one step a clock tick until Cancel or the end;
// Alt-X exits. The message log file is written in <home>.
#include "buffers/file_utils.h"
#include "framework/app/program.h"
#include "framework/drivers/ncurses_driver.h"
#include "platform/speaker.h"
#include "ui/log/msg_log.h"
#include "ui/sink/view_operator_services.h"

#include "../../services/reporting_routine.h"
#include "../demo_program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

using namespace framework;

namespace {

// Waits for the next clock tick.
void nextTick(platform::TickClock& clock)
{
    const std::uint32_t now = clock.ticks();
    while (clock.ticks() == now)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: services_demo <home>\n");
        return 2;
    }
    std::error_code ec;
    const auto home = std::filesystem::absolute(argv[1], ec);
    if (ec || !std::filesystem::is_directory(home)) {
        std::fprintf(stderr, "services_demo: %s is not a folder\n", argv[1]);
        return 2;
    }
    buffers::setHomeDir(home.string() + "/");
    platform::MonotonicTickClock clock;
    auto driver = NcursesDriver::open(clock);
    if (!driver)
        return 1;
    platform::HoldingSpeaker speaker(clock, {});
    ui::configureMsgLog(ui::voskarxLogProfile(), clock);
    ui::openMsgLog();
    {
        TApplication app(*driver, clock, ui_test::demoInit());
        ui::ViewOperatorServices services(clock, speaker);
        openRunViewer();
        TProgram::deskTop->insert(services.runWindow());
        static constexpr LogKind kKinds[] = {LogKind::Detail, LogKind::Step, LogKind::Error, LogKind::Notice};
        for (int i = 1; i <= 160; ++i)
            logPrintf(kKinds[(i - 1) % 4], "Line %03d", i);
        infoBox("%d lines logged", 160);
        ui_test::workThroughBlocks(1000, [&] { nextTick(clock); });
        app.run();
        app.shutDown();
    }
    return 0;
}
