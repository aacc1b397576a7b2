#include "test_app.h"

#include "framework/report/error_report.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using test::Harness;

TEST(ErrorReport, DefaultIsAnErrorBoxWithOK)
{
    Harness h;
    h.term.call([&h] {
        EXPECT_NE(h.term.find(" Error ").x, -1);
        EXPECT_NE(h.term.find("Invalid drive or directory").x, -1);
        EXPECT_NE(h.term.find("OK").x, -1);
    }).key(kbEnter);
    reportError("Invalid drive or directory");
    EXPECT_TRUE(h.term.scriptDone());
    h.flush();
    EXPECT_EQ(h.term.find(" Error ").x, -1);
}

TEST(ErrorReport, AnInstalledReportReplacesTheBoxUntilRemoved)
{
    std::vector<std::string> seen;
    ErrorReport before = setErrorReport([&seen](const std::string& t) { seen.push_back(t); });
    reportError("one");
    ErrorReport mine = setErrorReport(before);
    EXPECT_EQ(seen, (std::vector<std::string>{"one"}));
    EXPECT_TRUE(static_cast<bool>(mine));
}

} // namespace
} // namespace framework
