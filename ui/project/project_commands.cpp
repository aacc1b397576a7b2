#include "ui/project/project_commands.h"

#include "buffers/file_utils.h"
#include "framework/app/program.h"
#include "framework/filedlg/file_dialog.h"
#include "framework/filedlg/paths.h"
#include "framework/views/commands.h"
#include "services/operator_services.h"
#include "ui/project/prj_describe_dlg.h"
#include "ui/project/prj_extension.h"
#include "ui/project/project_dir.h"
#include "ui/project/project_files.h"
#include "ui/running_desk.h"

#include <fstream>
#include <optional>

namespace ui {

using namespace framework;

namespace {

constexpr std::uint16_t kProjectHistory = 4;
constexpr const char* kProjectWildcard = "*.prj";

// The file dialog run on the desktop from the project directory (or the home directory while
// that does not exist). The name it ended on with the project extension, the project directory
// following the dialog; nullopt when it was cancelled.
std::optional<std::string> chooseProjectFile(const char* title)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return std::nullopt;
    auto* d = new TFileDialog(kProjectWildcard, title, "~N~ame", fdOKButton, kProjectHistory);
    const std::string start = projectDirectory();
    d->setFileName((readableDirectory(start) ? start : buffers::homeDir()) + kProjectWildcard);
    std::optional<std::string> name;
    if (desk->execView(d) == cmOK) {
        setProjectDirectory(d->directory());
        name = d->getFileName();
        addPrjExtension(*name);
    }
    TObject::destroy(d);
    return name;
}

// The description of an existing project whose signature and description could be read.
std::optional<PrjDescT> presetOf(const std::string& name)
{
    std::array<std::uint8_t, kSignatureField + PrjDescT::kSize> head{};
    std::ifstream in(name, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || !hasSignature(head))
        return std::nullopt;
    return PrjDescT::decode(std::span(head).subspan<kSignatureField, PrjDescT::kSize>());
}

} // namespace

int loadAndAnnounceProject(const std::string& name, groups::FamilyTable families)
{
    PrjDescT desc;
    if (!loadProject(name, desc, families))
        return 0;
    setDevViewFile(name.c_str());
    logPrintf(LogKind::Detail, "Load project : %s !", name.c_str());
    logPrintf(LogKind::Detail, "Description  : %s", desc.description.c_str());
    logPrintf(LogKind::Detail, "Author       : %s", desc.author.c_str());
    return 1;
}

int loadProjectCommand()
{
    const std::optional<std::string> name = chooseProjectFile("Load a Project File");
    return name ? loadAndAnnounceProject(*name) : 0;
}

void saveProjectCommand()
{
    const std::optional<std::string> name = chooseProjectFile("Save Environment to a Project File");
    if (!name)
        return;
    auto* d = new TPrjDescribeDlg(*name);
    if (const std::optional<PrjDescT> preset = presetOf(*name))
        d->setData(preset->encode());
    if (TProgram::deskTop->execView(d) == cmOK) {
        std::array<std::uint8_t, PrjDescT::kSize> record{};
        d->getData(record);
        std::string failure;
        if (saveProject(*name, PrjDescT::decode(record), failure))
            logPrintf(LogKind::Detail, "Save environment to : %s !", name->c_str());
    }
    TObject::destroy(d);
}

} // namespace ui
