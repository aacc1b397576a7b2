// The memory editor's launchers of the view sink.
#include "ui/sink/view_operator_services.h"
#include "ui/running_desk.h"
#include "ui/sink/launcher_changes.h"

#include "buffers/buffer.h"
#include "framework/app/program.h"
#include "ui/memedit/mem_edit_dialog.h"

namespace ui {

using namespace framework;

namespace {

constexpr std::uint16_t kMemEditHelp = 19;

// Runs the editor modally and destroys it, which writes a dirty page back.
std::uint16_t runEditor(TDeskTop& desk, std::uint32_t& top, buffers::TBuffer& buffer, int blank, std::uint16_t wordWidth)
{
    auto* dialog = new TMemEditDialog(top, buffer, blank != 0, wordWidth);
    dialog->helpCtx = kMemEditHelp;
    const std::uint16_t ended = desk.execView(dialog);
    TObject::destroy(dialog);
    return ended;
}

} // namespace

std::uint16_t ViewOperatorServices::runMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank,
                                                     std::uint16_t wordWidth, int update)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return kCmCancel;
    std::uint16_t ended = kCmCancel;
    const bool changed =
        changedByRun(buffer, [&] { ended = runEditor(*desk, top, buffer, blank, wordWidth); });
    if (update != 0 && changed)
        updateDevViewChecksum(buffer);
    else
        redrawDevView();
    return ended;
}

std::uint16_t ViewOperatorServices::runWordMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, int blank)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return kCmCancel;
    constexpr std::uint16_t kWordWidth = 2;
    return runEditor(*desk, top, buffer, blank, kWordWidth);
}

} // namespace ui
