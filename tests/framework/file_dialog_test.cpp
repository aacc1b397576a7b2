#include "file_fixture.h"
#include "test_app.h"

#include "framework/dialogs/button.h"
#include "framework/filedlg/file_dialog.h"
#include "framework/filedlg/wildcard.h"
#include "framework/history/history_store.h"
#include "framework/report/error_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace framework {
namespace {

using test::Harness;
using test::ScratchDir;

const char* const kFixture[] = {"a.JED", "b.jed", "c.txt", "noext", ".hidden", "sub/", "donn\xC3\xA9" "es.bin",
                                "x\xFF.bin", "sub/inner.txt", "sub/deeper/"};

struct DialogFixture : test::DialogScope {
    Harness h;

    DialogFixture()
    {
        for (const char* n : kFixture)
            std::string(n).back() == '/' ? dir.dir(n) : dir.file(n);
    }
    TFileDialog* make(const std::string& wildcard, std::uint16_t options = fdOpenButton | fdOKButton)
    {
        return new TFileDialog(wildcard, "Open", "~N~ame", options, 1);
    }
    // Replaces the line's text with typed keys.
    void type(TFileDialog* d, std::string_view text)
    {
        h.term.call([d] { d->fileName()->select(); d->fileName()->selectAll(true); }).text(text);
    }
};

std::vector<std::string> shown(const TFileDialog* d)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < d->fileList()->range; ++i)
        out.push_back(d->fileList()->entry(i)->name);
    return out;
}

std::vector<std::string> filesShown(const TFileDialog* d)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < d->fileList()->range; ++i)
        if (!d->fileList()->entry(i)->directory)
            out.push_back(d->fileList()->entry(i)->name);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> findOracle(const std::string& dir, const std::string& pattern)
{
    std::string cmd = "LC_ALL=C find '" + dir + "' -maxdepth 1 -type f -iname '" + pattern + "' ! -name '.*' -printf '%f\\n'";
    std::vector<std::string> out;
    FILE* p = popen(cmd.c_str(), "r");
    char line[4096];
    while (p != nullptr && std::fgets(line, sizeof line, p) != nullptr) {
        std::string s(line);
        s.pop_back();
        out.push_back(s);
    }
    if (p != nullptr)
        pclose(p);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FileDialogListing, FilesOfTheWildcardThenDirectories)
{
    struct Case {
        const char* wildcard;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"*.jed", {"a.JED", "b.jed", "../", "sub/"}},
        {"*.*", {"a.JED", "b.jed", "c.txt", "donn\xC3\xA9" "es.bin", "noext", "x\xFF.bin", "../", "sub/"}},
        {"*.zzz", {"../", "sub/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wildcard);
        DialogFixture f;
        auto* d = f.make(c.wildcard);
        EXPECT_EQ(shown(d), c.entries);
        EXPECT_EQ(d->directory(), f.dir.path());
        EXPECT_EQ(d->current, d->fileName()) << "the name line has the focus";
        EXPECT_EQ(d->fileName()->text(), c.wildcard);
        TObject::destroy(d);
    }
}

TEST(FileDialogListing, MatchesFindForEachPattern)
{
    for (const char* pattern : {"*.jed", "c*", "?.*", "*", "*.BIN", "n?ext"}) {
        SCOPED_TRACE(pattern);
        DialogFixture f;
        auto* d = f.make(pattern);
        EXPECT_EQ(filesShown(d), findOracle(f.dir.path(), pattern));
        TObject::destroy(d);
    }
}

TEST(FileDialogListing, StartsWhereTheInitialNameSays)
{
    DialogFixture f;
    auto* d = f.make("*.*");
    d->setFileName("sub/*.txt");
    EXPECT_EQ(d->directory(), f.dir.path() + "sub/");
    EXPECT_EQ(d->wildcard(), "*.txt");
    EXPECT_EQ(shown(d), (std::vector<std::string>{"inner.txt", "../", "deeper/"}));
    TObject::destroy(d);
}

TEST(FileDialogRun, EnterMovesRefiltersOrEnds)
{
    struct Case {
        const char* name;
        std::function<void(DialogFixture&, TFileDialog*)> script;
        std::uint16_t ends;
        std::string dir;    // below the scratch directory
        std::string file;   // the chosen path below it, when it ended with OK
    };
    const Case cases[] = {
        {"a directory is entered", [](DialogFixture& f, TFileDialog* d) { f.type(d, "sub"); f.h.term.key(kbEnter).key(kbEsc); },
         cmCancel, "sub/", ""},
        {"a wildcard refilters in the parent",
         [](DialogFixture& f, TFileDialog* d) {
             f.type(d, "sub");
             f.h.term.key(kbEnter);
             f.type(d, "../*.txt");
             f.h.term.key(kbEnter).call([d] { EXPECT_EQ(filesShown(d), (std::vector<std::string>{"c.txt"})); }).key(kbEsc);
         },
         cmCancel, "", ""},
        {"a relative name ends it absolute", [](DialogFixture& f, TFileDialog* d) { f.type(d, "sub/new.jed"); f.h.term.key(kbEnter); },
         cmOK, "", "sub/new.jed"},
        {"a 300-character name whole", [](DialogFixture& f, TFileDialog* d) { f.type(d, std::string(300, 'n')); f.h.term.key(kbEnter); },
         cmOK, "", std::string(300, 'n')},
        {"an entry keeps its exact bytes",
         [](DialogFixture& f, TFileDialog* d) {
             f.h.term.call([d] { d->fileList()->select(); d->fileList()->focusItemNum(3); }).key(kbEnter);
         },
         cmOK, "", "donn\xC3\xA9" "es.bin"},
        {"a name that is not UTF-8 keeps its bytes",
         [](DialogFixture& f, TFileDialog* d) {
             f.h.term.call([d] { d->fileList()->select(); d->fileList()->focusItemNum(5); }).key(kbEnter);
         },
         cmOK, "", "x\xFF.bin"},
        {"a typed code page 437 name becomes UTF-8", [](DialogFixture& f, TFileDialog* d) { f.type(d, "donn\x82" "es.bin"); f.h.term.key(kbEnter); },
         cmOK, "", "donn\xC3\xA9" "es.bin"},
        {"double click enters a directory, then ends on a file",
         [](DialogFixture& f, TFileDialog* d) {
             f.h.term.call([d] { d->fileList()->select(); });
             f.h.term.call([d] {
                 TPoint g = d->fileList()->makeGlobal({1, 7});
                 d->putEvent(TEvent::mouseEvent(evMouseDown, g, mbLeftButton, meDoubleClick));
                 d->putEvent(TEvent::mouseEvent(evMouseUp, g, 0));
             });
             f.h.term.call([d] { EXPECT_EQ(d->fileList()->entry(0)->name, "inner.txt"); });
             f.h.term.call([d] {
                 TPoint g = d->fileList()->makeGlobal({1, 0});
                 d->putEvent(TEvent::mouseEvent(evMouseDown, g, mbLeftButton, meDoubleClick));
                 d->putEvent(TEvent::mouseEvent(evMouseUp, g, 0));
             });
         },
         cmOK, "sub/", "sub/inner.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        auto* d = f.make("*.*");
        c.script(f, d);
        std::uint16_t ended = 0;
        EXPECT_NO_THROW(ended = f.h.desk()->execView(d));
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(d->directory(), f.dir.path() + c.dir);
        if (c.ends == cmOK) {
            EXPECT_EQ(d->getFileName(), f.dir.path() + c.file);
            EXPECT_EQ(historyStr(1, 0), (f.dir.path() + c.file).size() <= kHistoryTextMax ? f.dir.path() + c.file : "");
        }
        EXPECT_TRUE(f.errors.empty());
        EXPECT_TRUE(f.h.term.scriptDone());
        TObject::destroy(d);
    }
}

TEST(FileDialogRun, TypeAheadSearchesFilesByLowerAndDirectoriesByUpperCase)
{
    DialogFixture f;
    auto* d = f.make("*.*");
    d->fileList()->select();
    auto typed = [d](char c) {
        TEvent e = TEvent::key(charKey(static_cast<std::uint8_t>(c)));
        d->fileList()->handleEvent(e);
        return d->fileList()->entry(d->fileList()->focused)->name;
    };
    EXPECT_EQ(typed('s'), "a.JED");   // no file starts with s: the focus stays
    EXPECT_EQ(typed('b'), "b.jed");
    EXPECT_EQ(d->fileName()->text(), "b.jed");
    TEvent back = TEvent::key(kbBack);
    d->fileList()->handleEvent(back);
    EXPECT_EQ(typed('S'), "sub/");
    TObject::destroy(d);
}

TEST(FileDialogRun, MissingDirectoryReportsAndNothingChanges)
{
    DialogFixture f;
    auto* d = f.make("*.jed");
    f.type(d, "nosuch/*.x");
    f.h.term.key(kbEnter);
    f.type(d, "nosuch/file");
    f.h.term.key(kbEnter).key(kbEsc);
    EXPECT_EQ(f.h.desk()->execView(d), cmCancel);
    EXPECT_EQ(f.errors, (std::vector<std::string>{"Invalid drive or directory", "Invalid drive or directory"}));
    EXPECT_EQ(d->directory(), f.dir.path());
    EXPECT_EQ(d->wildcard(), "*.jed");
    EXPECT_EQ(shown(d).size(), 4u);
    EXPECT_EQ(historyCount(1), 0);
    TObject::destroy(d);
}

// While it lives, the read and search permissions of files stop this thread even when it
// runs as the superuser: the capabilities that pass over them are out of its effective set.
class PermissionsApply {
public:
    PermissionsApply()
    {
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
        syscall(SYS_capget, &header_, saved_);
        std::copy(std::begin(saved_), std::end(saved_), std::begin(lowered));
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~PermissionsApply() { syscall(SYS_capset, &header_, saved_); }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
};

TEST(FileDialogRun, UnreadableDirectoryReportsAndNothingChanges)
{
    DialogFixture f;
    f.dir.dir("locked");
    std::filesystem::permissions(f.dir.path() + "locked", std::filesystem::perms::none);
    const PermissionsApply applied;
    std::error_code refused;
    std::filesystem::directory_iterator(f.dir.path() + "locked", refused);
    if (!refused) {
        std::filesystem::permissions(f.dir.path() + "locked", std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this process reads a directory without permissions";
    }
    auto* d = f.make("*.jed");
    f.type(d, "locked");
    f.h.term.key(kbEnter).key(kbEsc);
    f.h.desk()->execView(d);
    EXPECT_EQ(f.errors, (std::vector<std::string>{"Invalid drive or directory"}));
    EXPECT_EQ(d->directory(), f.dir.path());
    std::filesystem::permissions(f.dir.path() + "locked", std::filesystem::perms::owner_all);
    TObject::destroy(d);
}

// A dialog with one more button, as subclasses add one.
class ViewingDialog : public TFileDialog {
public:
    ViewingDialog() : TFileDialog("*.*", "Open", "~N~ame", fdOKButton, 1)
    {
        insert(new TButton({35, 9, 46, 11}, "~V~iew", 315, bfNormal));
    }
    void handleEvent(TEvent& e) override
    {
        if (e.what == evCommand && e.message.command == 315) {
            viewed.push_back(getFileName());
            clearEvent(e);
        }
        TFileDialog::handleEvent(e);
    }
    std::vector<std::string> viewed;
};

TEST(FileDialogRun, ASubclassButtonGetsItsCommandAndTheDialogItsState)
{
    DialogFixture f;
    auto* d = new ViewingDialog;
    f.h.term.call([d] { d->fileList()->select(); d->fileList()->focusItemNum(2); });
    f.h.term.call([d] { TPoint g = d->makeGlobal({40, 10}); d->putEvent(TEvent::mouseEvent(evMouseDown, g, mbLeftButton)); d->putEvent(TEvent::mouseEvent(evMouseUp, g, 0)); });
    f.h.term.call([d] { EXPECT_EQ(d->fileName()->text(), "c.txt"); }).key(kbEsc);
    EXPECT_EQ(f.h.desk()->execView(d), cmCancel);
    EXPECT_EQ(d->viewed, (std::vector<std::string>{f.dir.path() + "c.txt"}));
    EXPECT_EQ(d->directory(), f.dir.path());
    TObject::destroy(d);
}

TEST(Wildcard, MatchesLikeTheShellIgnoringCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.jed", "A.JED", true}, {"*.jed", "a.jedx", false}, {"*.*", "noext", true}, {"?.*", "a.b", true},
        {"?.*", "ab.c", false},   {"*a*b", "xaxb", true},     {"*a*b", "xaxbx", false}, {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

} // namespace
} // namespace framework
