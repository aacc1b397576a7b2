// The message box on the in-memory terminal: titles, buttons, results, the remembered
// rectangle, long texts.
#include "ui_fixture.h"

#include "framework/dialogs/static_text.h"
#include "services/operator_services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace framework;
using ui_test::UiFixture;

struct ButtonSeen {
    std::string text;
    int x;
    std::uint16_t command;
    friend bool operator==(const ButtonSeen&, const ButtonSeen&) = default;
};

TEST(MessageBox, OptionWordsGiveTitleButtonsAndEscResult)
{
    struct Case {
        std::uint16_t options;
        const char* title;
        std::vector<ButtonSeen> buttons;
    };
    const Case cases[] = {
        {0x0C03, "Confirm", {{"O~K~", 14, cmOK}, {"Cancel", 26, cmCancel}}},
        {0x0303, "Confirm", {{"~Y~es", 14, cmYes}, {"~N~o", 26, cmNo}}},
        {0x0402, "Information", {{"O~K~", 20, cmOK}}},
        {0x0400, "Warning", {{"O~K~", 20, cmOK}}},
        {0x0401, "Error", {{"O~K~", 20, cmOK}}},
        {0x7003, "Confirm", {{"~R~etry", 8, cmYes}, {"~I~gnore", 20, cmNo}, {"~A~bort", 32, cmCancel}}},
        {0x0C00, "Warning", {{"O~K~", 14, cmOK}, {"Cancel", 26, cmCancel}}},
        {0x7F03,
         "Confirm",
         {{"~Y~es", -16, cmYes},
          {"~N~o", -4, cmNo},
          {"O~K~", 8, cmOK},
          {"Cancel", 20, cmCancel},
          {"~R~etry", 32, cmYes},
          {"~I~gnore", 44, cmNo},
          {"~A~bort", 56, cmCancel}}},
        {0x0003, "Confirm", {}},
    };
    for (const auto& c : cases) {
        UiFixture f;
        std::string title;
        std::vector<ButtonSeen> seen;
        f.h.term.call([&] {
            auto* d = dynamic_cast<TDialog*>(TView::topView());
            ASSERT_NE(d, nullptr);
            title = d->title;
            for (TButton* b : ui_test::buttonsOf(d))
                seen.push_back({b->title, b->origin.x, b->command});
        });
        f.h.term.key(kbEsc);
        EXPECT_EQ(ui::msgBox("Text", c.options), cmCancel) << c.options;
        EXPECT_EQ(title, c.title) << c.options;
        EXPECT_EQ(seen, c.buttons) << c.options;
        EXPECT_TRUE(f.h.term.scriptDone()) << c.options;
    }
}

TEST(MessageBox, RetryIgnoreAbortAnswerByTheButtonPressed)
{
    struct Case {
        const char* button; // null: Esc
        int answer;
    };
    const Case cases[] = {{"Retry", 0}, {"Ignore", 1}, {"Abort", 2}, {nullptr, 2}};
    for (const auto& c : cases) {
        UiFixture f;
        f.h.term.call([&] {
            if (c.button == nullptr) {
                f.h.term.key(kbEsc);
                return;
            }
            f.h.flush();
            f.h.term.click(f.h.term.find(c.button));
        });
        EXPECT_EQ(askRetryIgnoreAbort("Again ?"), c.answer) << (c.button ? c.button : "Esc");
    }
}

TEST(MessageBox, RememberedRectangleFollowsAKeyboardMove)
{
    UiFixture f;
    TRect r;
    ui::lastMsgBoxRect(r);
    EXPECT_EQ(r, TRect(15, 5, 65, 16));
    f.h.term.call([&] { TProgram::application->putEvent(TEvent::command(cmResize)); })
        .key(kbRight)
        .key(kbRight)
        .key(kbDown)
        .key(kbEnter)
        .key(kbEsc);
    ui::msgBox("Moved", ui::kBoxInformation);
    ui::lastMsgBoxRect(r);
    EXPECT_EQ(r, TRect(17, 6, 67, 17));
    TRect opened;
    f.h.term.call([&] { opened = TView::topView()->getBounds(); }).key(kbEsc);
    ui::msgBox("Again", ui::kBoxInformation);
    EXPECT_EQ(opened, TRect(17, 6, 67, 17));
}

TEST(MessageBox, WithoutAnApplicationNothingShowsAndCancelReturns)
{
    EXPECT_EQ(TProgram::application, nullptr);
    EXPECT_EQ(ui::msgBox("Nobody sees this", ui::kBoxConfirmOkCancel), cmCancel);
    std::string text = "kept";
    EXPECT_EQ(ui::askText("T", "~N~ame", text, 20), cmCancel);
    EXPECT_EQ(text, "kept");
}

TEST(MessageBox, FormattedTextsAppearWholeAndUnchanged)
{
    const std::string longText = [] {
        std::string s;
        for (int i = 0; i < 60; ++i)
            s += "word " + std::to_string(100 + i) + " ";
        return s.substr(0, 600);
    }();
    struct Case {
        std::string shown;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"50%d done", [] { infoBox("%s", "50%d done"); }},
        {longText, [&] { warningBox("%s", longText.c_str()); }},
    };
    for (const auto& c : cases) {
        UiFixture f;
        std::string text;
        bool fits = false;
        f.h.term.call([&] {
            auto* d = dynamic_cast<TGroup*>(TView::topView());
            for (TView* v : d->subviews())
                if (auto* s = dynamic_cast<TStaticText*>(v)) {
                    text = s->getText();
                    fits = static_cast<int>(wrapText(text, s->size.x).size()) <= s->size.y;
                }
            EXPECT_LE(d->getBounds().b.y, f.desk()->size.y);
        });
        f.h.term.key(kbEnter);
        c.show();
        EXPECT_EQ(text, c.shown);
        EXPECT_TRUE(fits) << c.shown.size();
        TRect r;
        ui::lastMsgBoxRect(r);
        EXPECT_EQ(r, TRect(15, 5, 65, 16)) << "the grown box is remembered at its asked size";
    }
}

TEST(AskText, OkCopiesTheTextBackAndCancelKeepsIt)
{
    struct Case {
        std::uint16_t key;
        std::uint16_t result;
        const char* text;
    };
    const Case cases[] = {{kbEnter, cmOK, "oldX"}, {kbEsc, cmCancel, "old"}};
    for (const auto& c : cases) {
        UiFixture f;
        std::string text = "old";
        f.h.term.key(kbEnd).text("X").key(c.key);
        EXPECT_EQ(ui::askText("Title", "~N~ame", text, 20), c.result);
        EXPECT_EQ(text, c.text);
    }
}

} // namespace
