// The family table, the family-file names, and the factory: a device is built whole beside the
// current group and swapped in only when nothing refused it.
#include "group_fixture.h"

#include "framework/streams/file_bytes.h"
#include "groups/options/current_records.h"
#include "programmer/commands/command_state.h"
#include "programmer/family/version.h"
#include "tests/param_name.h"

#include <cstring>
#include <functional>

namespace {

using namespace probe;

class GroupFactory : public GroupTest {};

TEST_F(GroupFactory, EveryFamilyHasItsCodeAndItsFileUnderALongHome)
{
    const char* const codes[groups::kFamilyCount] = {
        "GA_____", "GAA____", "GAAA___", "GAAB___", "GAABA__", "GAAC___", "GAAD___", "GAAE___", "GAAE1__", "GAAF___",
        "GAB____", "GAC____", "GAD____", "GADA___", "GADB___", "GADC___", "GADD___", "GAE____", "GAF____", "GB_____",
        "GBA____", "GBB____", "GBBA___", "GBC____", "GBD____", "GBE____", "GC_____", "GCA____", "GCB____"};
    const std::string longHome = "/" + std::string(198, 'h') + "/";
    ASSERT_EQ(longHome.size(), 200u);
    buffers::setHomeDir(longHome);
    const groups::FamilyTable families = groups::familyTable();
    ASSERT_EQ(families.size(), groups::kFamilyCount);
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(groups::kFamilyCount); ++i) {
        const auto& row = families[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.index, i);
        EXPECT_STREQ(row.code, codes[i]);
        const std::string path = longHome + codes[i] + ".rez";
        EXPECT_EQ(groups::familyFilePath(row), path);
        services.clear();
        std::unique_ptr<framework::TResourceFile> file;
        EXPECT_EQ(groups::openFamilyResource(i, file), 0);
        EXPECT_FALSE(file);
        EXPECT_EQ(services.boxes(ui::MB_ERROR), std::vector<std::string>{"Cannot not open file : " + path + " !"}) << i;
    }
}

// A family without its class, and indices past the table, are refused before any file is
// opened: the only box is the refusal's, and the group in use stays.
TEST_F(GroupFactory, FamiliesWithoutAClassAreRefusedFirst)
{
    ASSERT_TRUE(build());
    groups::TProgramableDevGroup* before = groups::currentGroup();
    for (std::uint16_t index : {std::uint16_t{5}, std::uint16_t{29}, std::uint16_t{0xFFFF}}) {
        std::filesystem::copy_file(VOSKAR_PROBE_FAMILY, home.file("GAAC___.rez"),
                                   std::filesystem::copy_options::overwrite_existing);
        services.clear();
        EXPECT_FALSE(build(kPlainDevice, index));
        const auto boxes = services.callsOf(Kind::Box);
        ASSERT_EQ(boxes.size(), 1u) << index;
        EXPECT_EQ(boxes[0].text, "Device family " + std::to_string(index) + " is not supported !");
        EXPECT_EQ(boxes[0].a, ui::kBoxError);
        EXPECT_EQ(groups::currentGroup(), before);
    }
    // The real table has no class yet for family 5.
    programmer::currentDevRecord().familyIndex = 5;
    services.clear();
    EXPECT_FALSE(groups::createDeviceGroup());
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"Device family 5 is not supported !"});
}

TEST_F(GroupFactory, AGoodFamilyFileGivesTheCurrentGroup)
{
    ASSERT_TRUE(build());
    ASSERT_NE(groups::currentGroup(), nullptr);
    EXPECT_EQ(group().kernel(), programmer::currentKernel());
    EXPECT_EQ(ProbeGroup::events, (std::vector<std::string>{"bind 1", "install 1"}));
    const auto kinds = services.kinds();
    ASSERT_EQ(kinds, (std::vector<Kind>{Kind::OpenRunViewer, Kind::Log}));
    EXPECT_EQ(services.calls()[1].text, "PROBE P28");
    EXPECT_EQ(services.calls()[1].a, static_cast<std::uint32_t>(LogKind::Step));
    EXPECT_EQ(groups::currentOptionBlock(), &group().kernel()->header().options);
    EXPECT_EQ(groups::currentConfigRecord(), &*group().kernel()->configBlock());
    EXPECT_EQ(programmer::currentConfigImage(), programmer::builtinConfigImage(0));
}

TEST_F(GroupFactory, TheSameFamilyAgainIsBuiltFreshAfterTheOldOneIsReleased)
{
    ASSERT_TRUE(build());
    const programmer::OptionBlockT defaults = *groups::currentOptionBlock();
    groups::currentOptionBlock()->options.checkValues ^= 0x6;
    ASSERT_TRUE(build());
    EXPECT_EQ(ProbeGroup::events,
              (std::vector<std::string>{"bind 1", "install 1", "bind 2", "release 1", "install 2"}));
    EXPECT_EQ(group().number(), 2);
    EXPECT_EQ(*groups::currentOptionBlock(), defaults);
}

// The old group as the refusal must leave it.
struct Snapshot {
    groups::TProgramableDevGroup* group;
    programmer::TKernel* kernel;
    const programmer::FunctionView* functions;
    std::array<std::uint16_t, groups::kStdFunctionCount> ids;
    std::array<std::int32_t*, groups::kVerifyVccCells> cells;
    std::vector<programmer::CFunction> cFunctions;
    programmer::OptionBlockT* block;
    programmer::OptionBlockT options;
    int image;
    const std::uint8_t* commandImage;
    std::int32_t bufferSize;

    static Snapshot take()
    {
        const groups::GroupBindings& b = groups::currentBindings();
        return {groups::currentGroup(),
                programmer::currentKernel(),
                programmer::detail::commandState().functions,
                b.functionIds,
                b.verifyVccCells,
                b.cFunctionTable,
                groups::currentOptionBlock(),
                *groups::currentOptionBlock(),
                groups::currentConfigImage(),
                programmer::currentConfigImage(),
                groups::deviceBuffer().size()};
    }
    bool operator==(const Snapshot&) const = default;
};

struct RefusalCase {
    const char* name;
    std::function<void(const testsim::TempHome&)> makeFile; // writes "variant.rez", or not
    std::uint16_t codeId;
    std::uint16_t options;
    const char* text; // "%s" is the home directory
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::function<void(const testsim::TempHome&)> withVersion(std::uint16_t version)
{
    return [version](const testsim::TempHome& home) {
        editProbe(home, [version](framework::TResourceFile& f) { ASSERT_TRUE(f.put(programmer::TVersion(version), "Version")); });
    };
}

std::function<void(const testsim::TempHome&)> without(const char* key)
{
    return [key](const testsim::TempHome& home) {
        editProbe(home, [key](framework::TResourceFile& f) { ASSERT_TRUE(f.remove(key)); });
    };
}

void unchanged(const testsim::TempHome& home)
{
    editProbe(home, [](framework::TResourceFile&) {});
}

class GroupFactoryRefusal : public GroupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GroupFactoryRefusal, ShowsItsBoxAndKeepsTheOldGroupWhole)
{
    const RefusalCase& c = GetParam();
    ASSERT_TRUE(build());
    c.makeFile(home);
    table[1] = {1, "variant", "ProbeGroup", makeProbe};
    const Snapshot before = Snapshot::take();
    services.clear();
    sim.clearTrace();
    EXPECT_FALSE(build(c.codeId, 1));
    const auto boxes = services.callsOf(Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    std::string text = c.text;
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, home.path());
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].a, c.options);
    EXPECT_EQ(services.calls().size(), 1u);
    EXPECT_TRUE(Snapshot::take() == before);
    EXPECT_TRUE(packets().empty());
    EXPECT_EQ(group().number(), 1);
    EXPECT_EQ(std::count(ProbeGroup::events.begin(), ProbeGroup::events.end(), "release 1"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GroupFactoryRefusal,
    ::testing::Values(
        RefusalCase{"NoFile", [](const testsim::TempHome&) {}, kPlainDevice, ui::MB_ERROR,
                    "Cannot not open file : %svariant.rez !"},
        RefusalCase{"NotAResourceFile", [](const testsim::TempHome& h) { h.write("variant.rez", "family\n"); },
                    kPlainDevice, ui::kBoxError, "Data file version unmatched !"},
        RefusalCase{"Version0105", withVersion(0x0105), kPlainDevice, ui::kBoxError, "Data file version unmatched !"},
        RefusalCase{"Version0107", withVersion(0x0107), kPlainDevice, ui::kBoxError, "Data file version unmatched !"},
        RefusalCase{"NoVersion", without("Version"), kPlainDevice, ui::kBoxError, "Data file version unmatched !"},
        RefusalCase{"NoKernel", without("Kernel"), kPlainDevice, ui::kBoxError,
                    "Device code object Kernel not found in variant.rez !"},
        RefusalCase{"NoDefineName", without("DefineName"), kPlainDevice, ui::kBoxError,
                    "Device code object DefineName not found in variant.rez !"},
        RefusalCase{"DamagedVarName",
                    [](const testsim::TempHome& h) {
                        editProbe(h, [](framework::TResourceFile& f) {
                            auto bytes = f.objectBytes("VarName");
                            std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 4);
                            cut.push_back(']');
                            ASSERT_TRUE(f.putRaw("VarName", cut));
                        });
                    },
                    kPlainDevice, ui::kBoxError, "Device data error in variant.rez : resource \"VarName\", offset 1143: unexpected end of data (5 bytes "
                    "wanted, 3 left) !"},
        RefusalCase{"FunctionDoesNotCompile", unchanged, kUncompilable, ui::kBoxError,
                    "Device data error in variant.rez : W9, byte 0, end if without if !"},
        RefusalCase{"MissingMObject", unchanged, kMissingFamilyCode, ui::kBoxError,
                    "Device code object M63 not found in variant.rez !"}),
    testnames::printed);

} // namespace
