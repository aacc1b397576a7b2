// Binding the kernel names of "DefineName": a missing name, or one whose value lies outside the
// table its prefix names, is unbound after its box; a missing required one refuses the device.
#include "group_fixture.h"

#include "programmer/interpreter/run_function.h"
#include "groups/options/current_records.h"
#include "programmer/devcode/var.h"
#include "programmer/records/kernel_status.h"

namespace {

using namespace probe;

class DefinedNames : public GroupTest {};

std::string missingText(const std::string& name) { return "The internal defined name '" + name + "' doesn't exist !"; }

TEST_F(DefinedNames, AMissingFunctionStaysUnboundAndFailsWithStatus4)
{
    ProbeGroup::names.functions.push_back(groups::FUN_ERASE);
    ASSERT_TRUE(build());
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{missingText("_FUN_ERASE")});
    EXPECT_EQ(groups::stdFunctionId(groups::FUN_ERASE), groups::kUnboundFunction);
    EXPECT_FALSE(group().hasFunction(groups::stdFunctionId(groups::FUN_ERASE)));
    EXPECT_EQ(programmer::runFunction(groups::stdFunctionId(groups::FUN_ERASE)), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_NO_FUNCTION);
    EXPECT_EQ(groups::stdFunctionId(groups::FUN_POWERON), 0);
    EXPECT_TRUE(group().hasFunction(groups::stdFunctionId(groups::FUN_POWERON)));
}

TEST_F(DefinedNames, AnEmptyDictionaryLeavesEveryNameUnbound)
{
    editProbe(home, [](framework::TResourceFile& f) { ASSERT_TRUE(f.put(programmer::TDNCol(), "DefineName")); });
    table[0].code = "variant";
    ProbeGroup::names.requiredBuffers.clear();
    ProbeGroup::names.requiredVariables.clear();
    ProbeGroup::names.cFunctions.clear();
    ASSERT_TRUE(build());
    EXPECT_EQ(services.boxes(ui::kBoxError),
              (std::vector<std::string>{missingText("_FUN_POWERON"), missingText("_FUN_POWEROFF"),
                                        missingText("_FUN_PostOption"), missingText("_FUN_PreConfig"),
                                        missingText("_FUN_PostConfig"), missingText("_FUN_PASS")}));
    EXPECT_EQ(groups::currentBindings().functionIds, groups::GroupBindings::unbound());
}

TEST_F(DefinedNames, AFunctionPastTheCountIsMissing)
{
    ProbeGroup::names.operation = "_FUN_FAR";
    ASSERT_TRUE(build());
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{missingText("_FUN_FAR")});
    EXPECT_FALSE(group().hasFunction(8));
    EXPECT_FALSE(group().hasFunction(-1));
}

enum class Table { Buffer, Variable };

struct NameCase {
    const char* name;
    Table table;
    bool required;
    int boundTo; // kernel index, or -1: null
    bool refused;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name << (c.required ? " required" : " optional"); }

class DefinedNamesOfTables : public GroupTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DefinedNamesOfTables, BindOnlyInsideTheirTable)
{
    const NameCase& c = GetParam();
    Names& names = ProbeGroup::names;
    names.requiredBuffers.clear();
    names.requiredVariables.clear();
    auto& list = c.table == Table::Buffer ? (c.required ? names.requiredBuffers : names.optionalBuffers)
                                          : (c.required ? names.requiredVariables : names.optionalVariables);
    list.push_back(c.name);
    const bool built = build();
    EXPECT_EQ(built, !c.refused);
    const bool boxed = c.required && c.boundTo < 0;
    EXPECT_EQ(services.boxes(ui::kBoxError), boxed ? std::vector<std::string>{missingText(c.name)} : std::vector<std::string>{});
    if (!built) {
        EXPECT_EQ(groups::currentGroup(), nullptr);
        EXPECT_EQ(programmer::currentKernel(), nullptr);
        return;
    }
    programmer::TKernel& kernel = *group().kernel();
    if (c.table == Table::Buffer)
        EXPECT_EQ(group().buffers().at(c.name), c.boundTo < 0 ? nullptr : kernel.buffer(c.boundTo));
    else
        EXPECT_EQ(group().variables().at(c.name), c.boundTo < 0 ? nullptr : &kernel.variable(c.boundTo)->value);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DefinedNamesOfTables,
    ::testing::Values(NameCase{"_BUF_DATA", Table::Buffer, true, 1, false},
                      NameCase{"_BUF_FAR", Table::Buffer, false, -1, false},
                      NameCase{"_BUF_FAR", Table::Buffer, true, -1, true},
                      NameCase{"_BUF_ABSENT", Table::Buffer, true, -1, true},
                      NameCase{"_BUF_ABSENT", Table::Buffer, false, -1, false},
                      NameCase{"_VAR_VCC", Table::Variable, true, 0, false},
                      NameCase{"_VAR_SPARE", Table::Variable, false, -1, false},
                      NameCase{"_VAR_SPARE", Table::Variable, true, -1, true}),
    [](const auto& p) {
        return std::string(p.param.name + 1) + (p.param.table == Table::Buffer ? "_buffer" : "_variable") +
               (p.param.required ? "_required" : "_optional");
    });

TEST_F(DefinedNames, TheCFunctionTableHasTheHeadersCountWithEachEntryAtItsIndex)
{
    ProbeGroup::names.cFunctions.push_back("_CFUN_FAR");
    ASSERT_TRUE(build());
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{missingText("_CFUN_FAR")});
    const auto& entries = groups::currentBindings().cFunctionTable;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], &postOptionFunction);
    EXPECT_EQ(entries[1], &preConfigFunction);
    EXPECT_EQ(entries[2], &postConfigFunction);
    EXPECT_EQ(entries[3], nullptr);
    const auto span = group().kernel()->cFunctions();
    EXPECT_EQ(span.data(), entries.data());
    EXPECT_EQ(span.size(), entries.size());
    // Kernel function 5 calls entry 1.
    services.clear();
    EXPECT_EQ(programmer::runFunction(5), 1);
    EXPECT_EQ(services.logLines(LogKind::Detail), std::vector<std::string>{"PreConfig"});
}

TEST_F(DefinedNames, AFamilyWithoutCFunctionsHasNoTable)
{
    ProbeGroup::names.cFunctions.clear();
    ASSERT_TRUE(build());
    EXPECT_TRUE(groups::currentBindings().cFunctionTable.empty());
    EXPECT_TRUE(group().kernel()->cFunctions().empty());
    EXPECT_EQ(programmer::runFunction(5), 1);
}

TEST_F(DefinedNames, ReleaseUnbindsEverything)
{
    ASSERT_TRUE(build());
    ASSERT_NE(groups::currentBindings().verifyVccCells[0], nullptr);
    groups::resetModuleState();
    EXPECT_EQ(groups::currentGroup(), nullptr);
    EXPECT_EQ(programmer::currentKernel(), nullptr);
    EXPECT_EQ(groups::currentBindings().functionIds, groups::GroupBindings::unbound());
    EXPECT_EQ(groups::currentBindings().verifyVccCells[0], nullptr);
    EXPECT_TRUE(groups::currentBindings().cFunctionTable.empty());
    EXPECT_EQ(groups::currentOptionBlock(), nullptr);
    EXPECT_EQ(groups::deviceBuffer().size(), groups::kDeviceBufferSize);
}

} // namespace
