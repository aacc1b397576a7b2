// The transfer-options dialog: its controls per mode, its data in both modes, Cancel, and the
// refused values of its hexadecimal lines.
#include "ui_fixture.h"

#include "framework/dialogs/cluster.h"
#include "framework/dialogs/label.h"
#include "framework/views/commands.h"
#include "ui/files/fileio_dlg.h"
#include "ui/files/view_fileio_dialogs.h"
#include "ui/numeric/num_input_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

using namespace framework;
using buffers::FileIOOptionsT;
using ui::TFileIODlg;
using ui::TNumInputLine;
using ui_test::ShownBox;
using Record = std::array<std::uint8_t, FileIOOptionsT::kRecordSize>;

// Every control in insertion order: its bounds, its kind and its texts.
std::vector<std::string> controlsOf(const TGroup& d)
{
    // Builds one line of text per control, so that a whole layout is compared as a vector of
    // strings and a mismatch shows which control moved or changed.
    std::vector<std::string> out;
    for (const TView* v : d.subviews()) {
        std::string s = ui_test::rectText(v->getBounds()) + " ";
        // The label test stands before the static text test: a label that is also a static text
        // would otherwise be listed as "text". Keep the more derived kind first when adding one.
        if (auto* l = dynamic_cast<const TLabel*>(v))
            s += "label " + l->getText();
        else if (auto* t = dynamic_cast<const TStaticText*>(v))
            s += "text " + t->getText();
        else if (auto* r = dynamic_cast<const TRadioButtons*>(v)) {
            s += "radio";
            for (const auto& item : r->items())
                s += " " + item;
        } else if (auto* n = dynamic_cast<const TNumInputLine*>(v))
            s += "hex " + std::to_string(n->radix) + " " + std::to_string(n->min) + ".." + std::to_string(n->max) +
                 " " + std::to_string(n->maxLen);
        else if (auto* b = dynamic_cast<const TButton*>(v))
            s += "button " + b->title + " " + std::to_string(b->command);
        else
            continue;
        // A view of none of the kinds above takes the continue and leaves no entry, so an index
        // into the result counts listed controls, not subviews.
        out.push_back(s);
    }
    return out;
}

// Each item, the first included, starts with a blank, because controlsOf puts one before every
// radio item. "radio" + kFormats therefore needs no separator.
const std::string kFormats = " Binary HP64000ABS Intel Hex MOS Technology Motorola S Tektronic Hex Straight Hex";
const std::string kLanes =
    " Normal Even(1st of 2) Odd (2nd of 2) 1st byte of 4 2nd byte of 4 3rd byte of 4 4th byte of 4";

// The numbers fit the limits of the lines that show them with a buffer of 0x8000: 0x123 and 0x4567
// are below 32768, while 0x12345678 fits the file address line, which goes up to 4294967295.
FileIOOptionsT options(std::string name = "/data/in.hex")
{
    FileIOOptionsT o;
    o.fileName = std::move(name);
    o.fileAddress = 0x12345678;
    o.bufferAddress = 0x123;
    o.size = 0x4567;
    o.format = buffers::FIO_FMT_TEK_HEX;
    o.fileLane = buffers::FIO_LANE_2OF4;
    o.bufferLane = buffers::FIO_LANE_4OF4;
    o.clearOption = buffers::FIO_CLEAR_00;
    return o;
}

// Gathers the fields into one tuple of copies, so that a single EXPECT_EQ covers the whole record,
// the path included.
auto fieldsOf(const FileIOOptionsT& o)
{
    return std::tuple(o.fileName, o.fileAddress, o.bufferAddress, o.size, o.format, o.fileLane, o.bufferLane,
                      o.clearOption);
}

// Uses EXPECT_TRUE because the ASSERT macros of GoogleTest need a function that returns void.
// After a failed encoding the test goes on with whatever is in r, and the reason is printed.
Record encoded(const FileIOOptionsT& o)
{
    Record r{};
    std::string why;
    EXPECT_TRUE(encodeFileIOOptions(o, r, why)) << why;
    return r;
}

// The two tables fix the insertion order as well as the places, and a new or moved control has to
// be entered at its own position.
TEST(FileIODialog, ControlsOfEachMode)
{
    struct Case {
        TFileIODlg::Mode mode;
        TPoint size;
        const char* title;
        std::vector<std::string> controls;
    };
    // The limit 32768 is the 0x8000 passed to the constructor below. It bounds the buffer address
    // in both modes and the size when saving; when loading, the size line goes up to 16777216
    // instead.
    const Case cases[] = {
        {TFileIODlg::kSave,
         {47, 18},
         "Save buffer to a file",
         {"(3,2)-(15,3) text File Name :", "(15,2)-(45,3) text /data/in.hex", "(3,5)-(23,12) radio" + kFormats,
          "(2,4)-(23,5) label Output File For~m~at", "(25,5)-(44,12) radio" + kLanes,
          "(24,4)-(44,5) label ~F~rom Buffer Mode", "(18,13)-(28,14) hex 16 0..32768 11",
          "(2,13)-(17,14) label ~B~uffer Address", "(18,15)-(28,16) hex 16 0..32768 11",
          "(2,15)-(17,16) label Buffer ~S~ize", "(31,13)-(43,15) button   ~O~k   10",
          "(31,15)-(43,17) button Cancel 11"}},
        {TFileIODlg::kLoad,
         {70, 20},
         "Load a file to buffer",
         {"(3,2)-(15,3) text File Name :", "(15,2)-(65,3) text /data/in.hex", "(3,5)-(23,12) radio" + kFormats,
          "(2,4)-(23,5) label ~A~uto Format Detected", "(25,5)-(45,12) radio" + kLanes,
          "(24,4)-(45,5) label ~F~rom File Mode", "(47,5)-(67,12) radio" + kLanes,
          "(46,4)-(67,5) label ~T~o Buffer Mode", "(3,14)-(23,18) radio Disable Blank state 0x00 0xff",
          "(2,13)-(23,14) label Clear Buf. O~p~tions", "(43,13)-(53,14) hex 16 0..4294967295 11",
          "(24,13)-(42,14) label From F~i~le Address", "(43,15)-(53,16) hex 16 0..32768 11",
          "(24,15)-(42,16) label To ~B~uffer Address", "(43,17)-(53,18) hex 16 0..16777216 11",
          "(24,17)-(42,18) label Buffer ~S~ize", "(55,13)-(67,15) button   ~O~k   10",
          "(55,15)-(67,17) button Cancel 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ui_test::UiFixture f;
        auto* d = new TFileIODlg(c.mode, 0x8000, options());
        EXPECT_EQ(d->size, c.size);
        EXPECT_EQ(d->title, c.title);
        EXPECT_EQ(controlsOf(*d), c.controls);
        EXPECT_NE(dynamic_cast<TRadioButtons*>(d->current), nullptr) << "the focus is on the formats";
        // The lane clusters are radio buttons too, but their first item is "Normal", so "Binary"
        // in front is what identifies the format cluster.
        EXPECT_EQ(static_cast<TRadioButtons*>(d->current)->items().front(), "Binary");
        // The origin is checked after the insertion because it depends on the desktop's size. The
        // halves are rounded down: on a desktop 80 columns wide a dialog of 47 starts at (80 - 47)
        // / 2 = 16.
        f.desk()->insert(d);
        EXPECT_EQ(d->origin, (TPoint{(f.desk()->size.x - c.size.x) / 2, (f.desk()->size.y - c.size.y) / 2}));
        TObject::destroy(d);
    }
}

// The name has 1 + 100 + 9 = 110 characters and the text in save mode is 45 - 15 = 30 columns
// wide, so 21 times "d" and "/file.bin" remain visible.
TEST(FileIODialog, LongNameShowsItsEnd)
{
    ui_test::UiFixture f;
    const std::string name = "/" + std::string(100, 'd') + "/file.bin";
    auto* d = new TFileIODlg(TFileIODlg::kSave, 0x8000, options(name));
    EXPECT_EQ(controlsOf(*d).at(1), "(15,2)-(45,3) text " + name.substr(name.size() - 30));
    TObject::destroy(d);
}

// Sends a record through setData and getData and compares everything except the file name, which
// has no input line in the dialog.
TEST(FileIODialog, LoadModeGivesTheSevenFieldsBack)
{
    ui_test::UiFixture f;
    auto* d = new TFileIODlg(TFileIODlg::kLoad, 0x8000, options());
    d->setData(encoded(options("")));
    // The record starts as zeros, so what is decoded from it below was put there by getData.
    Record back{};
    d->getData(back);
    FileIOOptionsT got;
    ASSERT_TRUE(decodeFileIOOptions(back, got));
    const FileIOOptionsT want = options("");
    EXPECT_EQ(got.fileAddress, want.fileAddress);
    EXPECT_EQ(got.bufferAddress, want.bufferAddress);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.format, want.format);
    EXPECT_EQ(got.fileLane, want.fileLane);
    EXPECT_EQ(got.bufferLane, want.bufferLane);
    EXPECT_EQ(got.clearOption, want.clearOption);
    TObject::destroy(d);
}

// getData writes into a record that already holds values. In save mode it must replace the four
// fields that have controls and leave the file address, file lane and clear option as it found
// them.
TEST(FileIODialog, SaveModeKeepsTheFieldsItHasNoControlFor)
{
    ui_test::UiFixture f;
    auto* d = new TFileIODlg(TFileIODlg::kSave, 0x8000, options());
    // The three fields without a control keep the values of options() here, such as 0x12345678 for
    // the file address. They differ from those in kept, so copying them from the dialog's data
    // would be noticed.
    FileIOOptionsT shown = options("");
    shown.bufferAddress = 0x10;
    shown.size = 0x20;
    shown.format = buffers::FIO_FMT_MOTOROLA_S;
    shown.bufferLane = buffers::FIO_LANE_1OF2;
    d->setData(encoded(shown));
    // The buffer address and size stay 0x123 and 0x4567 here, unlike the 0x10 and 0x20 shown in
    // the dialog, which proves that getData overwrites them.
    FileIOOptionsT kept = options("");
    kept.fileAddress = 0xCAFEF00D;
    kept.fileLane = buffers::FIO_LANE_3OF4;
    kept.clearOption = buffers::FIO_CLEAR_FF;
    Record back = encoded(kept);
    d->getData(back);
    FileIOOptionsT got;
    ASSERT_TRUE(decodeFileIOOptions(back, got));
    EXPECT_EQ(got.fileAddress, 0xCAFEF00Du);
    EXPECT_EQ(got.fileLane, buffers::FIO_LANE_3OF4);
    EXPECT_EQ(got.clearOption, buffers::FIO_CLEAR_FF);
    EXPECT_EQ(got.bufferAddress, 0x10u);
    EXPECT_EQ(got.size, 0x20u);
    EXPECT_EQ(got.format, buffers::FIO_FMT_MOTOROLA_S);
    EXPECT_EQ(got.bufferLane, buffers::FIO_LANE_1OF2);
    TObject::destroy(d);
}

TEST(FileIODialog, CancelLeavesTheRecord)
{
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        ui_test::UiFixture f;
        ui::ViewFileIODialogs dialogs;
        FileIOOptionsT o = options("/a/very/long/" + std::string(120, 'p') + ".bin");
        // The keys are queued first because the call below runs the dialog until it closes. Down
        // moves the format selection, so Esc has a real change to discard.
        f.h.term.key(kbDown).key(kbEsc);
        EXPECT_FALSE(dialogs.editTransferOptions(save, 0x8000, o, 9));
        // The expected record is built anew, not copied from o, so it is independent of what the
        // call did.
        const FileIOOptionsT want = options("/a/very/long/" + std::string(120, 'p') + ".bin");
        EXPECT_EQ(fieldsOf(o), fieldsOf(want));
    }
}

TEST(FileIODialog, OkKeepsTheWholePath)
{
    ui_test::UiFixture f;
    ui::ViewFileIODialogs dialogs;
    const std::string name = "/a/very/long/" + std::string(120, 'p') + ".bin";
    FileIOOptionsT o = options(name);
    // Down moves from Tektronic Hex, which options() selects, to the next item, Straight Hex.
    // Enter then confirms.
    f.h.term.key(kbDown).key(kbEnter);
    ASSERT_TRUE(dialogs.editTransferOptions(false, 0x8000, o, 9));
    // The path has 13 + 120 + 4 = 137 characters, far more than the 50 columns that show it in
    // load mode. The shortened display must not find its way into the record.
    EXPECT_EQ(o.fileName, name);
    EXPECT_EQ(o.format, buffers::FIO_FMT_STRAIGHT_HEX);
}

// Tries limits with the largest accepted number and the one after it, through the dialog's own
// valid(cmOK).
TEST(FileIODialog, HexLinesRefuseOutOfRange)
{
    struct Case {
        TFileIODlg::Mode mode;
        // In load mode 0 is the file address, 1 the buffer address and 2 the size; in save mode 0
        // is the buffer address. The order is that of insertion.
        std::size_t line; // among the dialog's hexadecimal lines
        const char* text;
        const char* message; // null: valid
    };
    // The texts are hexadecimal: 1000000 is 16777216, the limit itself, and 1000001 is one more.
    // 8000 and 8001 do the same around 32768.
    const Case cases[] = {
        {TFileIODlg::kLoad, 0, "FFFFFFFF", nullptr},
        {TFileIODlg::kLoad, 0, "100000000", "Number must be from 0 ( 0h )  to 4294967295 ( ffffffffh ) ."},
        {TFileIODlg::kLoad, 2, "1000000", nullptr},
        {TFileIODlg::kLoad, 2, "1000001", "Number must be from 0 ( 0h )  to 16777216 ( 1000000h ) ."},
        {TFileIODlg::kSave, 0, "8000", nullptr},
        {TFileIODlg::kSave, 0, "8001", "Number must be from 0 ( 0h )  to 32768 ( 8000h ) ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui_test::UiFixture f;
        auto* d = new TFileIODlg(c.mode, 0x8000, options());
        d->setData(encoded(options("")));
        f.desk()->insert(d);
        std::vector<TNumInputLine*> lines;
        for (TView* v : d->subviews())
            if (auto* n = dynamic_cast<TNumInputLine*>(v))
                lines.push_back(n);
        lines.at(c.line)->setText(c.text);
        std::optional<ShownBox> box;
        // The error box waits for a key inside valid(), so its reading and the Enter that closes
        // it must be queued before that call. For a valid number no box appears and nothing is
        // queued.
        if (c.message != nullptr)
            f.h.term.call([&] { box = ui_test::topBox(); }).key(kbEnter);
        EXPECT_EQ(d->valid(cmOK), c.message == nullptr);
        if (c.message != nullptr) {
            // An ASSERT, because the next line dereferences the optional, which is empty if no box
            // was read.
            ASSERT_TRUE(box.has_value());
            EXPECT_EQ(*box, (ShownBox{"Error", c.message}));
        }
        TObject::destroy(d);
    }
}

} // namespace
