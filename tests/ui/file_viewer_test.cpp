// The text viewer over a file (lines, pieces, glyphs, scrolling, refused files) and the file dialog
// with its ViewText button.
#include "ui_fixture.h"

#include "tests/framework/file_fixture.h"

#include "framework/drawing/cp437.h"
#include "framework/history/history_store.h"
#include "framework/views/commands.h"
#include "ui/commands.h"
#include "ui/files/file_viewer.h"
#include "ui/files/sel_file_dlg.h"
#include "ui/files/view_fileio_dialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

using namespace framework;
using ui::TFileViewer;
using ui::TFileWindow;
using ui::TSelFileDlg;
using ui_test::ShownBox;

struct ViewerFixture : test::DialogScope {
    ui_test::UiFixture f;
};

TEST(FileViewer, LinesOfTheFile)
{
    std::string many;
    for (int i = 0; i < 1500; ++i)
        many += std::string(static_cast<std::size_t>(i % 70), 'x') + ".\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> lengths; // empty: checked by count only
        std::size_t count;
        std::size_t longest;
    };
    const Case cases[] = {
        {"1500 CR LF lines keep 1000", many, {}, 1000, 70},
        {"an empty file", "", {}, 0, 0},
        {"300 characters in pieces", std::string(300, 'a') + "\n", {256, 44}, 2, 256},
        {"a last line without LF", "ab\r\ncd", {2, 2}, 2, 2},
        {"256 characters then CR LF", std::string(256, 'b') + "\r\n", {256}, 1, 256},
        {"4 MB without LF keep 1000 pieces", std::string(std::size_t{4} << 20, 'z'), std::vector<std::size_t>(1000, 256),
         1000, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerFixture v;
        v.dir.file("t.txt", c.bytes);
        TFileWindow w(v.dir.path() + "t.txt");
        const TFileViewer& viewer = *w.viewer();
        EXPECT_TRUE(w.valid(cmValid));
        EXPECT_EQ(viewer.lines().size(), c.count);
        EXPECT_EQ(viewer.longestLine(), c.longest);
        EXPECT_TRUE(std::none_of(viewer.lines().begin(), viewer.lines().end(),
                                 [](const std::string& l) { return !l.empty() && l.back() == '\r'; }));
        if (!c.lengths.empty()) {
            std::vector<std::size_t> lengths;
            for (const auto& l : viewer.lines())
                lengths.push_back(l.size());
            EXPECT_EQ(lengths, c.lengths);
        }
    }
}

TEST(FileViewer, WindowOnTheDesktopShowsGlyphsAndScrolls)
{
    ViewerFixture v;
    std::string text = std::string("\x01\x1B\x7F\xB0", 4) + "\n";
    for (int i = 1; i < 100; ++i)
        text += std::string(200, static_cast<char>('A' + i % 26)) + "\n";
    v.dir.file("g.txt", text);
    auto* w = new TFileWindow(v.dir.path() + "g.txt");
    EXPECT_EQ(w->size, (TPoint{76, 16}));
    EXPECT_EQ(w->title, v.dir.path() + "g.txt");
    EXPECT_EQ(w->number, 0);
    TFileViewer* viewer = w->viewer();
    EXPECT_EQ(viewer->size, (TPoint{74, 14}));
    TPoint scrolled{};
    v.f.h.term.call([&] {
                   v.f.h.flush();
                   const TPoint at = viewer->makeGlobal({0, 0});
                   const char32_t glyphs[] = {U'\u263A', U'\u2190', U'\u2302', U'\u2591'};
                   for (int i = 0; i < 4; ++i) {
                       const auto cell = static_cast<std::uint8_t>(v.f.h.term.charAt(at.x + i, at.y));
                       EXPECT_EQ(cp437ToUnicode(cell), glyphs[i]) << i;
                   }
                   EXPECT_EQ(viewer->limit, (TPoint{200, 100}));
               })
        .key(kbCtrlPgDn)
        .key(kbEnd)
        .call([&] { scrolled = viewer->delta; })
        .key(kbEsc);
    EXPECT_EQ(v.f.desk()->execView(w), cmCancel);
    EXPECT_EQ(scrolled, (TPoint{200 - 74, 100 - 14}));
    TObject::destroy(w);
}

TEST(FileViewer, AnEmptyFileShowsAnEmptyWindow)
{
    ViewerFixture v;
    v.dir.file("e.txt", "");
    auto* w = new TFileWindow(v.dir.path() + "e.txt");
    const TFileViewer* viewer = w->viewer();
    std::string inside;
    v.f.h.term
        .call([&] {
            v.f.h.flush();
            const TPoint at = viewer->makeGlobal({0, 0});
            for (int y = 0; y < viewer->size.y; ++y)
                for (int x = 0; x < viewer->size.x; ++x)
                    inside += v.f.h.term.charAt(at.x + x, at.y + y);
        })
        .key(kbEsc);
    EXPECT_EQ(v.f.desk()->execView(w), cmCancel);
    EXPECT_EQ(inside, std::string(74 * 14, ' '));
    TObject::destroy(w);
}

TEST(FileViewer, OnlyARegularFileOpens)
{
    for (const char* name : {"missing.txt", "sub", "fifo"}) {
        SCOPED_TRACE(name);
        ViewerFixture v;
        v.dir.dir("sub");
        ASSERT_EQ(::mkfifo((v.dir.path() + "fifo").c_str(), 0600), 0);
        std::optional<ShownBox> box;
        v.f.h.term.call([&] { box = ui_test::topBox(); }).key(kbEnter);
        TFileWindow w(v.dir.path() + name);
        EXPECT_FALSE(w.valid(cmValid));
        EXPECT_TRUE(w.viewer()->lines().empty());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(*box, (ShownBox{"Error", "Invalid drive or directory"}));
    }
}

struct SelFixture : test::DialogScope {
    ui_test::UiFixture f;
    SelFixture() { dir.files({"a.txt", "b.txt", "sub/"}); }
};

TEST(SelFileDialog, ViewTextButton)
{
    SelFixture s;
    auto* d = new TSelFileDlg("*.*", "Load a file to buffer", fdOKButton);
    const auto buttons = ui_test::buttonsOf(d);
    const auto it = std::find_if(buttons.begin(), buttons.end(), [](TButton* b) { return b->title == "~V~iewText"; });
    ASSERT_NE(it, buttons.end());
    EXPECT_EQ((*it)->getBounds(), (TRect{35, 9, 46, 11}));
    EXPECT_EQ((*it)->command, ui::UI_CMD_VIEW_TEXT);
    EXPECT_EQ(ui::UI_CMD_VIEW_TEXT, 315);
    EXPECT_EQ(d->current, d->fileName()) << "the name line keeps the focus";
    TObject::destroy(d);
}

TEST(SelFileDialog, ViewTextThenEscKeepsTheDialog)
{
    SelFixture s;
    auto* d = new TSelFileDlg("*.*", "Load a file to buffer", fdOKButton);
    ui_test::typeFileName(s.f.h.term, "a.txt");
    const auto state = [d] {
        return std::tuple(d->directory(), d->fileName()->text(), d->current, d->fileList()->range,
                          d->fileList()->focused);
    };
    decltype(state()) before, after;
    std::string windowTitle;
    s.f.h.term.call([&] { before = state(); })
        .key(altCode('v'))
        .call([&] {
            if (auto* w = dynamic_cast<TFileWindow*>(TView::topView()))
                windowTitle = w->title;
        })
        .key(kbEsc)
        .call([&] { after = state(); })
        .key(kbEsc);
    EXPECT_EQ(s.f.desk()->execView(d), cmCancel);
    EXPECT_EQ(windowTitle, s.dir.path() + "a.txt");
    EXPECT_EQ(after, before);
    TObject::destroy(d);
}

TEST(SelFileDialog, ViewTextOnAWildcardShowsTheErrorAndKeepsTheDialog)
{
    SelFixture s;
    auto* d = new TSelFileDlg("*.*", "Load a file to buffer", fdOKButton);
    std::optional<ShownBox> box;
    bool dialogOnTop = false;
    s.f.h.term.key(altCode('v'))
        .call([&] { box = ui_test::topBox(); })
        .key(kbEnter)
        .call([&] { dialogOnTop = TView::topView() == d; })
        .key(kbEsc);
    EXPECT_EQ(s.f.desk()->execView(d), cmCancel);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(*box, (ShownBox{"Error", "Invalid drive or directory"}));
    EXPECT_TRUE(dialogOnTop);
    TObject::destroy(d);
}

TEST(SelFileDialog, OkGivesTheAbsolutePathAndItsHistory)
{
    SelFixture s;
    ui::ViewFileIODialogs dialogs;
    std::uint16_t help = 0;
    s.f.h.term.call([&] {
        auto* d = dynamic_cast<TSelFileDlg*>(TView::topView());
        ASSERT_NE(d, nullptr);
        help = d->helpCtx;
    });
    ui_test::typeFileName(s.f.h.term, "b.txt").key(kbEnter);
    std::string path, directory;
    ASSERT_TRUE(dialogs.selectFile("*.*", "Load a file to buffer", 3, 42, path, directory));
    EXPECT_EQ(help, 42);
    EXPECT_EQ(path, s.dir.path() + "b.txt");
    EXPECT_EQ(directory, s.dir.path());
    EXPECT_EQ(historyStr(TSelFileDlg::kHistoryId, 0), path);
}

} // namespace
