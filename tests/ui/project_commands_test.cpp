// The Project menu's commands run with scripted keys: the file dialog in the project directory,
// a project loaded and reported, the description dialog and a save, and every Cancel.
#include "project_fixture.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/filedlg/file_dialog.h"
#include "framework/history/history_store.h"
#include "framework/views/commands.h"
#include "ui/log/scrn_viewer.h"
#include "ui/project/prj_describe_dlg.h"
#include "ui/project/project_commands.h"
#include "ui/project/project_dir.h"
#include "ui/project/project_files.h"

#include <gtest/gtest.h>

namespace {

using namespace framework;
using ui_test::Bytes;
using ui_test::ProjectFixture;

struct CommandFixture : ProjectFixture {
    CommandFixture()
    {
        initHistory();
        fixtureHome();
        select("FIXTURE", "CFG256");
    }
    void makePrj() { std::filesystem::create_directory(home.file("prj")); }
    // A project of the current device saved under name (below home).
    void saved(const std::string& name, const ui::PrjDescT& desc)
    {
        std::string failure;
        ASSERT_EQ(ui::saveProject(home.file(name.c_str()), desc, failure), 1) << failure;
    }
    // The run-time log's lines of one colour.
    std::vector<std::string> logLines(LogKind kind)
    {
        std::vector<std::string> out;
        const auto& lines = services.runWindow()->viewer()->lines();
        for (std::int32_t i = 0; i < lines.count(); ++i)
            if (lines.line(i)->kind == kind)
                out.push_back(lines.line(i)->text);
        return out;
    }
};

// What the running file dialog shows.
struct ShownFileDialog {
    std::string title;
    std::string directory;
    std::vector<std::string> files;
};

ShownFileDialog shownFileDialog()
{
    ShownFileDialog s;
    if (auto* d = dynamic_cast<TFileDialog*>(TView::topView())) {
        s.title = d->title;
        s.directory = d->directory();
        for (std::int32_t i = 0; i < d->fileList()->range; ++i)
            if (!d->fileList()->entry(i)->directory)
                s.files.push_back(d->fileList()->entry(i)->name);
        std::sort(s.files.begin(), s.files.end());
    }
    return s;
}

TEST(ProjectCommands, LoadListsTheProjectDirectoryAndCancelLoadsNothing)
{
    CommandFixture f;
    f.makePrj();
    f.saved("prj/a.prj", {"first", "me"});
    f.saved("prj/b.prj", {"second", "me"});
    ui_test::writeBytes(f.home.file("prj/c.bin"), {1, 2, 3});
    const ui_test::WorkingState before = f.state();
    ShownFileDialog shown;
    f.h.term.call([&] { shown = shownFileDialog(); }).key(kbEsc);
    EXPECT_EQ(ui::loadProjectCommand(), 0);
    EXPECT_EQ(shown.title, "Load a Project File");
    EXPECT_EQ(shown.directory, f.home.file("prj/"));
    EXPECT_EQ(shown.files, (std::vector<std::string>{"a.prj", "b.prj"}));
    EXPECT_EQ(f.state(), before);
    EXPECT_EQ(ui::projectDirectory(), f.home.file("prj/"));
}

TEST(ProjectCommands, LoadReportsTheProjectAndTheDirectoryFollowsTheDialog)
{
    CommandFixture f;
    f.makePrj();
    std::filesystem::create_directory(f.home.file("other"));
    f.fillBuffer(ui_test::randomBytes(0x8000, 3));
    const Bytes data = f.bufferBytes();
    f.saved("other/job.prj", {"Bench set", "QA"});
    f.fillBuffer(ui_test::randomBytes(0x8000, 4));
    // Into the other folder, then the name without its extension.
    ui_test::typeFileName(f.h.term, "../other");
    f.h.term.key(kbEnter);
    ui_test::typeFileName(f.h.term, "job");
    f.h.term.key(kbEnter);
    ASSERT_EQ(ui::loadProjectCommand(), 1);
    EXPECT_TRUE(f.h.term.scriptDone());
    const std::string path = f.home.file("other/job.prj");
    EXPECT_EQ(f.bufferBytes(), data);
    EXPECT_EQ(f.services.devView()->fileName(), path);
    const auto lines = f.logLines(LogKind::Detail);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Load project : " + path + " !", "Description  : Bench set", "Author       : QA"}));
    EXPECT_EQ(ui::projectDirectory(), f.home.file("other/"));
    EXPECT_EQ(historyStr(4, 0), f.home.file("other/job"));
}

TEST(ProjectCommands, WithoutAProjectDirectoryTheDialogStartsInTheHomeDirectory)
{
    CommandFixture f;
    f.saved("home.prj", {"d", "a"});
    ShownFileDialog shown;
    f.h.term.call([&] { shown = shownFileDialog(); }).key(kbEsc);
    EXPECT_EQ(ui::loadProjectCommand(), 0);
    EXPECT_EQ(shown.directory, f.home.path());
    EXPECT_EQ(shown.files, std::vector<std::string>{"home.prj"});
    EXPECT_FALSE(std::filesystem::exists(f.home.file("prj")));
}

TEST(ProjectCommands, AFailedLoadReportsNothingMore)
{
    CommandFixture f;
    f.makePrj();
    ui_test::writeBytes(f.home.file("prj/cut.prj"), Bytes(700, 'P'));
    const ui_test::WorkingState before = f.state();
    ui_test::typeFileName(f.h.term, "cut.prj");
    f.h.term.key(kbEnter).key(kbEnter); // the name, then the box
    EXPECT_EQ(ui::loadProjectCommand(), 0);
    EXPECT_TRUE(f.h.term.scriptDone());
    EXPECT_EQ(f.state(), before);
    EXPECT_EQ(f.services.devView()->fileName(), "No File");
}

// What the description dialog shows while it runs.
struct ShownDescription {
    std::string title;
    TRect bounds;
    std::vector<std::pair<std::string, TRect>> texts; // static texts and labels, in order
    std::vector<TRect> lines;
    std::vector<std::size_t> limits;
    std::vector<std::string> values;
    std::vector<std::pair<std::string, TRect>> buttons;
    bool descriptionFocused = false;
};

ShownDescription shownDescription(const ui::TPrjDescribeDlg& d)
{
    ShownDescription s{d.title, d.getBounds(), {}, {}, {}, {}, {}, d.current == d.description()};
    for (const TView* v : d.subviews()) {
        if (auto* t = dynamic_cast<const TStaticText*>(v))
            s.texts.emplace_back(t->getText(), t->getBounds());
        else if (auto* l = dynamic_cast<const TInputLine*>(v)) {
            s.lines.push_back(l->getBounds());
            s.limits.push_back(l->maxLen);
            s.values.push_back(l->text());
        } else if (auto* b = dynamic_cast<const TButton*>(v))
            s.buttons.emplace_back(b->title, b->getBounds());
    }
    return s;
}

TEST(ProjectCommands, TheDescriptionDialogAsItsTable)
{
    ui_test::UiFixture f;
    const std::string longName = "/home/user/projects/" + std::string(30, 'x') + "/bench.prj";
    ui::TPrjDescribeDlg d(longName);
    const ShownDescription s = shownDescription(d);
    EXPECT_EQ(s.title, "Project File Description");
    EXPECT_EQ(s.bounds, TRect(15, 5, 65, 18));
    const std::vector<std::pair<std::string, TRect>> texts = {
        {"File :", {2, 2, 8, 3}},
        {longName.substr(longName.size() - 39), {9, 2, 48, 3}},
        {"~D~escription", {1, 4, 20, 5}},
        {"~A~uthor", {9, 7, 30, 8}},
    };
    EXPECT_EQ(s.texts, texts);
    EXPECT_EQ(s.lines, (std::vector<TRect>{{2, 5, 48, 6}, {10, 8, 38, 9}}));
    EXPECT_EQ(s.limits, (std::vector<std::size_t>{69, 29}));
    const std::vector<std::pair<std::string, TRect>> buttons = {{"~O~k", {8, 10, 20, 12}}, {"Cancel", {29, 10, 41, 12}}};
    EXPECT_EQ(s.buttons, buttons);
    const auto all = ui_test::buttonsOf(&d);
    EXPECT_EQ(all[0]->command, cmOK);
    EXPECT_TRUE(all[0]->flags & bfDefault);
    EXPECT_EQ(all[1]->command, cmCancel);
    EXPECT_TRUE(s.descriptionFocused);
    EXPECT_EQ(d.dataSize(), ui::PrjDescT::kSize);
}

TEST(ProjectCommands, SaveAsksForADescriptionAndLogsTheSave)
{
    CommandFixture f;
    f.makePrj();
    f.fillBuffer(ui_test::randomBytes(0x8000, 9));
    const Bytes data = f.bufferBytes();
    ui_test::typeFileName(f.h.term, "p1");
    ShownDescription shown;
    f.h.term.key(kbEnter)
        .call([&] { shown = shownDescription(*dynamic_cast<ui::TPrjDescribeDlg*>(TView::topView())); })
        .text("Bench set")
        .key(kbTab)
        .text("QA")
        .key(kbEnter);
    ui::saveProjectCommand();
    EXPECT_TRUE(f.h.term.scriptDone());
    const std::string path = f.home.file("prj/p1.prj");
    EXPECT_EQ(shown.title, "Project File Description");
    EXPECT_EQ(shown.values, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(shown.descriptionFocused);
    EXPECT_EQ(f.logLines(LogKind::Detail).back(), "Save environment to : " + path + " !");
    const Bytes file = ui_test::fileBytes(path);
    ASSERT_EQ(file.size(), 711u + 0x8000);
    EXPECT_EQ(Bytes(file.begin() + 711, file.end()), data);
    ui::PrjDescT desc;
    ASSERT_EQ(ui::loadProject(path, desc), 1);
    EXPECT_EQ(desc, (ui::PrjDescT{"Bench set", "QA"}));
    EXPECT_EQ(ui::projectDirectory(), f.home.file("prj/"));
}

// Over an existing project the dialog shows its description and author; a file without the
// signature, or too short for a description, gives empty lines; Cancel writes nothing.
TEST(ProjectCommands, SaveOverAnExistingFile)
{
    struct Case {
        const char* name;
        std::function<void(CommandFixture&)> existing;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"a project", [](CommandFixture& f) { f.saved("prj/p1.prj", {"Old bench", "Old QA"}); }, {"Old bench", "Old QA"}},
        {"no signature", [](CommandFixture& f) { ui_test::writeBytes(f.home.file("prj/p1.prj"), Bytes(800, 'x')); }, {"", ""}},
        {"a signature but no whole description",
         [](CommandFixture& f) {
             ui_test::ProjectBytes p(262, "FIXTURE", "CFG256", "Old bench", "Old QA");
             p.bytes.resize(119);
             ui_test::writeBytes(f.home.file("prj/p1.prj"), p.bytes);
         },
         {"", ""}},
    };
    for (const Case& c : cases) {
        for (const bool cancel : {true, false}) {
            CommandFixture f;
            f.makePrj();
            c.existing(f);
            const Bytes old = ui_test::fileBytes(f.home.file("prj/p1.prj"));
            ui_test::typeFileName(f.h.term, "p1.bin");
            ShownDescription shown;
            f.h.term.key(kbEnter).call(
                [&] { shown = shownDescription(*dynamic_cast<ui::TPrjDescribeDlg*>(TView::topView())); });
            f.h.term.key(cancel ? kbEsc : kbEnter);
            ui::saveProjectCommand();
            EXPECT_TRUE(f.h.term.scriptDone()) << c.name;
            EXPECT_EQ(shown.values, c.shown) << c.name;
            const Bytes now = ui_test::fileBytes(f.home.file("prj/p1.prj"));
            if (cancel) {
                EXPECT_EQ(now, old) << c.name;
                continue;
            }
            ASSERT_EQ(now.size(), 711u + 0x8000) << c.name;
            ui::PrjDescT desc;
            ASSERT_EQ(ui::loadProject(f.home.file("prj/p1.prj"), desc), 1) << c.name;
            EXPECT_EQ(desc, (ui::PrjDescT{c.shown[0], c.shown[1]})) << c.name;
        }
    }
}

TEST(ProjectCommands, CancelOfTheSaveFileDialogWritesNothing)
{
    CommandFixture f;
    f.makePrj();
    f.h.term.key(kbEsc);
    ui::saveProjectCommand();
    EXPECT_TRUE(f.h.term.scriptDone());
    EXPECT_TRUE(ui_test::folderNames(f.home.file("prj")).empty());
}

} // namespace
