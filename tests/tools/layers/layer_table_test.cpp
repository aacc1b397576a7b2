// The table of layers: its lines, the layer that holds a path, and the project's own table
// allowing what the layering allows.
#include "tools/layers/layer_table.h"

#include "tests/param_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using layers::Layer;
using layers::Table;

TEST(LayerTable, ReadsLayersAndAcyclicFolders)
{
    const Table t = layers::parseTable("# comment\n\nlow  low/ one.cpp :\nhigh high/ : low  # why\nacyclic high/\n", "t");
    ASSERT_EQ(t.layers.size(), 2u);
    EXPECT_EQ(t.layers[0].name, "low");
    EXPECT_EQ(t.layers[0].paths, (std::vector<std::string>{"low/", "one.cpp"}));
    EXPECT_TRUE(t.layers[0].uses.empty());
    EXPECT_EQ(t.layers[1].name, "high");
    EXPECT_EQ(t.layers[1].uses, (std::vector<std::string>{"low"}));
    EXPECT_EQ(t.acyclic, (std::vector<std::string>{"high/"}));
}

struct BadTable {
    const char* name;
    const char* text;
    const char* error;
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreRefusedNamingTheLine)
{
    try {
        layers::parseTable(GetParam().text, "t.txt");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadTables,
    ::testing::Values(
        BadTable{"NoColon", "a a/ :\nb b/\n", "t.txt:2: expected \"LAYER PATH... : LAYER...\" or \"acyclic FOLDER/\""},
        BadTable{"AcyclicFile", "acyclic a.cpp\n", "t.txt:1: expected \"LAYER PATH... : LAYER...\" or \"acyclic FOLDER/\""},
        BadTable{"NoPath", "a a/ :\n\nb : a\n", "t.txt:3: a layer needs a name and at least one folder or file"},
        BadTable{"NameTwice", "a a/ :\na b/ :\n", "t.txt:2: layer a is named twice"},
        BadTable{"PathTwice", "a a/ :\nb b/ a/ :\n", "t.txt:2: a/ is in two layers"},
        BadTable{"UnknownUse", "a a/ :\nb b/ : a c\n", "t.txt:2: unknown layer c"}),
    [](const auto& row) { return std::string(row.param.name); });

struct Holder {
    const char* path;
    const char* layer; // "" for none
};

void PrintTo(const Holder& h, std::ostream* out) { *out << h.path; }

class LayerOf : public ::testing::TestWithParam<Holder> {};

TEST_P(LayerOf, IsTheLongestEntryThatHoldsThePath)
{
    const Table t = layers::parseTable("f f/ :\nfs f/s/ :\nmain f/m/main.cpp :\n", "t");
    const Layer* l = layers::layerOf(t, GetParam().path);
    EXPECT_EQ(l ? l->name : "", GetParam().layer);
}

INSTANTIATE_TEST_SUITE_P(Paths, LayerOf,
                         ::testing::Values(Holder{"f/a.h", "f"}, Holder{"f/s/a.h", "fs"}, Holder{"f/s/t/a.h", "fs"},
                                           Holder{"f/m/main.cpp", "main"}, Holder{"f/m/other.cpp", "f"},
                                           Holder{"fx/a.h", ""}, Holder{"f", ""}, Holder{"a.h", ""}),
                         testnames::printed);

struct Use {
    const char* from;
    const char* header;
    bool allowed;
};

void PrintTo(const Use& u, std::ostream* out) { *out << u.from << " " << u.header; }

class ProjectTable : public ::testing::TestWithParam<Use> {
protected:
    static Table read()
    {
        std::ifstream in(VOSKAR_LAYER_TABLE);
        std::ostringstream text;
        text << in.rdbuf();
        return layers::parseTable(text.str(), VOSKAR_LAYER_TABLE);
    }
};

TEST_P(ProjectTable, AllowsWhatTheLayeringAllows)
{
    const Table t = read();
    const Layer* from = layers::layerOf(t, GetParam().from);
    const Layer* to = layers::layerOf(t, GetParam().header);
    ASSERT_TRUE(from && to);
    EXPECT_EQ(layers::mayInclude(*from, *to), GetParam().allowed) << from->name << " -> " << to->name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Uses, ProjectTable, ::testing::Values(
    Use{"platform/port/p.cpp", "platform/p.h", true}, Use{"platform/p.cpp", "wire/w.h", false},
    Use{"wire/w.h", "platform/p.h", false},
    Use{"framework/streams/s.cpp", "framework/streams/t.h", true},
    Use{"framework/streams/s.cpp", "framework/views/v.h", false},
    Use{"framework/streams/s.cpp", "platform/p.h", true}, // the one way to replace a file
    Use{"framework/views/v.cpp", "platform/p.h", true}, Use{"framework/views/v.cpp", "framework/streams/s.h", true},
    Use{"framework/views/v.cpp", "services/s.h", false},
    Use{"services/s.cpp", "platform/p.h", true}, Use{"services/s.cpp", "framework/views/v.h", false},
    Use{"services/s.cpp", "services/testing/r.h", false}, Use{"services/testing/r.cpp", "services/s.h", true},
    Use{"simulator/s.cpp", "wire/w.h", true}, Use{"simulator/s.cpp", "programmer/link/l.h", false},
    Use{"buffers/b.cpp", "services/s.h", true}, Use{"buffers/b.cpp", "framework/streams/s.h", true},
    Use{"buffers/b.cpp", "framework/views/v.h", false}, Use{"buffers/b.cpp", "programmer/link/l.h", false},
    Use{"programmer/link/l.cpp", "wire/w.h", true}, Use{"programmer/kernel/k.cpp", "buffers/b.h", true},
    Use{"programmer/kernel/k.cpp", "framework/views/v.h", false},
    Use{"programmer/kernel/k.cpp", "simulator/s.h", false}, Use{"programmer/kernel/k.cpp", "groups/g.h", false},
    Use{"groups/g.cpp", "programmer/kernel/k.h", true}, Use{"groups/g.cpp", "framework/views/v.h", false},
    Use{"groups/g.cpp", "ui/u.h", false},
    Use{"ui/u.cpp", "groups/g.h", true}, Use{"ui/u.cpp", "framework/views/v.h", true},
    Use{"ui/u.cpp", "simulator/s.h", false}, Use{"ui/main/voskarx_main.cpp", "simulator/s.h", false},
    Use{"ui/main/voskarx_sim_main.cpp", "simulator/s.h", true}, Use{"ui/main/voskarx_sim_main.cpp", "ui/u.h", true},
    Use{"tester/t.cpp", "programmer/kernel/k.h", true}, Use{"tester/t.cpp", "simulator/s.h", false},
    Use{"tools/rez/r.cpp", "framework/views/v.h", true}, Use{"tools/rez/r.cpp", "ui/u.h", false},
    Use{"tools/rez/r.cpp", "simulator/s.h", false}, Use{"tools/vxsim/v.cpp", "simulator/s.h", true}),
    testnames::printed);
// clang-format on

} // namespace
