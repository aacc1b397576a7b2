#pragma once
// The desktop the dialogs of the ui run on.
#include "framework/app/program.h"

namespace ui {

// The desktop of the running application; null without one.
inline framework::TDeskTop* runningDesk()
{
    return framework::TProgram::application != nullptr ? framework::TProgram::deskTop.get() : nullptr;
}

} // namespace ui
