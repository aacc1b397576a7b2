// The launchers of the vector and fuse editors.
#include "ui/sink/view_operator_services.h"
#include "ui/running_desk.h"
#include "ui/sink/launcher_changes.h"

#include "buffers/buffer.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "buffers/vectors.h"
#include "framework/app/program.h"
#include "framework/views/commands.h"
#include "ui/fuseedit/log_edit_dialog.h"
#include "ui/vecedit/vec_edit_dialog.h"

#include <optional>

namespace ui {

using namespace framework;

namespace {

struct FuseEditRun {
    std::uint16_t ended = cmCancel;
    // The array changed during the run (an edit, a fill, or the resize to the map).
    bool changed = false;
};

// The fuse editor on the array in the layout of the buffer's current map; none without a
// desktop or a compiled map. The array's modified flag comes back set when it was before
// or the run changed it.
std::optional<FuseEditRun> editFuses(std::uint32_t& position, buffers::TBuffer& fuses,
                                     buffers::TFuseBuffer& fuseBuffer, int blank)
{
    TDeskTop* desk = runningDesk();
    const auto* mapBuffer = dynamic_cast<const buffers::TFuseMapBuffer*>(&fuseBuffer);
    const buffers::TFuseCode* map = mapBuffer != nullptr ? mapBuffer->fuseCode() : nullptr;
    if (desk == nullptr || map == nullptr || !map->compiled())
        return std::nullopt;
    FuseEditRun run;
    run.changed = changedByRun(fuses, [&] {
        auto* d = new TLogEditDialog(&position, fuses, *map, blank != 0 ? 1 : 0);
        d->helpCtx = TLogEditDialog::kHelpContext;
        run.ended = desk->execView(d);
        TObject::destroy(d);
    });
    return run;
}

// The JEDEC fuse checksum of a fuse list held in one or two arrays, the second continuing
// the bit packing where the first ended.
std::uint32_t fuseChecksum(buffers::TBuffer& first, buffers::TBuffer* second)
{
    std::uint32_t sum = first.fuseSum(0);
    if (second != nullptr)
        sum += second->fuseSum(first.size() % 8);
    return sum;
}

} // namespace

std::uint16_t ViewOperatorServices::runVecEditDialog(buffers::TVectors& vectors)
{
    TDeskTop* desk = runningDesk();
    if (desk == nullptr)
        return cmCancel;
    auto* d = new TVecEditDialog(vectors, kVoskarxVecCommands, kVoskarxVecHelp);
    const std::uint16_t ended = desk->execView(d);
    TObject::destroy(d);
    setDevViewVectors(vectors.count());
    redrawDevView();
    return ended;
}

std::uint16_t ViewOperatorServices::runLogEditDialog(std::uint32_t& position, buffers::TBuffer& fuses,
                                                     buffers::TBuffer* second, buffers::TFuseBuffer& fuseBuffer,
                                                     int blank)
{
    const auto run = editFuses(position, fuses, fuseBuffer, blank);
    if (!run)
        return cmCancel;
    if (run->changed) {
        fuseBuffer.prepareProgramBuffer();
        setDevViewChecksum(fuseChecksum(fuses, second));
        markDevViewEdited();
    }
    redrawDevView();
    return run->ended;
}

std::uint16_t ViewOperatorServices::runEFieldEditDialog(std::uint32_t& position, buffers::TBuffer& mainFuses,
                                                        buffers::TBuffer& eFuses, buffers::TFuseBuffer& eFuseBuffer,
                                                        int blank)
{
    const auto run = editFuses(position, eFuses, eFuseBuffer, blank);
    if (!run)
        return cmCancel;
    if (run->changed) {
        eFuseBuffer.prepareProgramBuffer();
        setDevViewChecksum(fuseChecksum(mainFuses, &eFuses));
    }
    redrawDevView();
    return run->ended;
}

} // namespace ui
