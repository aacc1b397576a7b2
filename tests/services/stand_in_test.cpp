// A routine that reports as a device operation does, driven under scripts of the
// recording stand-in.
#include "services/message_tables.h"
#include "services/operator_services.h"
#include "services/testing/recording_operator_services.h"

#include "reporting_routine.h"

#include <gtest/gtest.h>

namespace {

using ui::RecordingOperatorServices;
using K = ui::RecordedCall::Kind;

// Asks, then works through the blocks.
void reportingRoutine(int blocks)
{
    if (confirmBox("Go on ?"))
        ui_test::workThroughBlocks(static_cast<std::uint32_t>(blocks), {});
}

TEST(StandIn, RecordsTheRoutineUnderEachScript)
{
    struct Case {
        const char* name;
        std::uint16_t answer; // 0: no box answer queued
        int cancelAt;
        std::vector<K> expected;
    };
    const std::vector<K> full{K::Box, K::OpenWork, K::WorkRange, K::WorkStep, K::PollWork, K::WorkStep, K::PollWork,
                              K::WorkStep, K::PollWork, K::WorkStep, K::PollWork, K::CloseWork, K::BeepOk};
    const std::vector<K> cancelled{K::Box,      K::OpenWork, K::WorkRange, K::WorkStep, K::PollWork,
                                   K::WorkStep, K::PollWork, K::WorkStep,  K::PollWork, K::CloseWork,
                                   K::Log,      K::BeepFail};
    const Case cases[] = {
        {"OK, no cancel", ui::kCmOK, 0, full},
        {"OK, cancel at poll 3", ui::kCmOK, 3, cancelled},
        {"Cancel", ui::kCmCancel, 0, {K::Box}},
        {"unscripted box", 0, 0, {K::Box}},
    };
    for (const auto& c : cases) {
        RecordingOperatorServices rec;
        if (c.answer != 0)
            rec.queueBoxAnswer(c.answer);
        rec.cancelAtPoll(c.cancelAt);
        reportingRoutine(4);
        EXPECT_EQ(rec.kinds(), c.expected) << c.name;
        EXPECT_EQ(rec.boxes(ui::kBoxConfirmOkCancel), std::vector<std::string>{"Go on ?"}) << c.name;
        EXPECT_EQ(rec.logLines(LogKind::Error), c.cancelAt ? std::vector<std::string>{"User break !"} : std::vector<std::string>{})
            << c.name;
        EXPECT_FALSE(rec.workDialogOpen()) << c.name;
    }
}

TEST(StandIn, RecordsArgumentsAndScriptedAnswers)
{
    RecordingOperatorServices rec;
    rec.queueOfferNextAnswer(0);
    rec.queueEscAnswer(0);
    rec.queueLauncherAnswer(ui::kCmOK);
    rec.setScreenfulAnswer(1);
    openWorkDialog("T", 0);
    workSetRange(100, 5, 2);
    EXPECT_EQ(offerNextWorkDialog(), 0);
    EXPECT_EQ(offerNextWorkDialog(), 1);
    EXPECT_EQ(escPressed(), 0);
    EXPECT_EQ(escPressed(), 1);
    EXPECT_EQ(logPrintf(LogKind::Step, "%d%%", 50), 1);
    logPrintfAt(7, LogKind::Detail, "at %s", "seven");
    postCommand(301);
    const auto range = rec.callsOf(K::WorkRange);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ((std::vector<std::uint32_t>{range[0].a, range[0].b, range[0].c}), (std::vector<std::uint32_t>{100, 5, 2}));
    EXPECT_EQ(rec.callsOf(K::OpenWork)[0].text, "T");
    EXPECT_EQ(rec.logLines(LogKind::Step), std::vector<std::string>{"50%"});
    const auto at = rec.callsOf(K::LogAt);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].text, "at seven");
    EXPECT_EQ(at[0].b, 7u);
    EXPECT_EQ(rec.callsOf(K::PostCommand)[0].a, 301u);
}

TEST(StandIn, OperationCounterWrapsAfterItsLargestValue)
{
    RecordingOperatorServices rec;
    opCountSet(ui::kOpCountMax);
    opCountIncrement();
    EXPECT_EQ(opCountGet(), 0u);
    opCountIncrement();
    EXPECT_EQ(opCountGet(), 1u);
}

TEST(Services, WithoutASinkEveryCallAnswersAsWithoutItsWindow)
{
    EXPECT_EQ(logPrintf(LogKind::Detail, "dropped"), 0);
    EXPECT_EQ(confirmBox("x"), 0);
    EXPECT_EQ(askYesNo("x"), 0);
    EXPECT_EQ(askRetryIgnoreAbort("x"), 2);
    EXPECT_EQ(escPressed(), 0);
    EXPECT_EQ(pollWorkDialog(), 0);
    EXPECT_FALSE(workDialogOpen());
    EXPECT_EQ(logRunTime(), 0);
    openWorkDialog("x", 1);
    workStep();
    closeWorkDialog();
}

TEST(Services, BoxesAnswerByTheirButtons)
{
    struct Case {
        std::uint16_t command;
        int confirm, yesNo, retry;
    };
    const Case cases[] = {
        {ui::kCmOK, 1, 0, 2}, {ui::kCmCancel, 0, 0, 2}, {ui::kCmYes, 0, 1, 0}, {ui::kCmNo, 0, 0, 1},
    };
    for (const auto& c : cases) {
        RecordingOperatorServices rec;
        for (int i = 0; i < 3; ++i)
            rec.queueBoxAnswer(c.command);
        EXPECT_EQ(confirmBox("a"), c.confirm) << c.command;
        EXPECT_EQ(askYesNo("b"), c.yesNo) << c.command;
        EXPECT_EQ(askRetryIgnoreAbort("c"), c.retry) << c.command;
        const auto boxes = rec.callsOf(K::Box);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].a, 0x0C03u);
        EXPECT_EQ(boxes[1].a, 0x0303u);
        EXPECT_EQ(boxes[2].a, 0x7003u);
    }
}

TEST(Services, FormattedBoxesShowTheWholeTextAndArgumentsUnchanged)
{
    RecordingOperatorServices rec;
    const std::string longText(600, 'w');
    infoBox("%s", "50%d done");
    warningBox("%s", longText.c_str());
    errorBox("%d", 7);
    EXPECT_EQ(rec.boxes(ui::kBoxInformation), std::vector<std::string>{"50%d done"});
    EXPECT_EQ(rec.boxes(ui::kBoxWarning), std::vector<std::string>{longText});
    EXPECT_EQ(rec.boxes(ui::kBoxError), std::vector<std::string>{"7"});
}

TEST(Services, MessageBoxFShowsAnyOptionWordAndAnswers)
{
    RecordingOperatorServices rec;
    rec.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(messageBoxF(ui::MB_ERROR, "Cannot not open file : %s !", "/h/GA_____.rez"), ui::kCmOK);
    EXPECT_EQ(messageBoxF(ui::MB_WARNING | ui::MB_YES, "%d%%", 5), ui::kCmCancel);
    EXPECT_EQ(rec.boxes(ui::MB_ERROR), std::vector<std::string>{"Cannot not open file : /h/GA_____.rez !"});
    EXPECT_EQ(rec.boxes(ui::MB_WARNING | ui::MB_YES), std::vector<std::string>{"5%"});
}

TEST(MessageTables, TextsThatOtherPartsDependOn)
{
    EXPECT_EQ(std::string(statusMessages[kMsgLogFileHeader]).size(), 51u);
    EXPECT_EQ(std::string(statusMessages[kMsgLogFileHeader]).rfind("VOSKAR-MX Message Log File", 0), 0u);
    EXPECT_STREQ(statusMessages[0], "44 Pin PLCC Socket");
    EXPECT_STREQ(statusMessages[64], "\x02 Generated by VOSKAR-MX on ");
    EXPECT_STREQ(workFileNames[kWorkFileMsgLog], "msglog.swp");
    EXPECT_STREQ(kernelMessages[0], "");
    for (int code = 1; code <= 6; ++code)
        EXPECT_EQ(kernelMessages[code], errorMessages[28 + code]) << code;
    EXPECT_STREQ(kernelMessages[28], "Parity Bit(s) Error!");
}

TEST(MessageTables, NamedSlotsHoldTheTextsTheyAreNamedAfter)
{
    struct Case {
        const char* table;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"status", statusMessages[kMsgMosTech64K], "MOS Technology hex file can be 64 KB maximum !"},
        {"status", statusMessages[kMsgTekHex64K], "Tektronic hex file can be 64 KB maximum !"},
        {"status", statusMessages[kMsgBlankChecking], "Blank checking..."},
        {"status", statusMessages[kMsgBlankCheckComplete], "Blank check complete."},
        {"status", statusMessages[kMsgVerifying], "Verifying..."},
        {"status", statusMessages[kMsgVerifyComplete], "Verify complete."},
        {"status", statusMessages[kMsgReadingFile], "Reading file : %s ..."},
        {"status", statusMessages[kMsgReadFileComplete], "Read file complete !"},
        {"status", statusMessages[kMsgWritingFile], "Writing file : %s ..."},
        {"status", statusMessages[kMsgWriteFileComplete], "Write file complete !"},
        {"status", statusMessages[kMsgBytesWritten], "Write completed,%ld (%lx) bytes written !"},
        {"status", statusMessages[kMsgBytesRead], "Read completed,%ld (%lx) bytes read !"},
        {"status", statusMessages[kMsgLogFileHeader], "VOSKAR-MX Message Log File                         "},
        {"error", errorMessages[kErrUserBreak], "User break !"},
        {"error", errorMessages[kErrDemoMode], "This function is not supported in demo mode !"},
        {"error", errorMessages[kErrPowerOnProgrammer], "Power on VOSKAR-MX and check parallel port interface !"},
        {"error", errorMessages[kErrTimeOut], "Time-Out error !"},
        {"error", errorMessages[kErrInsertedBackwards], "Device inserted backwards or damaged already!"},
        {"error", errorMessages[kErrUpgradeRequired], "Upgrade F/W 2.0 and H/W B1.0 required !"},
        {"error", errorMessages[kErrDataVersion], "Data file version unmatched !"},
        {"error", errorMessages[kErrAskSecure], "Do you want to secure the device ?"},
        {"error", errorMessages[kErrAskErase], "Are you sure want to erase the device ?"},
        {"error", errorMessages[kErrCannotOpenFile], "Cannot not open file : %s !"},
        {"error", errorMessages[kErrFileWrite], "File write error !"},
        {"error", errorMessages[kErrFileReadIncomplete], "File read incomplete !"},
        {"error", errorMessages[kErrFileAddressPastSize], "The file address must be less the file size (%ld,%lx) !"},
        {"error", errorMessages[kErrWrongFileFormat], "Wrong file format or file is corrupt !"},
        {"error", errorMessages[kErrUnexpectedEnd], "Unexpected end of file reached !"},
        {"error", errorMessages[kErrUnexpectedCode], "Unexpected code reached !"},
        {"error", errorMessages[kErrRecordLength], "Record length error !"},
        {"error", errorMessages[kErrRecordChecksum], "Record checksum error !"},
        {"error", errorMessages[kErrFileExistsOverwrite], "File already exists, overwrite OK ?"},
        {"work file", workFileNames[kWorkFileTransferTemp], "dwtempxx.trs"},
        {"work file", workFileNames[kWorkFileMsgLog], "msglog.swp"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, c.expected) << c.table;
}

TEST(MessageTables, HintsByHelpContext)
{
    struct Case {
        std::uint16_t ctx;
        const char* hint;
    };
    const Case cases[] = {
        {0, ""},
        {1, "\x18\x19\x1B\x1A" "Move  Shift-\x18\x19\x1B\x1A" "Resize  \x11\xC4\xD9" "Done"},
        {3, ""},
        {4, "Save the memory buffer to a file"},
        {10, "Change current working directory"},
        {35, "Test device with the test vectors in the buffer"},
        {36, "Compare memory buffer with data on device"},
        {38, ""},
        {39, "Modify device algorithm parameters"},
        {42, "Type for searching,lower for files,upper for directorys"},
        {43, ""},
        {0xFFFF, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(hintTextForContext(c.ctx), c.hint) << c.ctx;
    int used = 0;
    for (const char* h : hintTexts)
        used += *h != '\0';
    EXPECT_EQ(used, 24);
    EXPECT_STREQ(hintTexts[31], hintTextForContext(42));
}

} // namespace
