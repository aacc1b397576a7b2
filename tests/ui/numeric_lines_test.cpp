// The numeric input lines in a dialog on the in-memory terminal: what each text validates
// to, the box a bad one shows, the record value and the text afterwards; the record back
// to text; the same in a locale that writes numbers with a comma.
#include "ui_fixture.h"

#include "framework/views/commands.h"
#include "ui/numeric/float_input_line.h"
#include "ui/numeric/num_input_line.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace framework;
using ui_test::ShownBox;
using ui_test::UiFixture;

std::array<std::uint8_t, 4> recordOf(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

std::uint32_t valueOf(const std::array<std::uint8_t, 4>& rec)
{
    return rec[0] | std::uint32_t{rec[1]} << 8 | std::uint32_t{rec[2]} << 16 | std::uint32_t{rec[3]} << 24;
}

// One line in a dialog on the desktop, after a second line that has the focus.
struct LineInDialog {
    UiFixture f;
    TDialog* dialog = new TDialog({0, 0, 50, 8}, "Numbers");
    TInputLine* line;
    TInputLine* other = new TInputLine({2, 4, 20, 5}, 10);

    explicit LineInDialog(TInputLine* l) : line(l)
    {
        dialog->insert(line);
        dialog->insert(other);
        f.desk()->insert(dialog);
    }
    struct Outcome {
        bool valid;
        std::optional<ShownBox> box;
        std::uint32_t record;
        std::string textAfter;
    };
    // Validates text as OK does; a box that shows is read and closed with Enter.
    Outcome validate(const std::string& text, std::uint16_t command = cmOK)
    {
        line->setText(text);
        std::optional<ShownBox> box;
        f.h.term.call([&] { box = ui_test::topBox(); }).key(kbEnter);
        Outcome o{line->valid(command), box, 0, {}};
        std::array<std::uint8_t, 4> rec{};
        line->getData(rec);
        o.record = valueOf(rec);
        o.textAfter = line->text();
        return o;
    }
    std::string shown(std::uint32_t record)
    {
        const auto rec = recordOf(record);
        line->setData(rec);
        return line->text();
    }
};

struct Case {
    std::string text;
    const char* message; // null: valid
    std::uint32_t record;
    const char* textAfter; // null: the text as typed
};

void expectCases(const std::function<TInputLine*()>& make, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        LineInDialog d(make());
        const auto o = d.validate(c.text);
        EXPECT_EQ(o.valid, c.message == nullptr) << '"' << c.text << '"';
        if (c.message != nullptr) {
            ASSERT_TRUE(o.box.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*o.box, (ShownBox{"Error", c.message})) << '"' << c.text << '"';
        } else
            EXPECT_FALSE(o.box.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(o.record, c.record) << '"' << c.text << '"';
        EXPECT_EQ(o.textAfter, c.textAfter != nullptr ? c.textAfter : c.text) << '"' << c.text << '"';
    }
}

constexpr const char* kByteRange = "Number must be from 0 ( 0h )  to 255 ( ffh ) .";
constexpr const char* kWordRange = "Number must be from 0 ( 0h )  to 4294967295 ( ffffffffh ) .";
constexpr const char* kVoltRange = "Number must be from 2 to 12.5.";

TEST(NumericInputLines, UnsignedTextsInRadix16And10)
{
    const auto hexByte = [] { return new ui::TNumInputLine({2, 2, 20, 3}, 13, 16, 255, 0); };
    expectCases(hexByte, {
                             {"", nullptr, 0, "0"},
                             {"12G", "Invalid characters found: G.", 0x12, nullptr},
                             {"ff", nullptr, 255, nullptr},
                             {"FF", nullptr, 255, nullptr},
                             {"0xff", nullptr, 255, nullptr},
                             {"  +0XfF", nullptr, 255, nullptr},
                             {"256", kByteRange, 0x256, nullptr},
                             {"0x", "Invalid characters found: x.", 0, nullptr},
                             {"-", "Invalid characters found: -.", 0, nullptr},
                             {"5 ", "Invalid characters found:  .", 5, nullptr},
                         });
    const auto hexWord = [] { return new ui::TNumInputLine({2, 2, 20, 3}, 13, 16, 0xFFFFFFFF, 0); };
    expectCases(hexWord, {
                             {"FFFFFFFF", nullptr, 0xFFFFFFFF, nullptr},
                             {"1FFFFFFFF", kWordRange, 0xFFFFFFFF, nullptr},
                             {"FFFFFFFFFFFF", kWordRange, 0xFFFFFFFF, nullptr},
                         });
    const auto decimalWord = [] { return new ui::TNumInputLine({2, 2, 20, 3}, 13, 10, 0xFFFFFFFF, 0); };
    expectCases(decimalWord, {
                                 {"-1", nullptr, 4294967295, nullptr},
                                 {"4294967295", nullptr, 4294967295, nullptr},
                                 {"4294967296", kWordRange, 0xFFFFFFFF, nullptr},
                                 {"-4294967296", kWordRange, 0xFFFFFFFF, nullptr},
                             });
    // A rest of 143 characters, as a wide line can hold, is shown whole.
    const auto wide = [] { return new ui::TNumInputLine({2, 2, 40, 3}, 150, 10, 48, 1); };
    const std::string longRest(143, 'x');
    const std::string longMessage = "Invalid characters found: " + longRest + ".";
    expectCases(wide, {{"4" + longRest, longMessage.c_str(), 4, nullptr}});
    const auto pin = [] { return new ui::TNumInputLine({2, 2, 20, 3}, 6, 10, 48, 1); };
    expectCases(pin, {
                         {"0", "Number must be from 1 ( 1h )  to 48 ( 30h ) .", 0, nullptr},
                         {"48", nullptr, 48, nullptr},
                         {"ff", "Invalid characters found: ff.", 0, nullptr},
                     });
}

TEST(NumericInputLines, UnsignedRecordsBackToText)
{
    struct Back {
        std::uint32_t radix;
        std::uint32_t record;
        const char* text;
    };
    for (const Back& b : {Back{16, 255, "FF"}, Back{16, 0xABCDEF01, "ABCDEF01"}, Back{10, 4294967295, "-1"},
                          Back{10, 48, "48"}}) {
        LineInDialog d(new ui::TNumInputLine({2, 2, 20, 3}, 13, b.radix, 0xFFFFFFFF, 0));
        EXPECT_EQ(d.shown(b.record), b.text);
        const auto o = d.validate(d.line->text());
        EXPECT_TRUE(o.valid) << b.text;
        EXPECT_EQ(o.record, b.record) << b.text;
    }
}

TEST(NumericInputLines, BadRadixIsRefused)
{
    for (std::uint32_t radix : {0u, 1u, 37u})
        EXPECT_THROW(ui::TNumInputLine({0, 0, 10, 1}, 6, radix, 10, 0), std::invalid_argument) << radix;
}

TEST(NumericInputLines, FloatTextsAndRecords)
{
    const auto line = [] { return new ui::TFloatInputLine({2, 2, 20, 3}, 10, 12.5f, -10.0f); };
    expectCases(line, {
                          {"2.5", nullptr, std::bit_cast<std::uint32_t>(2.5f), nullptr},
                          {"-.5e1", nullptr, std::bit_cast<std::uint32_t>(-5.0f), nullptr},
                          {"12.6", "Number must be from -10 to 12.5.", std::bit_cast<std::uint32_t>(12.6f), nullptr},
                      });
    LineInDialog d(line());
    EXPECT_EQ(d.shown(std::bit_cast<std::uint32_t>(12.5f)), "12.5");
    EXPECT_EQ(d.shown(std::bit_cast<std::uint32_t>(1.0f / 3)), "0.3333333");
}

const std::vector<Case>& voltCases()
{
    static const std::vector<Case> cases = {
        {"1.9", kVoltRange, 190, nullptr},
        {"", kVoltRange, 0, "0"},
        {"5", nullptr, 500, nullptr},
        {"4.996", nullptr, 500, nullptr},
        {"4.994", nullptr, 499, nullptr},
        {"12.5", nullptr, 1250, nullptr},
        {"nan", "Invalid characters found: nan.", 0, nullptr},
        {"inf", "Invalid characters found: inf.", 0, nullptr},
        {"0x1p3", "Invalid characters found: x1p3.", 0, nullptr},
        {"5,0", "Invalid characters found: ,0.", 500, nullptr},
        {"1e", "Invalid characters found: e.", 100, nullptr},
        {"1e30", kVoltRange, 2147483647, nullptr},
        {"-1e30", kVoltRange, 0x80000000, nullptr},
        {"1e99999", kVoltRange, 2147483647, nullptr},
    };
    return cases;
}

ui::TVoltInputLine* voltLine() { return new ui::TVoltInputLine({2, 2, 20, 3}, 8, 12.5f, 2.0f); }

TEST(NumericInputLines, VoltTextsAndRecords)
{
    expectCases(voltLine, voltCases());
    LineInDialog d(voltLine());
    EXPECT_EQ(d.shown(500), "5");
    EXPECT_EQ(d.shown(1275), "12.75");
}

TEST(NumericInputLines, TimeTextsAndRecords)
{
    const auto tenths = [] { return new ui::TTimeInputLine({2, 2, 20, 3}, 8, 999.9f, 0, 10); };
    expectCases(tenths, {
                            {"999.9", nullptr, 9999, nullptr},
                            {"1000", "Number must be from 0 to 999.9.", 10000, nullptr},
                        });
    const auto units = [] { return new ui::TTimeInputLine({2, 2, 20, 3}, 8, 999.9f, 0, 1); };
    expectCases(units, {{"250", nullptr, 250, nullptr}});
    LineInDialog d(tenths());
    EXPECT_EQ(d.shown(9999), "999.9");
}

TEST(NumericInputLines, CancelAndTheValidityQueryNeverCheck)
{
    for (std::uint16_t command : {cmValid, cmCancel}) {
        LineInDialog d(new ui::TNumInputLine({2, 2, 20, 3}, 13, 16, 255, 0));
        const auto o = d.validate("12G", command);
        EXPECT_TRUE(o.valid) << command;
        EXPECT_FALSE(o.box.has_value()) << command;
        EXPECT_EQ(o.textAfter, "12G");
        LineInDialog v(voltLine());
        EXPECT_TRUE(v.validate("", command).valid);
        EXPECT_EQ(v.line->text(), "") << "an empty text stays empty";
    }
}

TEST(NumericInputLines, AFailureFocusesTheLineWithItsTextSelected)
{
    for (auto make : {std::function<TInputLine*()>([] { return new ui::TNumInputLine({2, 2, 20, 3}, 13, 16, 255, 0); }),
                      std::function<TInputLine*()>(voltLine)}) {
        LineInDialog d(make());
        ASSERT_TRUE(d.other->getState(sfFocused));
        EXPECT_FALSE(d.validate("12G").valid);
        EXPECT_TRUE(d.line->getState(sfFocused));
        TEvent key = TEvent::key(charKey('7'));
        d.dialog->handleEvent(key);
        EXPECT_EQ(d.line->text(), "7") << "the typed key replaces the whole text";
    }
}

// A locale that writes "1,5", the one the build made or one installed, for the scope of
// the test.
class CommaLocale {
public:
    CommaLocale()
    {
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = before != nullptr ? before : "C";
#ifdef UI_COMMA_LOCALE_DIR
        setenv("LOCPATH", UI_COMMA_LOCALE_DIR, 1);
        const bool built = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        unsetenv("LOCPATH");
        if (built)
            return;
#endif
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0)
                return;
        std::setlocale(LC_NUMERIC, saved_.c_str());
        installed_ = false;
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    bool installed() const { return installed_; }

private:
    std::string saved_;
    bool installed_ = true;
};

TEST(NumericInputLines, ACommaLocaleChangesNothing)
{
    CommaLocale comma;
    if (!comma.installed())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    expectCases(voltLine, voltCases());
    LineInDialog d(voltLine());
    EXPECT_EQ(d.shown(1275), "12.75");
}

} // namespace
