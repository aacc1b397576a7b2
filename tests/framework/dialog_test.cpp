#include "test_app.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/std_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace framework {
namespace {

using test::Harness;

// Refuses OK while empty, and takes the focus back then.
class RequiredLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    bool valid(std::uint16_t command) override
    {
        if (command == cmOK && text().empty()) {
            select();
            return false;
        }
        return true;
    }
};

struct DialogParts {
    TDialog* dialog;
    TInputLine* line;
};

DialogParts makeDialog(bool withButtons)
{
    auto* d = new TDialog({10, 3, 60, 15}, "Test");
    auto* line = new RequiredLine({9, 2, 30, 3}, 20);
    d->insert(line);
    d->insert(new TLabel({2, 2, 8, 3}, "~N~ame", line));
    if (withButtons) {
        d->insert(new TButton({5, 8, 15, 10}, texts::kOK, cmOK, bfDefault));
        d->insert(new TButton({17, 8, 27, 10}, texts::kCancel, cmCancel, bfNormal));
        d->insert(new TButton({29, 8, 39, 10}, texts::kYes, cmYes, bfNormal));
    }
    d->selectNext(false);
    return {d, line};
}

struct Case {
    const char* name;
    bool buttons;
    std::function<void(MemoryDriver&, DialogParts&)> script;
    std::uint16_t ends;
    const char* text; // the line's text at the end
};

TEST(DialogRun, ScriptEndsWithCommand)
{
    const TPoint closeIcon{10 + 3, 3 + 1};
    const Case cases[] = {
        {"Esc", true, [](MemoryDriver& t, DialogParts&) { t.key(kbEsc); }, cmCancel, ""},
        {"Enter gives the default", true, [](MemoryDriver& t, DialogParts&) { t.text("a").key(kbEnter); }, cmOK, "a"},
        {"Tab and Enter: the focused button", true,
         [](MemoryDriver& t, DialogParts&) { t.text("a").key(kbTab).key(kbTab).key(kbEnter); }, cmCancel, "a"},
        {"Alt and the hot letter", true, [](MemoryDriver& t, DialogParts&) { t.key(0x1500, kbAltShift); }, cmYes, ""},
        {"plain letter passed on by a button", true,
         [](MemoryDriver& t, DialogParts&) { t.key(kbTab).text("y"); }, cmYes, ""},
        {"plain letter typed in a focused line", true,
         [](MemoryDriver& t, DialogParts&) { t.text("y").key(kbEsc); }, cmCancel, "y"},
        {"close icon", true, [closeIcon](MemoryDriver& t, DialogParts&) { t.click(closeIcon); }, cmCancel, ""},
        {"failing validation keeps it open", true,
         [](MemoryDriver& t, DialogParts& p) {
             t.key(kbTab).key(kbEnter).call([&p] {
                 EXPECT_EQ(p.dialog->current, p.line);
                 EXPECT_TRUE(p.line->getState(sfFocused));
             });
             t.text("ok").key(kbEnter);
         },
         cmOK, "ok"},
        {"Cancel skips validation", true, [](MemoryDriver& t, DialogParts&) { t.key(kbTab).key(kbTab).key(kbEnter); },
         cmCancel, ""},
        {"no buttons: Enter and letters do nothing", false,
         [](MemoryDriver& t, DialogParts&) { t.key(kbEnter).key(kbTab).text("q").key(kbEsc); }, cmCancel, "q"},
        {"no buttons: close icon", false, [closeIcon](MemoryDriver& t, DialogParts&) { t.click(closeIcon); }, cmCancel,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        DialogParts parts = makeDialog(c.buttons);
        c.script(h.term, parts);
        EXPECT_EQ(h.desk()->execView(parts.dialog), c.ends);
        EXPECT_EQ(parts.line->text(), c.text);
        EXPECT_TRUE(h.term.scriptDone());
        TObject::destroy(parts.dialog);
    }
}

TEST(DialogRun, LabelFocusesItsControl)
{
    Harness h;
    DialogParts parts = makeDialog(true);
    const TPoint labelCell{10 + 3, 3 + 1 + 2};
    h.term.key(kbTab).call([&] { EXPECT_FALSE(parts.line->getState(sfFocused)); });
    h.term.key(0x3100, kbAltShift).call([&] { EXPECT_TRUE(parts.line->getState(sfFocused)) << "Alt-N"; });
    h.term.key(kbTab).click(labelCell).call([&] { EXPECT_TRUE(parts.line->getState(sfFocused)) << "a click"; });
    h.term.key(kbEsc);
    h.desk()->execView(parts.dialog);
    TObject::destroy(parts.dialog);
}

TEST(DialogRun, ScriptRunningOutFailsTheRun)
{
    Harness h;
    DialogParts parts = makeDialog(true);
    h.term.text("x");
    EXPECT_THROW(h.desk()->execView(parts.dialog), ScriptExhausted);
    TObject::destroy(parts.dialog);
}

// A control with a 4-byte record.
class FourBytes : public TView {
public:
    FourBytes() : TView({0, 0, 1, 1}) {}
    std::size_t dataSize() const override { return 4; }
    void getData(std::span<std::uint8_t> rec) override { std::copy(bytes.begin(), bytes.end(), rec.begin()); }
    void setData(std::span<const std::uint8_t> rec) override { std::copy(rec.begin(), rec.begin() + 4, bytes.begin()); }
    std::array<std::uint8_t, 4> bytes{};
};

TEST(DialogData, TwelveByteRecordRoundTrips)
{
    TDialog d({0, 0, 60, 20}, "Data");
    d.insert(new TRadioButtons({2, 2, 20, 5}, {"~A~", "~B~", "~C~"}));
    d.insert(new FourBytes);
    d.insert(new TRadioButtons({22, 2, 40, 4}, {"~D~", "~E~"}));
    d.insert(new TStaticText({2, 10, 20, 11}, "no data"));
    d.insert(new TButton({2, 12, 12, 14}, "O~K~", cmOK, bfDefault));
    d.insert(new TCheckBoxes({2, 6, 20, 9}, {"~F~", "~G~", "~H~"}));
    d.insert(new TCheckBoxes({22, 6, 40, 8}, {"~I~", "~J~"}));
    ASSERT_EQ(d.dataSize(), 12u);
    const std::array<std::uint8_t, 12> in = {2, 0, 0xDE, 0xAD, 0xBE, 0xEF, 1, 0, 0x05, 0x00, 0x02, 0x00};
    d.setData(in);
    std::array<std::uint8_t, 12> out{};
    d.getData(out);
    EXPECT_EQ(out, in);
}

TEST(DialogData, ShortRecordIsNotWalkedPast)
{
    TDialog d({0, 0, 60, 20}, "Data");
    auto* a = new TCheckBoxes({2, 2, 20, 3}, {"~A~"});
    auto* b = new TCheckBoxes({2, 4, 20, 5}, {"~B~"});
    d.insert(a);
    d.insert(b);
    b->value = 7;
    const std::array<std::uint8_t, 3> in = {1, 0, 9};
    d.setData(in);
    EXPECT_EQ(a->value, 1);
    EXPECT_EQ(b->value, 7) << "the second cluster's two bytes are not all there";
}

TEST(InputLine, LimitFortySevenHoldsFortySixAndAnEnd)
{
    Harness h;
    auto* d = new TDialog({0, 0, 60, 10}, "Line");
    auto* line = new TInputLine({2, 2, 50, 3}, 47);
    d->insert(line);
    h.term.text(std::string(47, 'k')).key(kbEsc);
    h.desk()->execView(d);
    EXPECT_EQ(line->text(), std::string(46, 'k'));
    ASSERT_EQ(line->dataSize(), 47u);
    std::vector<std::uint8_t> rec(47, 0xEE);
    line->getData(rec);
    EXPECT_EQ(std::string(rec.begin(), rec.begin() + 46), std::string(46, 'k'));
    EXPECT_EQ(rec[46], 0);
    // setData reads at most the data size and keeps the text terminated.
    std::vector<std::uint8_t> full(47, 'm');
    line->setData(full);
    EXPECT_EQ(line->text(), std::string(46, 'm'));
    TObject::destroy(d);
}

struct EditCase {
    const char* name;
    std::string start;
    std::function<void(MemoryDriver&)> keys;
    std::string result;
};

TEST(InputLine, EditingKeys)
{
    const EditCase cases[] = {
        {"typing replaces the selected text", "old", [](MemoryDriver& t) { t.text("n"); }, "n"},
        {"Home then type inserts", "bc", [](MemoryDriver& t) { t.key(kbHome).text("a"); }, "abc"},
        {"Backspace", "abc", [](MemoryDriver& t) { t.key(kbEnd).key(kbBack); }, "ab"},
        {"Del at the start", "abc", [](MemoryDriver& t) { t.key(kbHome).key(kbDel); }, "bc"},
        {"Ins overwrites", "abc", [](MemoryDriver& t) { t.key(kbHome).key(kbIns).text("X"); }, "Xbc"},
        {"Shift-Right selects", "abc", [](MemoryDriver& t) { t.key(kbHome).key(kbRight, kbShift).key(kbRight, kbShift).text("Z"); }, "Zc"},
        {"Ctrl-S and Ctrl-G", "abc", [](MemoryDriver& t) { t.key(kbEnd).key(0x1F13, kbCtrlShift).key(0x2207, kbCtrlShift); }, "ab"},
        {"Left at the start stays", "ab", [](MemoryDriver& t) { t.key(kbHome).key(kbLeft).text("_"); }, "_ab"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        auto* d = new TDialog({0, 0, 60, 10}, "Line");
        auto* line = new TInputLine({2, 2, 20, 3}, 10);
        d->insert(line);
        line->setText(c.start);
        c.keys(h.term);
        h.term.key(kbEsc);
        h.desk()->execView(d);
        EXPECT_EQ(line->text(), c.result);
        TObject::destroy(d);
    }
}

TEST(InputLine, ScrollMarksShowHiddenText)
{
    Harness h;
    auto* d = new TDialog({0, 0, 60, 10}, "Line");
    auto* line = new TInputLine({2, 2, 10, 3}, 30);
    d->insert(line);
    line->setText("abcdefghijklmnop");
    TPoint at{2, 3};
    h.term.key(kbEnd).call([&] {
        EXPECT_EQ(h.term.charAt(at.x, at.y), '\x11') << h.term.dump();
        EXPECT_EQ(h.term.charAt(at.x + 7, at.y), ' ');
        EXPECT_EQ(h.term.cursor(), (TPoint{at.x + 6, at.y}));
    });
    h.term.key(kbHome).call([&] {
        EXPECT_EQ(h.term.charAt(at.x, at.y), ' ');
        EXPECT_EQ(h.term.charAt(at.x + 7, at.y), '\x10');
        EXPECT_EQ(h.term.charAt(at.x + 1, at.y), 'a');
    });
    h.term.key(kbEsc);
    h.desk()->execView(d);
    TObject::destroy(d);
}

TEST(Clusters, KeysAndHotLetters)
{
    Harness h;
    auto* d = new TDialog({0, 0, 60, 12}, "Clusters");
    auto* radio = new TRadioButtons({2, 2, 20, 5}, {"~O~ne", "~T~wo", "T~h~ree"});
    auto* checks = new TCheckBoxes({22, 2, 40, 4}, {"~X~ ray", "~Z~ulu"});
    d->insert(radio);
    d->insert(checks);
    d->selectNext(false);
    h.term.key(kbDown).key(kbDown).call([&] { EXPECT_EQ(radio->value, 2); });
    h.term.key(0x2D00, kbAltShift).call([&] { EXPECT_EQ(checks->value, 1); });
    h.term.text(" z").call([&] { EXPECT_EQ(checks->value, 2); });
    h.term.key(0x1400, kbAltShift).key(kbEsc);
    h.desk()->execView(d);
    EXPECT_EQ(radio->value, 1);
    TObject::destroy(d);
}

TEST(Clusters, AtMostSixteenItems)
{
    std::vector<std::string> items(20, "i");
    TCheckBoxes c({0, 0, 60, 4}, items);
    EXPECT_EQ(c.items().size(), 16u);
}

TEST(StaticTextView, WrapsInItsColumns)
{
    Harness h;
    auto* d = new TDialog({0, 0, 50, 20}, "Text");
    d->insert(new TStaticText({2, 2, 47, 18}, "first\nsecond line " + std::string(50, 'w')));
    h.desk()->insert(d);
    h.flush();
    EXPECT_EQ(h.term.rowText(3).substr(2, 5), "first");
    EXPECT_EQ(h.term.rowText(4).substr(2, 11), "second line");
    EXPECT_EQ(h.term.rowText(5).substr(2, 45), std::string(45, 'w'));
    EXPECT_EQ(h.term.rowText(6).substr(2, 6), "wwwww ");
}

} // namespace
} // namespace framework
