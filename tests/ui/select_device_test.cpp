// The device selection dialogs over the test library, run modally on the in-memory
// terminal: the first search before any key, the search table, the type buttons, choices by
// Ok and double click, the EPROM form, bounded tables and the lifetime of what the lists show.
#include "ui_fixture.h"

#include "framework/history/history_store.h"
#include "framework/views/commands.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/registration.h"
#include "tools/rez/library_writer.h"
#include "ui/commands.h"
#include "ui/select/dev_info_pane.h"
#include "ui/select/dev_input_line.h"
#include "ui/select/dev_type_radio_btns.h"
#include "ui/select/device_list.h"
#include "ui/select/sel_dev_dialog.h"
#include "ui/select/vendor_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

namespace {

using namespace framework;
using Names = std::vector<std::string>;

std::unique_ptr<TResourceFile> fixtureLibrary()
{
    std::string error;
    auto file = TResourceFile::open(UI_FIXTURE_LIBRARY, error);
    EXPECT_NE(file, nullptr) << error;
    return file;
}

class SelectDeviceDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        programmer::registerDevLibClasses();
        programmer::devLib().diagnostic = [this](const std::string& text) { diagnostics.push_back(text); };
        initHistory();
    }
    void TearDown() override
    {
        TObject::destroy(dialog);
        doneHistory();
    }

    // Runs the dialog modally on the script the test has put in, which it uses up; answers
    // how it ended.
    std::uint16_t run(ui::TSelDevDialog* d)
    {
        dialog = d;
        const std::uint16_t ended = f.desk()->execView(d);
        EXPECT_TRUE(f.h.term.scriptDone());
        return ended;
    }
    std::uint16_t runSelect() { return run(new ui::TSelDevDialog(fixtureLibrary())); }

    Names vendors() const
    {
        Names out;
        if (const auto* v = dialog->vendorList()->vendors())
            for (std::int32_t i = 0; i < v->count(); ++i)
                out.push_back(v->item(i).name);
        return out;
    }
    Names devices() const
    {
        Names out;
        if (const auto* d = dialog->deviceList()->devices())
            for (std::int32_t i = 0; i < d->count(); ++i)
                out.push_back(d->item(i).name);
        return out;
    }
    std::string focusedVendor() const
    {
        const auto* list = dialog->vendorList();
        return list->focused >= 0 ? list->getText(list->focused, 255) : std::string();
    }
    // A row of the info pane as the terminal shows it, blanks at the end dropped.
    std::string paneRow(int row) const
    {
        const TPoint at = dialog->infoPane()->makeGlobal({0, row});
        std::string text = f.h.term.rowText(at.y).substr(static_cast<std::size_t>(at.x), 74);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    TPoint listRow(const TListViewer* list, int row) const { return list->makeGlobal({2, row}); }
    // Every device the device list shows is owned by a vendor's match list.
    bool deviceListOwned() const
    {
        std::set<const void*> owned;
        if (const auto* v = dialog->vendorList()->vendors())
            for (std::int32_t i = 0; i < v->count(); ++i)
                for (std::int32_t k = 0; k < v->item(i).matches().count(); ++k)
                    owned.insert(&v->item(i).matches().item(k));
        const auto* d = dialog->deviceList()->devices();
        for (std::int32_t i = 0; d != nullptr && i < d->count(); ++i)
            if (!owned.count(&d->item(i)))
                return false;
        return true;
    }

    ui_test::UiFixture f;
    ui::TSelDevDialog* dialog = nullptr;
    std::vector<std::string> diagnostics;
};

TEST_F(SelectDeviceDialog, TheFirstSearchRunsBeforeAnyKey)
{
    f.h.term.call([&] {
        EXPECT_EQ(vendors(), (Names{"AMD", "ATMEL", "GENERIC", "NATIONAL", "PHILIPS"}));
        EXPECT_EQ(devices(), (Names{"AM27C256", "AM27C512", "PALCE16V8"}));
        EXPECT_EQ(paneRow(0), "Type : EPROM Man. Code : 0001h Dev. Code : 0010h");
        EXPECT_EQ(paneRow(1), "");
        EXPECT_EQ(dialog->searchLine()->text(), " ");
        EXPECT_TRUE(dialog->searchLine()->getState(sfFocused));
        EXPECT_EQ(dialog->getHelpCtx(), 15);
    });
    f.h.term.key(kbEsc);
    auto* d = new ui::TSelDevDialog(fixtureLibrary());
    d->helpCtx = 15;
    EXPECT_EQ(run(d), cmCancel);
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(SelectDeviceDialog, SearchTextsGiveVendorsAndTheFirstOnesDevices)
{
    struct Case {
        const char* typed;
        Names vendors;
        Names devices;
    };
    const Case cases[] = {
        {"am 27c256", {"AMD", "ATMEL", "NATIONAL"}, {"AM27C256"}},
        {"27c256", {"AMD", "ATMEL", "GENERIC", "NATIONAL"}, {"AM27C256"}},
        {"at", {"ATMEL", "NATIONAL"}, {"AT27C256R", "AT28C64B", "AT89C51", "ATF16V8B"}},
        {"zzz", {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        f.h.term.text(c.typed).call([&] {
            EXPECT_EQ(vendors(), c.vendors) << c.typed;
            EXPECT_EQ(devices(), c.devices) << c.typed;
            EXPECT_EQ(dialog->searchLine()->text(), c.typed);
            EXPECT_EQ(programmer::devLib().searchText.find(' '), std::string::npos);
        });
        f.h.term.key(kbEsc);
        EXPECT_EQ(runSelect(), cmCancel) << c.typed;
        TearDown();
        dialog = nullptr;
    }
}

TEST_F(SelectDeviceDialog, TheTypeButtonsFilterWithAnEmptyText)
{
    f.h.term.key(kbBack).key(altCode('l')).call([&] {
        EXPECT_EQ(dialog->searchLine()->text(), "");
        EXPECT_EQ(dialog->typeButtons()->value, 3);
        EXPECT_EQ(vendors(), (Names{"AMD", "ATMEL"}));
        EXPECT_EQ(devices(), (Names{"PALCE16V8"}));
        EXPECT_EQ(paneRow(0), "Type : PLD");
    });
    f.h.term.key(altCode('m')).call([&] {
        EXPECT_EQ(vendors(), (Names{"ATMEL", "PHILIPS"}));
        EXPECT_EQ(devices(), (Names{"AT89C51"}));
        EXPECT_EQ(paneRow(0), "Type : MPU Man. Code : 001Eh Dev. Code : 0051h");
        EXPECT_EQ(paneRow(1), " Press Alt-G to set IDs and config. word.");
    });
    f.h.term.key(kbEsc);
    EXPECT_EQ(runSelect(), cmCancel);
}

TEST_F(SelectDeviceDialog, NothingFoundKeepsTheDialogOnOkAndCancelKeepsTheRecord)
{
    programmer::workingDevRecord() = {"KEPT", "OLD", 1, 2, 3, 4, 1, 0, 0, 1};
    const programmer::DevRecordT before = programmer::workingDevRecord();
    f.h.term.text("zzz").key(kbEnter).call([&] {
        EXPECT_EQ(TView::topView(), dialog);
        EXPECT_EQ(paneRow(0), "Type : EPROM Man. Code : 0001h Dev. Code : 0010h") << "the pane keeps its device";
    });
    f.h.term.key(kbEsc);
    EXPECT_EQ(runSelect(), cmCancel);
    EXPECT_EQ(programmer::workingDevRecord(), before);
}

TEST_F(SelectDeviceDialog, AChoiceFillsTheWorkingRecordAndTheHistory)
{
    struct Case {
        const char* typed;
        const char* line;
        programmer::DevRecordT record;
    };
    const Case cases[] = {
        {"at27c256r", "ATMEL AT27C256R", {"ATMEL", "AT27C256R", 0, 0x1a, 0x1e, 0x8c, 0, 0, 0, 1}},
        {"p87", "PHILIPS P87C51", {"PHILIPS", "P87C51", 12, 0x31, 0x15, 0x51, 3, 2, 0, 3}},
        {"dm74", "NATIONAL DM74S287", {"NATIONAL", "DM74S287", 8, 0x50, 0, 0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        f.h.term.text(c.typed).key(kbEnter);
        EXPECT_EQ(runSelect(), ui::UI_CMD_DEVICE_CHOSEN) << c.typed;
        EXPECT_EQ(dialog->searchLine()->text(), c.line);
        EXPECT_EQ(historyStr(1, 0), c.line);
        std::array<std::uint8_t, programmer::DevRecordT::kSize> rec{};
        ASSERT_EQ(dialog->dataSize(), rec.size());
        dialog->getData(rec);
        const auto expected = c.record.encode();
        ASSERT_TRUE(expected.has_value());
        for (std::size_t at : {0, 23, 47, 49, 51, 53, 55, 59, 63, 65})
            EXPECT_EQ(rec[at], (*expected)[at]) << c.typed << " at " << at;
        EXPECT_EQ(rec, *expected) << c.typed;
        EXPECT_EQ(programmer::workingDevRecord(), c.record);
        TearDown();
        dialog = nullptr;
    }
}

TEST_F(SelectDeviceDialog, DoubleClicksChooseDevicesButNotVendors)
{
    auto doubleClick = [&](TPoint at) {
        f.h.term.mouse(evMouseDown, at, mbLeftButton, meDoubleClick).mouse(evMouseUp, at, 0);
    };
    f.h.term.call([&] {
        doubleClick(listRow(dialog->vendorList(), 1));
        f.h.term.call([&] {
            EXPECT_EQ(TView::topView(), dialog);
            EXPECT_EQ(focusedVendor(), "ATMEL");
            EXPECT_EQ(devices(), (Names{"AT27C256R", "AT28C64B", "AT89C51", "ATF16V8B"}));
            doubleClick(listRow(dialog->deviceList(), 2));
        });
    });
    EXPECT_EQ(runSelect(), ui::UI_CMD_DEVICE_CHOSEN);
    EXPECT_EQ(programmer::workingDevRecord().device, "AT89C51");
    EXPECT_EQ(programmer::workingDevRecord().vendor, "ATMEL");
}

TEST_F(SelectDeviceDialog, TypingInTheVendorListFocusesByPrefix)
{
    f.h.term.key(kbTab).text("na").call([&] {
        EXPECT_TRUE(dialog->vendorList()->getState(sfFocused));
        EXPECT_EQ(focusedVendor(), "NATIONAL");
        EXPECT_EQ(devices(), (Names{"NM27C256", "DM74S287"}));
        EXPECT_EQ(paneRow(0), "Type : EPROM Man. Code : 008Fh Dev. Code : 0004h");
    });
    f.h.term.key(kbTab).key(kbDown).call([&] {
        EXPECT_EQ(paneRow(0), "Type : PROM Adapter : Customer Adapter");
        EXPECT_EQ(paneRow(1), " This device requires an adapter.");
    });
    f.h.term.key(kbEsc);
    EXPECT_EQ(runSelect(), cmCancel);
}

TEST_F(SelectDeviceDialog, TheEpromFormListsTheDevicesOfTwoCodes)
{
    struct Case {
        std::uint16_t man, dev;
        Names vendors;
        Names devices;
    };
    const Case cases[] = {
        {0x1E, 0x8C, {"ATMEL"}, {"AT27C256R"}},
        {0x01, 0x10, {"AMD"}, {"AM27C256"}},
        {0x1E, 0x51, {}, {}},   // an MPU
        {0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        f.h.term.call([&] {
            EXPECT_EQ(vendors(), c.vendors) << c.man;
            EXPECT_EQ(devices(), c.devices) << c.man;
            EXPECT_EQ(dialog->title, "Select EPROM Device");
            EXPECT_EQ(dialog->getBounds(), TRect(11, 4, 69, 18)) << "centred on the desktop";
        });
        f.h.term.key(kbEnter);
        if (c.devices.empty())
            f.h.term.key(kbEsc);
        const std::uint16_t ended = run(new ui::TSelDevDialog(c.man, c.dev, fixtureLibrary()));
        EXPECT_EQ(ended, c.devices.empty() ? cmCancel : ui::UI_CMD_DEVICE_CHOSEN) << c.man;
        if (!c.devices.empty()) {
            EXPECT_EQ(programmer::workingDevRecord().device, c.devices[0]);
        }
        EXPECT_EQ(programmer::devLib().typeFilter, 1);
        TearDown();
        dialog = nullptr;
    }
}

TEST_F(SelectDeviceDialog, ClosingLeavesNoLibraryFileBehind)
{
    f.h.term.call([&] { EXPECT_NE(programmer::devLib().libraryFile, nullptr); }).key(kbEsc);
    runSelect();
    TObject::destroy(dialog);
    dialog = nullptr;
    EXPECT_EQ(programmer::devLib().libraryFile, nullptr);
}

TEST_F(SelectDeviceDialog, ALibraryWithoutVendorsShowsNothingAndSaysWhy)
{
    auto empty = std::make_unique<TResourceFile>();
    f.h.term.call([&] {
        EXPECT_EQ(vendors(), Names{});
        EXPECT_EQ(devices(), Names{});
    });
    f.h.term.key(kbEnter).key(kbEsc);
    EXPECT_EQ(run(new ui::TSelDevDialog(std::move(empty))), cmCancel);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("AllDevice"), std::string::npos) << diagnostics[0];
}

// A library with one device whose type, adapter and note lie outside their tables, beside
// vendors whose lists the searches below drop.
std::unique_ptr<TResourceFile> oddLibrary()
{
    tools::LibraryWriter writer;
    std::string error;
    auto device = [](const char* name, std::int32_t type, std::int32_t adapter, std::int32_t note) {
        programmer::TDevice d;
        d.name = name;
        d.type = type;
        d.adapter = adapter;
        d.note = note;
        d.manCode = 0x12;
        d.devCode = 0x34;
        return d;
    };
    EXPECT_TRUE(writer.addVendor("ODD", error));
    EXPECT_TRUE(writer.addDevice(device("X7", 7, 300, 25), error)) << error;
    EXPECT_TRUE(writer.addVendor("OTHER", error));
    EXPECT_TRUE(writer.addDevice(device("Y1", 0, 0, 0), error));
    EXPECT_TRUE(writer.addDevice(device("Y2", 0, 0, 0), error));
    TResourceFile built;
    EXPECT_TRUE(writer.writeTo(built, error)) << error;
    auto file = TResourceFile::fromBytes(built.image(), error);
    EXPECT_NE(file, nullptr) << error;
    return file;
}

TEST_F(SelectDeviceDialog, IndicesOutsideTheTablesShowAQuestionMarkAndNoNote)
{
    f.h.term.call([&] {
        EXPECT_EQ(devices(), (Names{"X7"}));
        EXPECT_EQ(paneRow(0), "Type : ? Adapter : ? Man. Code : 0012h Dev. Code : 0034h");
        EXPECT_EQ(paneRow(1), "");
    });
    f.h.term.key(kbEsc);
    run(new ui::TSelDevDialog(oddLibrary()));
}

TEST_F(SelectDeviceDialog, SearchesThatDropTheShownDevicesLeaveNothingFreedInTheList)
{
    auto owned = [&](const char* step) {
        f.h.term.call([&, step] {
            EXPECT_TRUE(deviceListOwned()) << step;
            f.h.flush();
        });
    };
    // OTHER shown, then dropped; then both lists empty; then every vendor again.
    f.h.term.key(kbTab).key(kbDown);
    owned("OTHER focused");
    f.h.term.key(kbTab).key(kbTab).key(kbTab).key(kbTab).key(kbTab).text("x");
    owned("OTHER dropped");
    f.h.term.text("zz");
    owned("nothing found");
    f.h.term.key(kbBack).key(kbBack).key(kbBack);
    owned("all again");
    f.h.term.call([&] {
        EXPECT_EQ(vendors(), (Names{"ODD", "OTHER"}));
        EXPECT_EQ(devices(), (Names{"X7"}));
    });
    f.h.term.key(kbEsc);
    run(new ui::TSelDevDialog(oddLibrary()));
}

TEST_F(SelectDeviceDialog, AVendorListEmptiedOnFocusEmptiesTheDeviceList)
{
    f.h.term.call([&] {
        // The filter changes behind the dialog's back to a type no device has: the next
        // focus finds no vendor that still matches, the shown one's devices among them.
        programmer::devLib().typeFilter = 5;
        auto* list = dialog->vendorList();
        list->focusItem(1);
        EXPECT_EQ(vendors(), Names{});
        EXPECT_EQ(devices(), Names{});
        EXPECT_TRUE(deviceListOwned());
        f.h.flush();
    });
    f.h.term.key(kbEsc);
    runSelect();
}

} // namespace
