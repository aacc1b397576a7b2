// views_demo select <home>: "Select Device" on <home>dev.rez; each choice shows a box that
// names it, then the dialog opens again, until Cancel.
// views_demo eprom <home> <man> <dev>: "Select EPROM Device" for the two hexadecimal codes,
// likewise.
// views_demo numbers: a dialog of four numeric lines; OK shows their record values.
#include "framework/app/program.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/label.h"
#include "framework/drivers/ncurses_driver.h"
#include "framework/history/history_store.h"
#include "framework/views/commands.h"
#include "platform/speaker.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/registration.h"
#include "services/message_tables.h"
#include "services/operator_services.h"
#include "ui/numeric/float_input_line.h"
#include "ui/numeric/num_input_line.h"
#include "ui/numeric/number_text.h"
#include "ui/select/sel_dev_dialog.h"
#include "ui/sink/view_operator_services.h"

#include "../demo_program.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace framework;

namespace {

constexpr std::uint16_t kSelectHelpContext = 15;

// Runs a selection dialog made by make until Cancel; every choice is shown in a box.
int selectLoop(const std::string& home, const std::function<ui::TSelDevDialog*(std::unique_ptr<TResourceFile>)>& make)
{
    // The names are joined without a separator, so home has to end in one.
    const std::string name = home + "dev.rez";
    for (;;) {
        std::string error;
        // The file is opened again on each turn because its ownership moves into the dialog and
        // ends with it.
        auto file = TResourceFile::open(name, error);
        if (!file) {
            errorBox(errorMessages[kErrCannotOpenFile], name.c_str());
            return 1;
        }
        // validView hands back null when the dialog reports itself invalid, for instance after
        // failing to set itself up; the loop then ends with status 1.
        auto* dialog = static_cast<ui::TSelDevDialog*>(TProgram::application->validView(make(std::move(file))));
        if (dialog == nullptr)
            return 1;
        dialog->helpCtx = kSelectHelpContext;
        // execView only runs the dialog and returns the command that ended it. The dialog still
        // exists afterwards, so its record can be read before it is destroyed.
        const std::uint16_t ended = TProgram::deskTop->execView(dialog);
        std::array<std::uint8_t, programmer::DevRecordT::kSize> rec{};
        dialog->getData(rec);
        TObject::destroy(dialog);
        // Tested after the destroy, so that Cancel and a choice both release the dialog and the
        // file it holds.
        if (ended == cmCancel)
            return 0;
        const auto chosen = programmer::DevRecordT::decode(rec);
        infoBox("%s %s", chosen.vendor.c_str(), chosen.device.c_str());
    }
}

// Four lines as the dialogs that use them set them up; OK shows the record in decimal.
int numbers()
{
    auto* d = new TDialog({0, 0, 44, 14}, "Numbers");
    d->options |= ofCentered;
    // The input line goes in before its label, since the label is linked to it. The label sits on
    // the same row and ends at column 16, where the input begins.
    auto line = [d](int y, const char* label, TInputLine* l) {
        d->insert(l);
        d->insert(new TLabel({2, y, 16, y + 1}, label, l));
    };
    line(2, "~F~ill code", new ui::TNumInputLine({16, 2, 30, 3}, 6, 16, 255, 0));
    line(4, "~P~in", new ui::TNumInputLine({16, 4, 30, 5}, 6, 10, 48, 1));
    line(6, "~V~oltage", new ui::TVoltInputLine({16, 6, 30, 7}, 8, 12.5f, 2.0f));
    line(8, "~T~ime", new ui::TTimeInputLine({16, 8, 30, 9}, 8, 999.9f, 0, 10));
    d->insert(new TButton({8, 11, 20, 13}, "O~K~", cmOK, bfDefault));
    d->insert(new TButton({24, 11, 36, 13}, "Cancel", cmCancel, bfNormal));
    // Insertion leaves the last selectable view current, here the Cancel button; one step forward
    // wraps round to the first input line.
    d->selectNext(false);
    // The record is four 32-bit values, one for each input line in the order of insertion; labels
    // and buttons add nothing to it.
    std::array<std::uint8_t, 16> rec{};
    const std::array<std::uint32_t, 4> start = {0, 1, 500, 0};
    // Least significant byte first, whatever the host's byte order: 500 is 0x1F4, so bytes 8 to 11
    // become F4 01 00 00.
    for (std::size_t i = 0; i < start.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            rec[i * 4 + b] = static_cast<std::uint8_t>(start[i] >> (8 * b));
    d->setData(rec);
    const std::uint16_t ended = TProgram::deskTop->execView(d);
    // Has to come before the destroy; rec is a copy that outlives the dialog.
    d->getData(rec);
    TObject::destroy(d);
    if (ended != cmOK)
        return 0;
    std::string shown;
    for (std::size_t i = 0; i < 4; ++i) {
        // The reverse of the packing above: F4 01 00 00 gives 500 again. The text is decimal even
        // for the line set up with base 16.
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < 4; ++b)
            v |= std::uint32_t{rec[i * 4 + b]} << (8 * b);
        shown += (i > 0 ? " " : "") + std::to_string(v);
    }
    infoBox("%s", shown.c_str());
    return 0;
}

int usage()
{
    // Status 2 marks a wrong command line, as opposed to 1 for something that could not be opened.
    std::fprintf(stderr, "usage: views_demo select <home> | eprom <home> <man> <dev> | numbers\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    // The mode is chosen now but run later. Bad arguments are thus reported before the screen is
    // taken over, while the dialogs wait until an application and its desktop exist.
    std::function<int()> run;
    // argc counts the program name as well, so select with its one argument makes 3.
    if (mode == "select" && argc == 3) {
        const std::string home = argv[2];
        run = [home] {
            return selectLoop(home, [](auto file) { return new ui::TSelDevDialog(std::move(file)); });
        };
    } else if (mode == "eprom" && argc == 5) {
        const std::string home = argv[2];
        const auto man = static_cast<std::uint16_t>(ui::readUnsigned(argv[3], 16).value);
        const auto dev = static_cast<std::uint16_t>(ui::readUnsigned(argv[4], 16).value);
        run = [home, man, dev] {
            return selectLoop(home, [man, dev](auto file) { return new ui::TSelDevDialog(man, dev, std::move(file)); });
        };
    } else if (mode == "numbers" && argc == 2)
        run = numbers;
    else
        return usage();
    // Must precede run(): objects stored in a resource file can only be read back once their
    // classes are registered.
    programmer::registerDevLibClasses();
    platform::MonotonicTickClock clock;
    auto driver = NcursesDriver::open(clock);
    if (!driver)
        return 1;
    platform::HoldingSpeaker speaker(clock, {});
    // Set up before the application and released after the block below, so the history store is
    // there for as long as a view might use it.
    initHistory();
    int status = 0;
    {
        // The block fixes the order of teardown: shutDown() runs while the services still exist,
        // then the services go, then the application, all before doneHistory().
        TApplication app(*driver, clock, ui_test::demoInit());
        ui::ViewOperatorServices services(clock, speaker);
        status = run();
        app.shutDown();
    }
    doneHistory();
    return status;
}
