#include "file_fixture.h"
#include "test_app.h"

#include "framework/filedlg/chdir_dialog.h"
#include "framework/filedlg/file_list.h"
#include "framework/history/history_store.h"
#include "framework/report/error_report.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>

namespace framework {
namespace {

using test::Harness;
using test::ScratchDir;

std::string realPath(const std::string& p)
{
    char buf[PATH_MAX];
    return realpath(p.c_str(), buf) != nullptr ? std::string(buf) : std::string();
}

struct ChDirFixture : test::DialogScope {
    Harness h;
    ChDirFixture()
    {
        dir.files({"sub/", "sub/deeper/", "other/", "file.txt"});
        std::filesystem::create_directory_symlink(dir.path() + "sub", dir.path() + "link");
    }
    void type(TChDirDialog* d, std::string_view text)
    {
        h.term.call([d] { d->dirInput()->select(); d->dirInput()->selectAll(true); }).text(text);
    }
    // Focuses the tree entry shown as text.
    void pick(TChDirDialog* d, std::string text)
    {
        h.term.call([d, text] {
            d->dirList()->select();
            for (std::int32_t i = 0; i < d->dirList()->range; ++i)
                if (d->dirList()->getText(i, 255).find(text) != std::string::npos)
                    d->dirList()->focusItemNum(i);
        });
    }
};

TEST(ChDirTree, PathFromTheRootThenSubdirectories)
{
    ChDirFixture f;
    auto* d = new TChDirDialog(1005);
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < d->dirList()->range; ++i)
        texts.push_back(d->dirList()->getText(i, 255));
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts.front(), "/");
    std::size_t depth = static_cast<std::size_t>(std::count(f.dir.path().begin(), f.dir.path().end(), '/')) - 1;
    EXPECT_EQ(texts[texts.size() - 3], std::string((depth + 1) * 2, ' ') + "link");
    EXPECT_EQ(texts.back(), std::string((depth + 1) * 2, ' ') + "sub");
    EXPECT_EQ(d->dirList()->pathOf(d->dirList()->focused), f.dir.path());
    TObject::destroy(d);
}

TEST(ChDirRun, OnlyOKMovesTheProcess)
{
    struct Case {
        const char* name;
        std::function<void(ChDirFixture&, TChDirDialog*)> script;
        std::uint16_t ends;
        std::string dialogDir;   // below the scratch directory
        std::string processDir;
        std::string recorded;    // the history's entry below the scratch directory
    };
    const Case cases[] = {
        {"typed name and OK", [](ChDirFixture& f, TChDirDialog* d) { f.type(d, "sub/deeper"); f.h.term.key(kbEnter); },
         cmOK, "", "sub/deeper", "sub/deeper/"},
        {"through a link", [](ChDirFixture& f, TChDirDialog* d) { f.type(d, "link"); f.h.term.key(kbEnter); }, cmOK, "",
         "sub", "link/"},
        {"Cancel", [](ChDirFixture& f, TChDirDialog* d) { f.type(d, "sub"); f.h.term.key(kbEsc); }, cmCancel, "sub/", "", ""},
        {"Enter on an entry moves the dialog only",
         [](ChDirFixture& f, TChDirDialog* d) { f.pick(d, "other"); f.h.term.key(kbEnter).key(kbEsc); }, cmCancel,
         "other/", "", ""},
        {"Chdir on a typed name, then Revert",
         [](ChDirFixture& f, TChDirDialog* d) {
             f.type(d, "sub");
             f.h.term.key(0x2E00, kbAltShift).call([&f, d] { EXPECT_EQ(d->directory(), f.dir.path() + "sub/"); });
             f.h.term.key(0x1300, kbAltShift).key(kbEsc);
         },
         cmCancel, "", "", ""},
        {"Chdir then OK", [](ChDirFixture& f, TChDirDialog* d) { f.pick(d, "sub"); f.h.term.key(0x2E00, kbAltShift).key(0x2500, kbAltShift); },
         cmOK, "sub/", "sub", "sub/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChDirFixture f;
        auto* d = new TChDirDialog(1005);
        c.script(f, d);
        std::uint16_t ended = 0;
        EXPECT_NO_THROW(ended = f.h.desk()->execView(d));
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(std::filesystem::current_path().string(), realPath(f.dir.path() + c.processDir));
        if (c.ends == cmOK)
            EXPECT_EQ(historyStr(1005, 0), f.dir.path() + c.recorded);
        else
            EXPECT_EQ(historyCount(1005), 0);
        EXPECT_TRUE(f.errors.empty());
        TObject::destroy(d);
    }
}

TEST(ChDirRun, MissingDirectoryReportsAndStaysOpen)
{
    ChDirFixture f;
    auto* d = new TChDirDialog(1005);
    f.type(d, "nosuch");
    f.h.term.key(kbEnter).call([&f, d] {
        EXPECT_EQ(f.errors, (std::vector<std::string>{"Invalid drive or directory"}));
        EXPECT_EQ(d->directory(), f.dir.path());
    });
    f.type(d, "file.txt");
    f.h.term.key(0x2E00, kbAltShift).key(kbEsc);
    EXPECT_EQ(f.h.desk()->execView(d), cmCancel);
    EXPECT_EQ(f.errors.size(), 2u);
    EXPECT_EQ(std::filesystem::current_path().string(), realPath(f.dir.path()));
    TObject::destroy(d);
}

} // namespace
} // namespace framework
