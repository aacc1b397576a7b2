// The check of a small tree: allowed includes pass, a forbidden one, one in no layer and a
// cycle between sub-folders fail naming file and line.
#include "tools/layers/tree_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// "low" uses nothing, "high" uses low; the sub-folders of high include each other in no cycle.
constexpr const char* kTable = "low  low/ :\nhigh high/ : low\nacyclic high/\n";

class TreeCheck : public ::testing::Test {
protected:
    TreeCheck()
    {
        std::string pattern = (fs::temp_directory_path() / "layers-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no scratch directory");
        root = pattern;
        write("table.txt", kTable);
        write("low/a.h", "#pragma once\n");
        write("low/a.cpp", "#include \"low/a.h\"\n\n#include <vector>\n");
        write("high/b.h", "#pragma once\n#include \"low/a.h\"\n");
        write("high/x/b.cpp", "#include \"high/b.h\"\n#include \"high/y/c.h\"\n");
        write("high/y/c.h", "#include \"low/a.h\"\n");
        write("tests/t.cpp", "#include \"high/b.h\"\n#include \"gtest/gtest.h\"\n"); // in no layer: not checked
        write("low/notes.txt", "#include \"high/b.h\"\n");                          // no source
    }
    ~TreeCheck() override { fs::remove_all(root); }

    void write(const std::string& path, const std::string& text) const
    {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    std::vector<std::string> check() const
    {
        return layers::checkTree(root, layers::parseTable(kTable, "table.txt"));
    }

    fs::path root;
};

using Findings = std::vector<std::string>;

TEST_F(TreeCheck, AllowedIncludesPassAndTheCommandPrintsNothing)
{
    EXPECT_EQ(check(), Findings{});
    std::ostringstream out;
    EXPECT_EQ(layers::runCheck(root, root / "table.txt", out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(TreeCheck, AForbiddenIncludeFailsNamingFileAndLine)
{
    write("low/deep/d.cpp", "// uses high\n#include \"low/a.h\"\n#include \"high/b.h\"\n");
    const std::string finding = "low/deep/d.cpp:3: \"high/b.h\" is in high, which low may not include";
    EXPECT_EQ(check(), Findings{finding});
    std::ostringstream out;
    EXPECT_EQ(layers::runCheck(root, root / "table.txt", out), 1);
    EXPECT_EQ(out.str(), finding + "\n");
}

TEST_F(TreeCheck, EveryFormOfTheDirectiveIsRead)
{
    write("low/forms.h", "#include \"high/b.h\"\n  #  include\t\"high/b.h\"\n#include<vector>\n"
                         "// #include \"high/b.h\"\n#include <high/b.h>\n#\tinclude \"high/b.h\" // why\n");
    const std::string tail = ": \"high/b.h\" is in high, which low may not include";
    EXPECT_EQ(check(), (Findings{"low/forms.h:1" + tail, "low/forms.h:2" + tail, "low/forms.h:6" + tail}));
}

TEST_F(TreeCheck, AnIncludeInNoLayerFails)
{
    write("high/e.cpp", "#include \"e.h\"\n#include \"tests/t.h\"\n");
    EXPECT_EQ(check(), (Findings{"high/e.cpp:1: \"e.h\" is in no layer", "high/e.cpp:2: \"tests/t.h\" is in no layer"}));
}

TEST_F(TreeCheck, ACycleOfSubFoldersIsReportedWithItsIncludes)
{
    write("high/y/c.cpp", "#include \"high/y/c.h\"\n#include \"high/z/d.h\"\n");
    write("high/z/d.h", "#pragma once\n\n#include \"high/x/a.h\"\n");
    write("high/z/e.h", "#include \"high/x/a.h\"\n"); // a second include of the same step
    EXPECT_EQ(check(), Findings{"include cycle high/x -> high/y -> high/z -> high/x:\n"
                                "  high/x/b.cpp:2: includes \"high/y/c.h\"\n"
                                "  high/y/c.cpp:2: includes \"high/z/d.h\"\n"
                                "  high/z/d.h:3: includes \"high/x/a.h\""});
}

TEST_F(TreeCheck, EachTangleOfSubFoldersIsReportedOnceByItsShortestCycle)
{
    write("high/y/c.cpp", "#include \"high/x/a.h\"\n#include \"high/z/d.h\"\n");
    write("high/z/d.h", "#include \"high/y/c.h\"\n");
    write("high/p/p.h", "#include \"high/q/q.h\"\n");
    write("high/q/q.h", "#include \"high/p/p.h\"\n");
    EXPECT_EQ(check(), (Findings{"include cycle high/p -> high/q -> high/p:\n"
                                 "  high/p/p.h:1: includes \"high/q/q.h\"\n"
                                 "  high/q/q.h:1: includes \"high/p/p.h\"",
                                 "include cycle high/x -> high/y -> high/x:\n"
                                 "  high/x/b.cpp:2: includes \"high/y/c.h\"\n"
                                 "  high/y/c.cpp:1: includes \"high/x/a.h\""}));
}

TEST_F(TreeCheck, ATreeWithoutSourcesFails)
{
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(layers::checkTree(empty, layers::parseTable(kTable, "t")),
              Findings{"no source below " + empty.string() + " is in a layer"});
}

TEST_F(TreeCheck, ABadOrMissingTableStopsTheCommand)
{
    write("table.txt", "low low/ : nowhere\n");
    std::ostringstream out;
    EXPECT_EQ(layers::runCheck(root, root / "table.txt", out), 2);
    EXPECT_EQ(out.str(), (root / "table.txt").string() + ":1: unknown layer nowhere\n");
    std::ostringstream missing;
    EXPECT_EQ(layers::runCheck(root, root / "none.txt", missing), 2);
    EXPECT_EQ(missing.str(), (root / "none.txt").string() + ": cannot be read\n");
}

} // namespace
