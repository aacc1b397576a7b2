#include "framework/report/error_report.h"

#include "framework/app/program.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/commands.h"
#include "framework/views/std_texts.h"

#include <algorithm>
#include <cstdio>

namespace framework {

namespace {

ErrorReport& installed()
{
    static ErrorReport report;
    return report;
}

void errorBox(const std::string& text)
{
    TDeskTop* desk = TProgram::deskTop.get();
    if (desk == nullptr) {
        std::fprintf(stderr, "%s: %s\n", texts::kError, text.c_str());
        return;
    }
    constexpr int kWidth = 40;
    int lines = std::max(1, static_cast<int>(wrapText(text, kWidth - 4).size()));
    auto* d = new TDialog({0, 0, kWidth, lines + 6}, texts::kError);
    d->options |= ofCentered;
    d->insert(new TStaticText({2, 2, kWidth - 2, 2 + lines}, text));
    d->insert(new TButton({kWidth / 2 - 5, lines + 3, kWidth / 2 + 5, lines + 5}, texts::kOK, cmOK, bfDefault));
    d->selectNext(false);
    desk->execView(d);
    TObject::destroy(d);
}

} // namespace

ErrorReport setErrorReport(ErrorReport report)
{
    ErrorReport old = std::move(installed());
    installed() = std::move(report);
    return old;
}

void reportError(const std::string& text)
{
    if (installed())
        installed()(text);
    else
        errorBox(text);
}

} // namespace framework
