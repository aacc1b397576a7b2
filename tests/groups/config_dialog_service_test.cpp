// The configuration-dialog service takes the groups' own layout and record types, so a group
// hands them over unchanged.
#include "groups/options/option_layouts.h"
#include "programmer/records/option_records.h"
#include "services/operator_services.h"
#include "services/testing/recording_operator_services.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigDialogService, ReceivesTheGroupsLayoutAndRecord)
{
    ui::RecordingOperatorServices services;
    services.queueLauncherAnswer(10);
    programmer::OptionRecordT record;
    runCfigDialog(groups::memCfgDesc, record, "Configuration", 25);
    const auto calls = services.callsOf(ui::RecordedCall::Kind::Cfig);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].object, &record);
    EXPECT_EQ(calls[0].second, &groups::memCfgDesc);
    EXPECT_EQ(calls[0].text, "Configuration");
    EXPECT_EQ(calls[0].a, 25u);
}

} // namespace
