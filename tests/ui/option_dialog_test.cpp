// The option dialog: where its items go for the masks of a record (a table of the layouts'
// edge cases, and random masks over all eight layouts), which values OK writes back, and the
// launcher's run on the desktop.
#include "project_fixture.h"
#include "ui_fixture.h"

#include "framework/dialogs/label.h"
#include "framework/views/commands.h"
#include "groups/options/option_layouts.h"
#include "services/operator_services.h"
#include "ui/numeric/num_input_line.h"
#include "ui/options/dialog_frame.h"
#include "ui/options/opt_cfig_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using namespace framework;
using programmer::OptionRecordT;
using ui::TOPTCfigDialog;
using ui_test::rectText;
using ui_test::UiFixture;

// A label and the control it names, in insertion order.
struct Placed {
    std::string label;
    TRect labelAt;
    TRect itemAt;
    friend bool operator==(const Placed&, const Placed&) = default;
};

std::ostream& operator<<(std::ostream& os, const Placed& p)
{
    return os << '"' << p.label << "\" " << rectText(p.labelAt) << ' ' << rectText(p.itemAt);
}

std::vector<Placed> placedOf(const TGroup& d)
{
    std::vector<Placed> out;
    const auto& views = d.subviews();
    for (std::size_t i = 0; i + 1 < views.size(); ++i)
        if (auto* l = dynamic_cast<const TLabel*>(views[i]))
            out.push_back({l->getText(), l->getBounds(), views[i + 1]->getBounds()});
    return out;
}

OptionRecordT masks(std::uint32_t checks, std::uint32_t radios, std::uint32_t nums)
{
    OptionRecordT r;
    r.checkMask = checks;
    r.radioMask = radios;
    r.numMask = nums;
    return r;
}

// Number field k of a layout, rows apart: its label 16 wide, its line width + 2.
Placed numberAt(const groups::OptCfigDescT& desc, int k, int apart)
{
    const int y = 2 + apart * k;
    return {desc.nums[k].label, {2, y, 18, y + 1}, {3, y + 1, 3 + desc.nums[k].width + 2, y + 2}};
}

// A cluster label 22 wide at (x, y) over its cluster of rows items.
Placed clusterAt(std::string label, int x, int y, int rows) { return {std::move(label), {x, y, x + 22, y + 1}, {x + 1, y + 1, x + 23, y + 1 + rows}}; }

std::vector<TRect> buttonRects(TPoint size)
{
    return {{size.x - 24, size.y - 3, size.x - 14, size.y - 1}, {size.x - 13, size.y - 3, size.x - 3, size.y - 1}};
}

struct GeometryCase {
    const char* name;
    const groups::OptCfigDescT* desc;
    OptionRecordT record;
    TPoint size;
    std::vector<Placed> placed;
};

std::vector<Placed> numbers(const groups::OptCfigDescT& desc, int count, int apart)
{
    std::vector<Placed> out;
    for (int k = 0; k < count; ++k)
        out.push_back(numberAt(desc, k, apart));
    return out;
}

std::vector<Placed> joined(std::vector<Placed> a, const std::vector<Placed>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(OptionDialog, LayoutOfTheLayoutsEdgeCases)
{
    const GeometryCase cases[] = {
        {"memory options whole",
         &groups::memOptDesc,
         masks(0xFFFF, 0x7, 0x3F),
         {68, 22},
         joined(numbers(groups::memOptDesc, 6, 3),
                {clusterAt("O~p~tions", 18, 2, 16), clusterAt("~V~erify option", 42, 2, 3),
                 clusterAt("AutoInc.~d~ata format", 42, 6, 4), clusterAt("~V~erify option", 42, 11, 2)})},
        {"20 checks", &groups::xMpuCfgDesc, masks(0xFFFFF, 0, 0), {68, 21},
         {clusterAt("O~p~tions", 18, 2, 16), clusterAt("Options1", 42, 2, 4)}},
        {"logic options whole",
         &groups::logicOptDesc,
         masks(0xFF, 0x7, 0),
         {68, 21},
         {clusterAt("O~p~tions", 18, 2, 8), clusterAt("~F~unTest Voltage", 18, 11, 3),
          clusterAt("FunTest ~D~isplay", 18, 15, 3), clusterAt("~V~ector 'X's State", 42, 2, 3)}},
        {"6 numbers only", &groups::memOptDesc, masks(0, 0, 0x3F), {26, 22}, numbers(groups::memOptDesc, 6, 3)},
        {"7 numbers only", &groups::encAryCfgDesc, masks(0, 0, 0x7F), {26, 18}, numbers(groups::encAryCfgDesc, 7, 2)},
        {"nothing", &groups::memOptDesc, masks(0, 0, 0), {26, 10}, {}},
    };
    for (const GeometryCase& c : cases) {
        UiFixture f;
        const auto d = std::make_unique<TOPTCfigDialog>(*c.desc, c.record, "Options");
        EXPECT_EQ(d->size, c.size) << c.name;
        EXPECT_EQ(placedOf(*d), c.placed) << c.name;
        std::vector<TRect> buttons;
        for (TButton* b : ui_test::buttonsOf(d.get()))
            buttons.push_back(b->getBounds());
        EXPECT_EQ(buttons, buttonRects(c.size)) << c.name;
        const auto all = ui_test::buttonsOf(d.get());
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0]->title, "  ~O~k   ");
        EXPECT_EQ(all[0]->command, cmOK);
        EXPECT_EQ(all[1]->title, "Cancel ");
        EXPECT_EQ(all[1]->command, cmCancel);
        // The first control has the focus: the first line or cluster, else OK.
        const TView* first = c.placed.empty() ? static_cast<const TView*>(all[0]) : nullptr;
        for (const TView* v : d->subviews())
            if (first == nullptr && (v->options & ofSelectable))
                first = v;
        EXPECT_EQ(d->current, first) << c.name;
    }
}

TEST(OptionDialog, SixteenChecksUnderOptionsAndTheRestUnderOptions1)
{
    UiFixture f;
    TOPTCfigDialog d(groups::xMpuCfgDesc, masks(0xFFFFF, 0, 0), "Configuration");
    ASSERT_NE(d.checks(0), nullptr);
    ASSERT_NE(d.checks(1), nullptr);
    EXPECT_EQ(d.checks(0)->items().size(), 16u);
    EXPECT_EQ(d.checks(0)->items().front(), "EEON");
    EXPECT_EQ(d.checks(1)->items(), (std::vector<std::string>{"Lock bit", "MOVC execute", "EnWDT_Bit", "WDog_B2"}));
}

struct Layout {
    const char* name;
    const groups::OptCfigDescT* desc;
};
const Layout kLayouts[] = {
    {"memOptDesc", &groups::memOptDesc},     {"logicOptDesc", &groups::logicOptDesc},
    {"memCfgDesc", &groups::memCfgDesc},     {"xiPromCfgDesc", &groups::xiPromCfgDesc},
    {"mpuCfgDesc", &groups::mpuCfgDesc},     {"xMpuCfgDesc", &groups::xMpuCfgDesc},
    {"picCfgDesc", &groups::picCfgDesc},     {"encAryCfgDesc", &groups::encAryCfgDesc},
};

bool overlap(const TRect& a, const TRect& b) { return a.a.x < b.b.x && b.a.x < a.b.x && a.a.y < b.b.y && b.a.y < a.b.y; }

// Every 208 bytes random: masks (bits past the layout's items too), values, numbers, radios.
OptionRecordT randomRecord(std::mt19937& rng)
{
    OptionRecordT r;
    r.checkMask = rng();
    r.radioMask = rng();
    r.numMask = rng();
    // Sparse masks and numbers only as well as dense ones.
    switch (rng() % 4) {
    case 0:
        r.checkMask &= rng();
        r.radioMask &= rng();
        r.numMask &= rng() & rng();
        break;
    case 1: r.checkMask = r.radioMask = 0; break;
    default: break;
    }
    r.checkValues = rng();
    for (auto& n : r.num)
        n = rng();
    for (auto& v : r.radio)
        v = static_cast<std::uint16_t>(rng());
    return r;
}

// Seven or eight numbers alone (the configuration of encryption-array devices): the height the
// layout gives them (18 and 20) puts the last line on the OK button's top row.
bool lastLineMeetsButtons(const groups::ShownItems& s) { return s.checks.empty() && s.radios.empty() && s.nums.size() >= 7; }

TEST(OptionDialog, RandomMasksOfEveryLayoutStayApartInsideTheFrame)
{
    UiFixture f;
    std::mt19937 rng(24);
    int lastLineCases = 0;
    for (int round = 0; round < 400; ++round) {
        const Layout& layout = kLayouts[round % std::size(kLayouts)];
        const OptionRecordT record = randomRecord(rng);
        auto* d = new TOPTCfigDialog(*layout.desc, record, "Options");
        const std::string what = std::string(layout.name) + " round " + std::to_string(round);
        const groups::ShownItems& s = d->shown();
        lastLineCases += lastLineMeetsButtons(s) ? 1 : 0;
        const TRect inside{1, 1, d->size.x - 1, d->size.y - 1};
        std::vector<TRect> items;
        for (const Placed& p : placedOf(*d)) {
            items.push_back(p.labelAt);
            items.push_back(p.itemAt);
        }
        EXPECT_EQ(items.size(), 2 * (s.nums.size() + s.radios.size() + (s.checks.size() + 15) / 16)) << what;
        std::vector<TRect> buttons;
        for (TButton* b : ui_test::buttonsOf(d))
            buttons.push_back(b->getBounds());
        EXPECT_EQ(buttons, buttonRects(d->size)) << what;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_TRUE(TRect(items[i]).intersect(inside) == items[i]) << what << ' ' << rectText(items[i]);
            for (std::size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(overlap(items[i], items[j])) << what << ' ' << rectText(items[i]) << ' ' << rectText(items[j]);
            const bool lastLine = lastLineMeetsButtons(s) && i + 1 == items.size();
            for (const TRect& b : buttons)
                EXPECT_EQ(overlap(items[i], b), lastLine && b == buttons[0]) << what << ' ' << rectText(items[i]) << ' ' << rectText(b);
        }
        for (const TRect& b : buttons)
            EXPECT_TRUE(TRect(b).intersect(inside) == b) << what;
        // Centred on the 80 x 23 desktop when it fits there, else at its top-left corner.
        ui::placeDialog(*d, f.desk()->size);
        f.desk()->insert(d);
        const bool fits = d->size.x <= 80 && d->size.y <= 23;
        const TPoint expected = fits ? TPoint{(80 - d->size.x) / 2, (23 - d->size.y) / 2} : TPoint{0, 0};
        EXPECT_EQ(d->origin, expected) << what;
        f.desk()->remove(d);
        TObject::destroy(d);
    }
    EXPECT_GT(lastLineCases, 0);
}

// What an operator's edit of every shown item writes: the new values of those, every other
// byte of the record as it was.
TEST(OptionDialog, OkWritesOnlyTheShownItems)
{
    UiFixture f;
    std::mt19937 rng(208);
    for (int round = 0; round < 200; ++round) {
        const Layout& layout = kLayouts[round % std::size(kLayouts)];
        const OptionRecordT before = randomRecord(rng);
        TOPTCfigDialog d(*layout.desc, before, "Options");
        const groups::ShownItems& s = d.shown();
        OptionRecordT expected = before;
        for (std::size_t k = 0; k < s.checks.size(); ++k) {
            TCheckBoxes* cluster = d.checks(static_cast<int>(k / 16));
            const bool on = rng() % 2;
            cluster->value = static_cast<std::uint16_t>((cluster->value & ~(1u << (k % 16))) | unsigned{on} << (k % 16));
            expected.checkValues = (expected.checkValues & ~(1u << s.checks[k])) | std::uint32_t{on} << s.checks[k];
        }
        for (int i : s.radios) {
            const auto v = static_cast<std::uint16_t>(rng() % layout.desc->radios[i].count);
            d.radios(i)->value = v;
            expected.radio[static_cast<std::size_t>(i)] = v;
        }
        for (int i : s.nums) {
            const groups::OptNumFieldT& field = layout.desc->nums[i];
            const std::uint32_t span = field.maximum - field.minimum + 1u; // 0: every value
            const std::uint32_t v = field.minimum + (span == 0 ? rng() : rng() % span);
            d.nums(i)->setRecordValue(v);
            expected.num[static_cast<std::size_t>(i)] = v;
        }
        // Bits past the layout's items are neither shown nor changed.
        for (int i = layout.desc->radioCount; i < 32; ++i)
            EXPECT_EQ(d.radios(i), nullptr);
        for (int i = layout.desc->numCount; i < 32; ++i)
            EXPECT_EQ(d.nums(i), nullptr);
        OptionRecordT after = before;
        d.getRecord(after);
        EXPECT_EQ(programmer::encodeOptionRecord(after), programmer::encodeOptionRecord(expected))
            << layout.name << " round " << round;
        // A record within the limits loads back as it was.
        d.setRecord(expected);
        OptionRecordT again = before;
        d.getRecord(again);
        EXPECT_EQ(again, expected) << layout.name << " round " << round;
    }
}

// The launcher on the desktop: the record loaded, the help context while it runs, the values
// taken on OK only; without a desktop nothing shows.
TEST(OptionDialog, TheLauncherTakesTheValuesOnOkOnly)
{
    OptionRecordT record = masks(0x7F, 0x3, 0x3F);
    record.checkValues = 0x10;
    record.num = {0x100, 0x7FFF, 0x8000};
    record.radio[1] = 2;
    record.radio[5] = 0x1234; // no such group: kept
    struct Case {
        const char* name;
        std::function<void(UiFixture&)> keys;
        std::uint16_t command;
        std::function<void(OptionRecordT&)> change;
    };
    const Case cases[] = {
        {"Esc", [](UiFixture& f) { f.h.term.key(kbEsc); }, cmCancel, [](OptionRecordT&) {}},
        {"Cancel", [](UiFixture& f) { f.h.term.key(kbShiftTab).key(kbEnter); }, cmCancel, [](OptionRecordT&) {}},
        {"a new start and the first check, then OK",
         [](UiFixture& f) {
             f.h.term.text("200").key(altCode('p')).key(kbSpace).key(kbEnter);
         },
         cmOK,
         [](OptionRecordT& r) {
             r.num[0] = 0x200;
             r.checkValues |= 0x1;
         }},
    };
    for (const Case& c : cases) {
        UiFixture f;
        std::uint16_t helpCtx = 0;
        f.h.term.call([&] { helpCtx = TProgram::application->currentHelpCtx(); });
        c.keys(f);
        OptionRecordT edited = record;
        ui::OperatorServices& sink = f.services;
        EXPECT_EQ(sink.runCfigDialog(groups::memOptDesc, edited, "Device Operation Option", 40), c.command) << c.name;
        OptionRecordT expected = record;
        c.change(expected);
        EXPECT_EQ(programmer::encodeOptionRecord(edited), programmer::encodeOptionRecord(expected)) << c.name;
        EXPECT_EQ(helpCtx, 40) << c.name;
        EXPECT_TRUE(f.h.term.scriptDone()) << c.name;
    }
}

TEST(OptionDialog, WithoutADesktopTheLauncherShowsNothing)
{
    platform::FakeTickClock clock;
    platform::FakeSpeaker speaker;
    ui::ViewOperatorServices services(clock, speaker);
    OptionRecordT record = masks(0x1, 0, 0);
    const OptionRecordT before = record;
    EXPECT_EQ(services.runCfigDialog(groups::memOptDesc, record, "Device Operation Option", 40), cmCancel);
    EXPECT_EQ(record, before);
}

} // namespace

namespace {

// The memory group's options dialog on the sample AM27C256 (32 K x 8): its number fields carry
// the device's limits, each bad one keeps the dialog open with its box, and the record changes
// only on a valid OK.
TEST(OptionDialog, LimitsOfTheMemoryGroup)
{
    ui_test::ProjectFixture f;
    f.sampleHome();
    f.select("AMD", "AM27C256");
    programmer::OptionRecordT& options = groups::currentOptionBlock()->options;
    const programmer::OptionRecordT before = options;
    std::vector<ui_test::ShownBox> boxes;
    int unchangedWhileOpen = 0;
    const auto box = [&] {
        f.h.term.call([&] {
            boxes.push_back(ui_test::topBox());
            unchangedWhileOpen += options == before ? 1 : 0;
        }).key(kbEnter);
    };
    f.h.term.text("8000").key(kbEnter);
    box();
    f.h.term.text("7FFF").key(kbTab).key(kbTab).text("7FFF").key(kbEnter);
    box();
    f.h.term.text("8000").key(kbTab).key(kbTab).key(kbTab).text("101").key(kbEnter);
    box();
    f.h.term.text("100").key(kbEnter);
    f.group().operationOptionsDialog();
    EXPECT_TRUE(f.h.term.scriptDone());
    const std::vector<ui_test::ShownBox> expected = {
        {"Error", "Number must be from 0 ( 0h )  to 32767 ( 7fffh ) ."},
        {"Error", "Number must be from 32768 ( 8000h )  to 67108864 ( 4000000h ) ."},
        {"Error", "Number must be from 0 ( 0h )  to 256 ( 100h ) ."},
    };
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(unchangedWhileOpen, 3);
    programmer::OptionRecordT after = before;
    after.num[0] = 0x7FFF;
    after.num[2] = 0x8000;
    after.num[5] = 0x100;
    EXPECT_EQ(options, after);
}

} // namespace
