// A data file through the File menu of the running program: voskarx-sim in tmux on AM27C256 of
// the sample data loads an Intel Hex file that srec_cat made, saves the buffer as Motorola S,
// and srec_cmp and srec_cat judge what it wrote; the file dialog's text viewer then shows the
// message log and loads nothing.
#include "voskarx_run.h"

#include <cstdlib>
#include <numeric>
#include <random>

namespace {

bool onPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Runs a shell command in folder; true when it exits with 0.
bool succeeds(const std::string& folder, const std::string& command)
{
    return std::system(("cd " + tmuxtest::shellQuote(folder) + " && " + command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string fixedSeedBytes(std::size_t n)
{
    std::mt19937 rng(2025);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

// The byte sum as the device view shows it.
std::string checksumText(const std::string& bytes)
{
    const std::uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0},
                                              [](std::uint32_t s, char c) { return s + static_cast<unsigned char>(c); });
    char text[16];
    std::snprintf(text, sizeof text, "%08Xh", static_cast<unsigned>(sum));
    return text;
}

// The lines of text that each end in CR LF; a line without its CR LF leaves empty.
std::vector<std::string> crLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        if (end == at || text[end - 1] != '\r')
            return {};
        lines.push_back(text.substr(at, end - 1 - at));
    }
    return at == text.size() ? lines : std::vector<std::string>{};
}

constexpr std::size_t kBufferBytes = 0x8000;

class FileTransferInTmux : public e2e::VoskarxRun {
protected:
    void SetUp() override
    {
        if (!onPath("srec_cat") || !onPath("srec_cmp"))
            GTEST_SKIP() << "srec_cat or srec_cmp is missing (Debian package srecord)";
        work.write("in.bin", fixedSeedBytes(kBufferBytes));
        ASSERT_TRUE(succeeds(work.path(), "srec_cat in.bin -binary -o in.hex -intel"));
    }

};

TEST_F(FileTransferInTmux, IntelInMotorolaOutAndTheLogInTheViewer)
{
    const std::string in = work.read("in.bin");
    start();
    ASSERT_TRUE(chooseAm27c256());

    ASSERT_TRUE(keyThen("M-l", "Load a file to buffer"));
    EXPECT_TRUE(s->waitFor("in.hex"));
    s->literal("in.hex");
    ASSERT_TRUE(keyThen("Enter", "Auto Format Detected"));
    EXPECT_NE(rowHolding("Intel Hex").find("(\u2022) Intel Hex"), std::string::npos) << s->dump();
    s->keys({"M-s"});
    s->literal("1000001");
    // The box wraps "Number must be from 0 ( 0h )  to 16777216 ( 1000000h ) .".
    ASSERT_TRUE(keyThen("Enter", "Number must be from 0 ( 0h )  to 16777216 ("));
    EXPECT_NE(s->rowOf("1000000h ) ."), -1);
    const int boxTitle = s->rowOf(" Error ");
    EXPECT_TRUE(boxTitle != -1 && boxTitle < s->rowOf("Number must be from")) << "the Error box";
    ASSERT_TRUE(keyUntilGone("Enter", "Number must be from"));
    EXPECT_NE(s->rowOf("Auto Format Detected"), -1) << "the dialog stays open";
    s->literal("8000");
    ASSERT_TRUE(keyThen("Enter", "Read file complete !"));
    EXPECT_EQ(s->rowOf("Auto Format Detected"), -1);
    const std::string checksum = checksumText(in);
    EXPECT_TRUE(tmuxtest::eventually([&] { return deviceValue("CheckSum :") == checksum; })) << checksum;
    const std::string file = deviceValue("File :");
    EXPECT_TRUE(file.ends_with("in.hex")) << file;

    ASSERT_TRUE(keyThen("M-s", "Save buffer to a file"));
    s->literal("out.s19");
    ASSERT_TRUE(keyThen("Enter", "Output File For"));
    s->keys({"Down", "Down"});
    ASSERT_TRUE(s->waitFor("(\u2022) Motorola S"));
    ASSERT_TRUE(keyThen("Enter", "Write file complete !"));

    EXPECT_TRUE(succeeds(work.path(), "srec_cmp in.hex -intel out.s19 -motorola"));
    ASSERT_TRUE(succeeds(work.path(), "srec_cat out.s19 -motorola -o back.bin -binary"));
    EXPECT_TRUE(work.read("back.bin") == in) << "back.bin differs from in.bin";
    const std::vector<std::string> records = crLfLines(work.read("out.s19"));
    ASSERT_EQ(records.size(), kBufferBytes / 32 + 1) << "every line ends in CR LF";
    EXPECT_EQ(records.back(), "S9030000FC");
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        ASSERT_TRUE(records[i].starts_with("S123") && records[i].size() == 4 + 2 * (2 + 32 + 1)) << i << ": " << records[i];

    const std::string named = deviceValue("File :");
    const std::string log = home.file("msglog.swp");
    ASSERT_TRUE(keyThen("M-l", "Load a file to buffer"));
    s->literal(log);
    ASSERT_TRUE(keyThen("M-v", "VOSKAR-MX Message Log File"));
    const int first = s->rowOf("VOSKAR-MX Message Log File");
    ASSERT_GT(first, 0);
    const std::string title = s->screen()[static_cast<std::size_t>(first - 1)];
    EXPECT_NE(title.find(" " + log + " "), std::string::npos) << title;
    EXPECT_NE(title.find("\u2550"), std::string::npos) << "the window's frame: " << title;
    ASSERT_TRUE(keyUntilGone("Escape", "VOSKAR-MX Message Log File"));
    EXPECT_NE(s->rowOf("Load a file to buffer"), -1) << "back in the file dialog";
    ASSERT_TRUE(keyUntilGone("Escape", "Load a file to buffer"));
    EXPECT_EQ(s->rowOf("Auto Format Detected"), -1);
    EXPECT_EQ(deviceValue("CheckSum :"), checksum);
    EXPECT_EQ(deviceValue("File :"), named);

    s->keys({"M-x"});
    ASSERT_TRUE(exitedWithZero());
    const std::string logged = home.read("msglog.swp");
    EXPECT_NE(logged.find("Reading file : " + work.path() + "in.hex"), std::string::npos);
    EXPECT_EQ(logged.find("Reading file : " + log), std::string::npos) << "the viewer loads nothing";
}

} // namespace
