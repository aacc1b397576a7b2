#include "ui/main/control_program.h"

#include "buffers/file_utils.h"
#include "framework/history/history_store.h"
#include "groups/factory/group_factory.h"
#include "platform/free_memory.h"
#include "platform/port/port_table.h"
#include "programmer/commands/device_commands.h"
#include "programmer/link/link_state.h"
#include "programmer/link/lpt_ports.h"
#include "services/message_tables.h"
#include "tools/rez/registration.h"
#include "ui/app/dravnel.h"
#include "framework/views/commands.h"
#include "ui/files/view_fileio_dialogs.h"
#include "ui/log/msg_log.h"
#include "ui/main/port_index_file.h"
#include "ui/project/prj_extension.h"
#include "ui/project/project_commands.h"
#include "ui/project/project_dir.h"
#include "ui/project/project_files.h"
#include "ui/sink/view_operator_services.h"

#include <cstdio>
#include <filesystem>

namespace ui {

namespace {

constexpr std::uint16_t kApplicationHelp = 3;

// The project of the command line: the name with the project extension as given, else in the
// project directory. True when it loaded.
bool loadCommandLineProject(const std::string& given, groups::FamilyTable families)
{
    std::string name = given;
    addPrjExtension(name);
    if (!buffers::fileExists(name)) {
        name = projectDirectory() + given;
        addPrjExtension(name);
    }
    return loadAndAnnounceProject(name, families) == 1;
}

} // namespace

std::string homeDirectory(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
        return std::filesystem::current_path().string() + "/";
    return std::filesystem::absolute(args[0]).string();
}

int runControlProgram(const std::vector<std::string>& args, platform::PortProvider& ports, platform::TickClock& clock,
                      platform::Speaker& speaker, framework::TerminalDriver& driver, groups::FamilyTable families)
{
    tools::registerKnownClasses();
    const std::string home = homeDirectory(args);
    buffers::setHomePrefix(home);
    platform::PortTable table(ports);
    programmer::linkStart(table, clock);
    programmer::detectLptPorts();
    framework::initHistory();
    ViewOperatorServices services(clock, speaker);
    ViewFileIODialogs fileDialogs;
    const buffers::ScopedFileIODialogs installedDialogs(fileDialogs);
    configureMsgLog(voskarxLogProfile(), clock);
    openMsgLog();
    auto portIndex = static_cast<std::int16_t>(readPortIndex(home + workFileNames[kWorkFilePortIndex]));
    const std::string lastStatus = home + workFileNames[kWorkFileLastStatus];

    const bool projectFailed = args.size() == 2 && !loadCommandLineProject(args[1], families);
    if (groups::currentGroup() == nullptr && buffers::fileExists(lastStatus)) {
        PrjDescT desc;
        if (loadProject(lastStatus, desc, families)) {
            logPrintf(LogKind::Detail, "Restore last status !");
            if (projectFailed)
                logPrintf(LogKind::Error, errorMessages[kErrCannotOpenFile], args[1].c_str());
        }
    }

    platform::SystemFreeMemory memory;
    const AppContext context{driver, clock, memory, services, families, &table};
    for (;;) {
        Dravnel app(portIndex, context);
        app.helpCtx = kApplicationHelp;
        const std::uint16_t ended = app.run();
        app.shutDown();
        if (ended == framework::cmQuit)
            break;
    }

    std::error_code ignored;
    std::filesystem::current_path(home, ignored);
    // No box can show now: a last status that could not be saved is told on standard error.
    std::string failure;
    if (groups::currentGroup() != nullptr) {
        saveProject(lastStatus, PrjDescT{"Last status !", "System"}, failure);
        writePortIndex(home + workFileNames[kWorkFilePortIndex], static_cast<std::uint16_t>(portIndex));
    }
    framework::doneHistory();
    driver.restore();
    if (!failure.empty())
        std::fprintf(stderr, "%s\n", failure.c_str());
    std::fputs("\n", stdout);
    std::fflush(stdout);
    programmer::programmerIdle();
    programmer::linkStop();
    return 0;
}

} // namespace ui
