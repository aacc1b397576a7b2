#include "ui/project/prj_describe_dlg.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/views/commands.h"
#include "ui/project/project_head.h"
#include "ui/text_tail.h"

namespace ui {

using namespace framework;

namespace {

constexpr int kNameShown = 39;

} // namespace

TPrjDescribeDlg::TPrjDescribeDlg(const std::string& fileName)
    : TDialog({15, 5, 65, 18}, "Project File Description"),
      description_(new TInputLine({2, 5, 48, 6}, PrjDescT::kDescriptionField)),
      author_(new TInputLine({10, 8, 38, 9}, PrjDescT::kAuthorField))
{
    insert(new TStaticText({2, 2, 8, 3}, "File :"));
    insert(new TStaticText({9, 2, 48, 3}, std::string(textTail(fileName, kNameShown))));
    insert(new TLabel({1, 4, 20, 5}, "~D~escription", description_));
    insert(description_);
    insert(new TLabel({9, 7, 30, 8}, "~A~uthor", author_));
    insert(author_);
    insert(new TButton({8, 10, 20, 12}, "~O~k", cmOK, bfDefault));
    insert(new TButton({29, 10, 41, 12}, "Cancel", cmCancel, bfNormal));
    description_->select();
}

} // namespace ui
