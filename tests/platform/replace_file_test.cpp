/*
 * Checks that platform::replaceFile leaves the target with its old content or the new one in full,
 * keeps the mode of an existing file and leaves no temporary file behind. The fixture gives each
 * test a directory of its own, and the tests list its names after a call to find leftovers.
 * Failures come from the file system itself or from platform::injectReplaceFault, which is cleared
 * after each use and again when the fixture is destroyed. The last test lets two threads replace
 * one target while the main thread reads it.
 */
#include "platform/replace_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ReplaceFault;

// Larger than the function's write buffer, so the content goes out in several writes.
const std::string kOld(100000, 'o');
// Differs from kOld in length as well as in content, so a partly written file equals neither.
const std::string kNew(200000, 'n');

class ReplaceFile : public ::testing::Test {
protected:
    // umask() is process-wide and returns the previous mask, which the destructor puts back. Under
    // 077 a plainly created file could have at most 0600 of the expected 0644, so that mode has to
    // be set on purpose.
    ReplaceFile() : mask_(::umask(077)) // a new target gets 0644 whatever the umask
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() /
              ("replace-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReplaceFile() override
    {
        // An assertion can end a test before it clears its fault, which would then reach the next
        // test.
        platform::injectReplaceFault({});
        ::umask(mask_);
        // The directory may still be read-only here, and removing its entries needs write
        // permission on it.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text, fs::perms mode) const
    {
        // The temporary stream is destroyed at the end of this statement, so the text is written
        // out and the file closed before its mode changes.
        std::ofstream(path(name), std::ios::binary) << text;
        fs::permissions(path(name), mode);
    }
    std::string read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string. In the test with two writers a
        // target missing for a moment therefore counts as torn.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::perms mode(const std::string& name) const { return fs::status(path(name)).permissions(); }
    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir))
            out.insert(entry.path().filename().string());
        return out;
    }

    fs::path dir;

private:
    mode_t mask_;
};

// Answers with the state of the stream after the write, so a write that fails beneath it gives
// false.
bool putNew(std::ostream& out) { return static_cast<bool>(out << kNew); }

constexpr auto k644 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
constexpr auto k600 = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(ReplaceFile, OldOrNewInFullTheModeKeptNoTemporaryLeft)
{
    struct Case {
        const char* what;
        bool present;            // the target holds kOld with mode 0600 before
        bool readOnlyDirectory;
        ReplaceFault fault;
        platform::ContentWriter writer;
        bool replaced;
        const char* reason;      // the end of why on failure
    };
    const Case cases[] = {
        {"target missing", false, false, {}, putNew, true, ""},
        {"present with mode 0600", true, false, {}, putNew, true, ""},
        // Root writes into a read-only directory all the same, so the refusal is injected too.
        {"read-only directory", true, true, {ReplaceFault::Step::create, EACCES, 0}, putNew, false,
         "\": Permission denied"},
        {"disk full in the middle", true, false, {ReplaceFault::Step::write, ENOSPC, 150000}, putNew, false,
         "\": No space left on device"},
        {"disk full at once", false, false, {ReplaceFault::Step::write, ENOSPC, 0}, putNew, false,
         "\": No space left on device"},
        {"sync fails", true, false, {ReplaceFault::Step::sync, EIO, 0}, putNew, false, "\": Input/output error"},
        {"writer gives up", true, false, {}, [](std::ostream& out) { return !(out << "partial"); }, false,
         "\": writing stopped short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a target, whatever the one before left; remove_all accepts a
        // missing path.
        fs::remove_all(dir / "t");
        if (c.present)
            write("t", kOld, k600);
        // Read and execute let the directory be listed and entered, but no file can be created in
        // it.
        if (c.readOnlyDirectory)
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        platform::injectReplaceFault(c.fault);
        std::string why;
        EXPECT_EQ(platform::replaceFile(path("t"), c.writer, why), c.replaced);
        // The fault and the directory's mode are undone before the checks, so a failed check
        // cannot spoil the next case.
        platform::injectReplaceFault({});
        fs::permissions(dir, fs::perms::owner_all);

        // A failed call on a missing target must leave the directory empty, and in the other cases
        // "t" is the only name allowed. Any further name would be a leftover temporary file.
        EXPECT_EQ(names(), c.present || c.replaced ? std::set<std::string>{"t"} : std::set<std::string>{});
        if (c.replaced) {
            EXPECT_EQ(read("t"), kNew);
            EXPECT_EQ(mode("t"), c.present ? k600 : k644);
            EXPECT_EQ(why, "");
        } else {
            if (c.present) {
                EXPECT_EQ(read("t"), kOld);
                EXPECT_EQ(mode("t"), k600);
            }
            // Only the quoted path and the ending are fixed, because the words before the path
            // differ with the step that failed.
            EXPECT_NE(why.find("\"" + path("t") + "\""), std::string::npos) << why;
            EXPECT_TRUE(why.ends_with(c.reason)) << why;
        }
    }
}

TEST_F(ReplaceFile, FailuresTheFileSystemGivesNameTheFileAndTheReason)
{
    struct Case { const char* what; const char* target; const char* expect; };
    const Case cases[] = {
        {"directory is a file", "file/t",
         "cannot create a temporary file beside \"DIR/file/t\": Not a directory"},
        {"no such directory", "none/t", "cannot create a temporary file beside \"DIR/none/t\": No such file or directory"},
        {"target is a directory", "sub", "cannot write \"DIR/sub\": Is a directory"},
    };
    // This file serves twice: as a path component that is not a directory, and as a neighbour that
    // must stay unchanged.
    write("file", kOld, k600);
    fs::create_directory(dir / "sub");
    // Makes "sub" a directory with content, whose survival shows that the refused call removed
    // nothing.
    fs::create_directory(dir / "sub" / "inside");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(platform::replaceFile(path(c.target), putNew, why));
        std::string expect = c.expect;
        // DIR stands for the test's directory, known only at run time. Each expected text must
        // contain it, since replace() throws when find() gives npos.
        expect.replace(expect.find("DIR"), 3, dir.string());
        EXPECT_EQ(why, expect);
        EXPECT_EQ(names(), (std::set<std::string>{"file", "sub"}));
        EXPECT_EQ(read("file"), kOld);
        EXPECT_TRUE(fs::is_directory(dir / "sub" / "inside"));
    }
}

TEST_F(ReplaceFile, BytesGoOutAsTheyAre)
{
    // The length is needed because the first byte is a NUL, at which a plain C string would end.
    // The CR and LF would show any newline translation.
    const std::string bytes("\0\r\n\xFF", 4);
    std::string why;
    ASSERT_TRUE(platform::replaceFile(path("t"), std::as_bytes(std::span(bytes)), why)) << why;
    EXPECT_EQ(read("t"), bytes);
    // An empty span is valid content: it replaces the four bytes with an empty file and is not
    // refused.
    ASSERT_TRUE(platform::replaceFile(path("t"), std::span<const std::byte>(), why)) << why;
    EXPECT_EQ(read("t"), "");
}

// Two writers replace one target over and over while a reader watches it: every reading and
// the end state is one whole content, and the mode and the directory stay as they were.
TEST_F(ReplaceFile, TwoWritersAtOnce)
{
    const std::string contents[] = {std::string(150000, 'a'), std::string(90000, 'b')};
    write("t", kOld, k600);
    std::atomic<int> running{2};
    // Each thread adds only to its own list and the lists are read after join(), so no lock is
    // needed.
    std::vector<std::string> failures[2];
    auto writer = [&](int n) {
        for (int i = 0; i < 40; ++i) {
            std::string why;
            if (!platform::replaceFile(path("t"), std::as_bytes(std::span(contents[n])), why))
                failures[n].push_back(why);
        }
        // Comes last in the writer, so the reader goes on watching until both threads have made
        // all their calls.
        --running;
    };
    std::thread a(writer, 0), b(writer, 1);
    int torn = 0;
    while (running > 0) {
        const std::string seen = read("t");
        // Adds 1 for a reading that is none of the three whole contents.
        torn += seen != kOld && seen != contents[0] && seen != contents[1];
    }
    a.join();
    b.join();
    EXPECT_EQ(torn, 0);
    // Comparing with an empty list, and not just testing for emptiness, makes a failing run print
    // the reasons.
    EXPECT_EQ(failures[0], std::vector<std::string>{});
    EXPECT_EQ(failures[1], std::vector<std::string>{});
    const std::string last = read("t");
    EXPECT_TRUE(last == contents[0] || last == contents[1]);
    EXPECT_EQ(mode("t"), k600);
    EXPECT_EQ(names(), std::set<std::string>{"t"});
}

} // namespace
