#include "framework/streams/opstream.h"
#include "framework/streams/resource_file.h"
#include "programmer/family/code_key.h"
#include "programmer/family/defined_name.h"
#include "programmer/devcode/registration.h"
#include "programmer/family/registration.h"
#include "programmer/family/var_name.h"
#include "programmer/family/version.h"
#include "tests/programmer/fixtures/family_listing.h"
#include "tools/rez/family_writer.h"

#include <gtest/gtest.h>

using framework::TResourceFile;
using programmer::TDN;
using programmer::TDNCol;
using programmer::TVarName;
using namespace listingtest;

namespace {

std::vector<std::uint8_t> written(const framework::TStreamable& obj)
{
    framework::opstream os;
    os.writeObject(&obj);
    EXPECT_TRUE(os.ok()) << os.error();
    return os.bytes();
}

class FamilyObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmer::registerDevCodeClasses();
        programmer::registerVersionClass();
    }

    static std::unique_ptr<TResourceFile> fileWith(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& objects)
    {
        TResourceFile built;
        for (const auto& [key, b] : objects)
            EXPECT_TRUE(built.putRaw(key, b));
        std::string error;
        auto file = TResourceFile::fromBytes(built.image(), error);
        EXPECT_NE(file, nullptr) << error;
        return file;
    }
};

TEST_F(FamilyObjects, CodeKeys)
{
    struct Case { int type; std::int16_t id; const char* key; };
    const Case cases[] = {
        {0, 0, "D0"}, {0, 26, "D1a"}, {1, 0x1a, "M1a"}, {4, 0x7fff, "W7fff"},
        {0, static_cast<std::int16_t>(0x8000), "Dffff8000"}, {0, -1, "Dffffffff"}, {7, 1, "X1"},
        {2, 5, "P5"}, {3, 5, "F5"}, {5, 5, "N5"}, {6, 5, "A5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programmer::makeCodeKey(c.type, c.id), c.key) << c.key;
    EXPECT_EQ(programmer::makeCodeKey(8, 1), std::nullopt);
    EXPECT_EQ(programmer::makeCodeKey(-1, 1), std::nullopt);
}

TEST_F(FamilyObjects, ListedBytes)
{
    EXPECT_EQ(written(TVarName()), record("TVarName", bytes({0, 0})));
    EXPECT_EQ(written(TVarName({"VCC", "VPP"})), record("TVarName", cat({bytes({2, 0}), str("VCC"), str("VPP")})));
    EXPECT_EQ(written(TDN("_VAR_VCC", 5)), record("TDN", cat({str("_VAR_VCC"), bytes({5, 0})})));
    EXPECT_EQ(written(programmer::TVersion(0x0106)), record("TVersion", bytes({0x06, 0x01})));
}

TEST_F(FamilyObjects, DictionaryIsExactAndCaseSensitive)
{
    TDNCol dictionary;
    dictionary.insertOwned(std::make_unique<TDN>("_VAR_VCC", 1));
    dictionary.insertOwned(std::make_unique<TDN>("_VAR_Vcc", 2));
    EXPECT_EQ(dictionary.count(), 2);
    EXPECT_EQ(dictionary.lookup("_VAR_VCC"), 1);
    EXPECT_EQ(dictionary.lookup("_VAR_Vcc"), 2);
    EXPECT_EQ(dictionary.lookup("_VAR_VPP"), std::nullopt);
}

TEST_F(FamilyObjects, DictionaryStoredOutOfOrderFindsEveryName)
{
    const auto tdn = [](const std::string& name, int value) {
        return record("TDN", cat({str(name), bytes({value, 0})}));
    };
    const auto dict = record("TDNCol", cat({bytes({3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}), tdn("_VAR_Z", 1),
                                                  tdn("_BUF_A", 2), tdn("_FUN_M", 3), bytes({0, 0, 0, 0})}));
    auto file = fileWith({{"DefineName", dict}});
    auto obj = file->get("DefineName");
    auto* dictionary = dynamic_cast<TDNCol*>(obj.get());
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->lookup("_VAR_Z"), 1);
    EXPECT_EQ(dictionary->lookup("_BUF_A"), 2);
    EXPECT_EQ(dictionary->lookup("_FUN_M"), 3);
    EXPECT_EQ(dictionary->lookup("_CFUN_Q"), std::nullopt);
}

TEST_F(FamilyObjects, VersionCheck)
{
    struct Case { const char* name; std::vector<std::uint8_t> version; bool accepted; };
    const Case cases[] = {
        {"0x0105", record("TVersion", bytes({0x05, 0x01})), false},
        {"0x0107", record("TVersion", bytes({0x07, 0x01})), false},
        {"0x0106", record("TVersion", bytes({0x06, 0x01})), true},
        {"0x8106", record("TVersion", bytes({0x06, 0x81})), false},
        {"another class", record("TVarName", bytes({0, 0})), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programmer::familyVersionMatches(*fileWith({{"Version", c.version}})), c.accepted) << c.name;
    EXPECT_FALSE(programmer::familyVersionMatches(*fileWith({{"VarName", record("TVarName", bytes({0, 0}))}})));
    EXPECT_EQ(programmer::versionText(programmer::kDataVersion), "2.62");
    EXPECT_EQ(programmer::versionText(0x0105), "2.61");
}

TEST_F(FamilyObjects, NameLimitsFailOnlyTheirObject)
{
    const auto varName = [](std::size_t n) {
        return record("TVarName", cat({bytes({1, 0}), str(std::string(n, 'V'))}));
    };
    const auto dict = [](std::size_t n) {
        return record("TDNCol", cat({bytes({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}),
                                           record("TDN", cat({str(std::string(n, 'N')), bytes({7, 0})})),
                                           bytes({0, 0, 0, 0})}));
    };
    struct Case { const char* name; std::vector<std::uint8_t> object; bool reads; };
    const Case cases[] = {
        {"14-character variable name", varName(14), true},
        {"15-character variable name", varName(15), false},
        {"49-character defined name", dict(49), true},
        {"50-character defined name", dict(50), false},
    };
    for (const Case& c : cases) {
        auto file = fileWith({{"A", c.object}, {"Version", record("TVersion", bytes({0x06, 0x01}))}});
        std::string error;
        EXPECT_EQ(file->get("A", &error) != nullptr, c.reads) << c.name;
        if (!c.reads) {
            EXPECT_NE(error.find("more than"), std::string::npos) << error;
        }
        EXPECT_TRUE(programmer::familyVersionMatches(*file)) << c.name;
    }
}

TEST_F(FamilyObjects, WriterRefusesA15CharacterVariableName)
{
    tools::FamilyWriter writer;
    std::string error;
    EXPECT_TRUE(writer.addVarName(std::string(14, 'V'), error));
    EXPECT_FALSE(writer.addVarName(std::string(15, 'V'), error));
    EXPECT_NE(error.find("15 characters"), std::string::npos) << error;

    TResourceFile file;
    EXPECT_FALSE(file.put(TVarName({std::string(15, 'V')}), "VarName", &error));
    EXPECT_FALSE(file.has("VarName"));
}

TEST_F(FamilyObjects, VariableNamesAreBounded)
{
    const TVarName names({"VCC", "VPP"});
    EXPECT_EQ(names.name(1), "VPP");
    EXPECT_EQ(names.name(2), "");
    EXPECT_EQ(names.name(-1), "");
}

TEST_F(FamilyObjects, VariableNameCountMustFitTheData)
{
    for (const auto& count : {bytes({0xFF, 0xFF}), bytes({0x10, 0x00})}) {
        auto file = fileWith({{"VarName", record("TVarName", cat({count, str("VCC")}))}});
        std::string error;
        EXPECT_EQ(file->get("VarName", &error), nullptr);
        EXPECT_NE(error.find("variable name count"), std::string::npos) << error;
    }
}

} // namespace
