/*
 * Tests the help system from source text to window. The compiler's bytes go into memory streams,
 * THelpFile reads them back, and THelpWindow shows the topics through the test harness. The damage
 * tests spoil those bytes and expect one report and no window. The window tests queue keys, clicks
 * and checks on the fake terminal first; execView then plays them, so the checks inside call() run
 * while the window is open.
 */
#include "test_app.h"

#include "framework/help/help_compiler.h"
#include "framework/help/help_file.h"
#include "framework/help/help_format.h"
#include "framework/help/help_window.h"
#include "framework/report/error_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace framework {
namespace {

using test::Harness;

// Each part serves a test: topic 3,39 shares one text between two contexts, its indented lines are
// verbatim, topic 15 has long paragraphs to wrap and an accented letter to convert, and the ten
// short lines at the end give the window something to scroll.
constexpr std::string_view kSource =
    "# fixture\n"
    ".topic 0 General help\n"
    "Press F1 anywhere.\n"
    "\n"
    ".topic 3,39 Buffers\n"
    "The buffer holds the data.\n"
    "   verbatim  line\n"
    "   second    line\n"
    ".topic 15 Device selection\n"
    "The device list shows every vendor and every device of the library; type the first letters of a name to "
    "jump to it, or scroll with the bars. Caf\xC3\xA9 names keep their accents.\n"
    "\n"
    "A second paragraph that is long enough to wrap over more than one line of the window as well.\n"
    "\n"
    " 1\n 2\n 3\n 4\n 5\n 6\n 7\n 8\n 9\n 10\n";

std::vector<std::uint8_t> built()
{
    help::CompileError error;
    auto bytes = help::compileHelp(kSource, error);
    // A non-fatal check, because ASSERT macros cannot be used in a function that returns a value.
    // On failure the caller gets an empty vector.
    EXPECT_TRUE(bytes.has_value()) << error.line << ": " << error.message;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// The stream holds its own copy of the bytes, so a temporary vector may be passed.
std::unique_ptr<std::istream> streamOf(const std::vector<std::uint8_t>& bytes)
{
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()));
}

struct Reports {
    std::vector<std::string> seen;
    ErrorReport saved;
    // The installed function captures this, so the object must stay in place until its destructor
    // puts the old report back.
    Reports() { saved = setErrorReport([this](const std::string& t) { seen.push_back(t); }); }
    ~Reports() { setErrorReport(saved); }
};

TEST(HelpBuild, CompilesTheContextsInOrder)
{
    Reports reports;
    THelpFile file(streamOf(built()));
    ASSERT_TRUE(file.valid());
    std::vector<std::uint16_t> contexts;
    for (const auto& e : file.index())
        contexts.push_back(e.context);
    // The source names the contexts in the order 0, 3, 39, 15. The index is sorted, and it has one
    // entry per context, so three topics give four entries.
    EXPECT_EQ(contexts, (std::vector<std::uint16_t>{0, 3, 15, 39}));
    auto topic = file.getTopic(39);
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->title, "Buffers");
    ASSERT_EQ(topic->paragraphs.size(), 2u);
    EXPECT_FALSE(topic->paragraphs[0].verbatim);
    // The two indented lines form one verbatim paragraph, with their spaces and the line break
    // between them kept.
    EXPECT_EQ(topic->paragraphs[1].text, "   verbatim  line\n   second    line");
    // The UTF-8 pair C3 A9 in the source has become the single code page 437 byte 82.
    EXPECT_NE(file.getTopic(15)->paragraphs[0].text.find("Caf\x82"), std::string::npos);
    // Context 7 has no topic, and the answer is the topic of context 0.
    EXPECT_EQ(file.getTopic(7)->title, "General help");
    EXPECT_TRUE(reports.seen.empty());
}

TEST(HelpBuild, RefusesBadSourceNamingTheLine)
{
    struct Case {
        const char* source;
        int line;
        const char* says;
    };
    // Line numbers start at 1, and 0 marks an error that belongs to the source as a whole. The
    // euro sign is valid UTF-8 without a place in code page 437, while FF is not UTF-8 at all;
    // both give the same message. 70000 does not fit a 16-bit context.
    const Case cases[] = {
        {".topic 1 A\nx\n.topic 2,1 B\n", 3, "duplicate context 1"},
        {".topic 1 A\nok\nbad \xE2\x82\xAC sign\n", 3, "code page 437"},
        {".topic 1 A\nbad \xFF byte\n", 2, "code page 437"},
        {"stray\n.topic 1 A\n", 1, "before the first topic"},
        {".topic 1 A\n.index 4\n", 2, "unknown directive"},
        {".topic x A\n", 1, "bad help context"},
        {".topic 70000 A\n", 1, "bad help context"},
        {".topic 4\n", 1, "needs a title"},
        {"# only a comment\n", 0, "no topic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        help::CompileError error;
        EXPECT_FALSE(help::compileHelp(c.source, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
}

TEST(HelpBuild, ParagraphCountIsBoundedByItsField)
{
    // One-word paragraphs between blank lines: paragraph k starts on line 2k.
    const auto source = [](std::size_t paragraphs) {
        std::string s = ".topic 1 Many\n";
        for (std::size_t i = 0; i < paragraphs; ++i)
            s += "p\n\n";
        return s;
    };
    help::CompileError error;
    // The largest permitted count must survive the round trip through compiler and reader, not
    // just compile.
    const auto bytes = help::compileHelp(source(help::kMaxParagraphs), error);
    ASSERT_TRUE(bytes) << error.line << ": " << error.message;
    Reports reports;
    THelpFile file(streamOf(*bytes));
    const auto topic = file.getTopic(1);
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->paragraphs.size(), help::kMaxParagraphs);
    EXPECT_TRUE(reports.seen.empty());

    EXPECT_FALSE(help::compileHelp(source(help::kMaxParagraphs + 1), error));
    EXPECT_EQ(error.line, 2 * 65536);
    EXPECT_EQ(error.message, "more than 65535 paragraphs in one topic");
}

// Checks that damaged bytes are refused at both levels: the file turns invalid, and validView
// gives no window for it. Harmless damage would fail here, so callers must pass bytes that break
// the header, the index or one of the topics read.
void expectRefused(const std::vector<std::uint8_t>& bytes)
{
    Reports reports;
    THelpFile file(streamOf(bytes));
    // A topic that is damaged inside is found when it is read.
    for (std::uint16_t ctx : {0, 3, 15})
        file.getTopic(ctx);
    EXPECT_FALSE(file.valid());
    // Exactly one message is expected, although three topics are asked for: later reads of a file
    // already found damaged must stay silent.
    EXPECT_EQ(reports.seen, (std::vector<std::string>{"Help file is damaged !"}));
    Harness h;
    auto* w = h.app->validView(new THelpWindow(&file, 15));
    EXPECT_EQ(w, nullptr);
}

TEST(HelpFileDamage, CutAtEveryOffset)
{
    auto bytes = built();
    // Tries each proper prefix, from no bytes up to one byte short. The complete file is left out,
    // as it is valid.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        expectRefused(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    }
}

TEST(HelpFileDamage, BadHeaderOrIndex)
{
    // Writes the low byte first, as the file format has it: 0x80000000 becomes 00 00 00 80.
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // The offsets rely on the layout of an index entry: context at 0, topic offset at 2, size at
    // 6. Setting the first context to 99 puts it ahead of 3 and breaks the ascending order.
    const Case cases[] = {
        {"bad magic", [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }},
        {"other version", [](std::vector<std::uint8_t>& b) { b[4] = 9; }},
        {"count of 2^31", [put32](std::vector<std::uint8_t>& b) { put32(b, 8, 0x80000000u); }},
        {"index past the end", [put32](std::vector<std::uint8_t>& b) { put32(b, help::kHeaderSize + 2, static_cast<std::uint32_t>(b.size())); }},
        {"size past the end", [put32](std::vector<std::uint8_t>& b) { put32(b, help::kHeaderSize + 6, 0xFFFFFFF0u); }},
        {"offset into the index", [put32](std::vector<std::uint8_t>& b) { put32(b, help::kHeaderSize + 2, 0); }},
        {"contexts out of order", [](std::vector<std::uint8_t>& b) { b[help::kHeaderSize] = 99; }},
        {"paragraph count past its topic", [](std::vector<std::uint8_t>& b) {
             // Four entries, for contexts 0, 3, 15 and 39, lie between the header and the first
             // topic. The title "General help" has 12 bytes after a two-byte length, so the byte
             // changed is at topic + 14, and the count becomes at least 255, more than the topic
             // can hold.
             std::size_t topic = help::kHeaderSize + 4 * help::kIndexEntrySize;   // context 0's topic first
             std::size_t titleLen = b[topic];
             b[topic + 2 + titleLen] = 0xFF;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one kind of damage does not carry over into the next.
        auto bytes = built();
        c.spoil(bytes);
        expectRefused(bytes);
    }
}

// Keeps together what a window test needs. The window points into file and belongs to the
// application in h, so the destructor body destroys it first, while both members still exist. The
// source must compile, as its result is dereferenced unchecked.
struct WindowRun {
    Harness h;
    std::unique_ptr<THelpFile> file;
    THelpWindow* window;
    explicit WindowRun(std::uint16_t context, std::string_view source = kSource)
    {
        help::CompileError error;
        file = std::make_unique<THelpFile>(streamOf(*help::compileHelp(source, error)));
        window = static_cast<THelpWindow*>(h.app->validView(new THelpWindow(file.get(), context)));
    }
    ~WindowRun() { TObject::destroy(window); }
    // Takes a row counted from the window's top and answers the text of the whole screen row
    // there, so a match may include what lies beside the window.
    std::string row(int y) { return h.term.rowText(window->makeGlobal({0, y}).y); }
};

TEST(HelpWindow, OpensAtTheContextWrapsScrollsAndCloses)
{
    WindowRun r(15);
    ASSERT_NE(r.window, nullptr);
    EXPECT_EQ(r.window->size, (TPoint{60, 18}));
    // Filled by a step that runs inside execView and compared by a later one, so it has to live
    // outside both.
    std::vector<std::string> before;
    r.h.term.call([&] {
        EXPECT_NE(r.row(0).find("Help"), std::string::npos);
        EXPECT_NE(r.row(1).find("Device selection"), std::string::npos);
        EXPECT_NE(r.row(3).find("The device list shows every vendor"), std::string::npos);
        before = r.window->viewer()->lines();
        for (const auto& l : before)
            EXPECT_LE(static_cast<int>(l.size()), r.window->viewer()->size.x);
    });
    r.h.term.key(kbDown).call([&] { EXPECT_EQ(r.window->viewer()->delta.y, 1); });
    // Starts the keyboard resize. Two Shift-Right and one Shift-Down take the window from 60 by 18
    // to 62 by 19, and Enter accepts the size.
    r.h.term.call([&] { r.window->putEvent(TEvent::command(cmResize)); })
        .key(kbRight, kbShift)
        .key(kbRight, kbShift)
        .key(kbDown, kbShift)
        .key(kbEnter)
        .call([&] {
            // Wider lines may wrap into fewer rows but not into more, and the text must in fact
            // have been wrapped again. The next key, Esc, closes the window.
            EXPECT_EQ(r.window->size, (TPoint{62, 19}));
            EXPECT_LT(r.window->viewer()->lines().size(), before.size() + 1);
            EXPECT_NE(r.window->viewer()->lines(), before);
        })
        .key(kbEsc);
    EXPECT_EQ(r.h.desk()->execView(r.window), cmCancel);
    // A step left over would mean that the window closed early and that some checks did not run.
    EXPECT_TRUE(r.h.term.scriptDone());
}

TEST(HelpWindow, ContextWithoutTopic)
{
    struct Case {
        std::string_view source;
        std::uint16_t context;
        const char* shows;
    };
    // The first source has a topic 0 to fall back on. The second has none, so the built-in message
    // must appear.
    const Case cases[] = {
        {kSource, 7, "General help"},
        {".topic 5 Only\ntext\n", 7, "No help is available for this context."},
    };
    for (const Case& c : cases) {
        WindowRun r(c.context, c.source);
        ASSERT_NE(r.window, nullptr);
        // Inserted, not executed, since there is no input to play; flush brings the drawing to the
        // terminal that find searches.
        r.h.desk()->insert(r.window);
        r.h.flush();
        EXPECT_NE(r.h.term.find(c.shows).x, -1) << c.shows;
    }
}

TEST(HelpWindow, CloseIconEndsIt)
{
    WindowRun r(3);
    // The click is worked out inside call(), once the window is on the desktop, because makeGlobal
    // depends on where it has been placed. Column 3 of the top row is on the close icon.
    r.h.term.call([&] {
        r.h.term.click(r.window->makeGlobal({3, 0}));
    });
    EXPECT_EQ(r.h.desk()->execView(r.window), cmCancel);
}

} // namespace
} // namespace framework
