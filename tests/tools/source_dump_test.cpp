// rezdump's source mode on hand-made files: whatever it prints builds the same bytes again,
// and what it cannot print so is refused.
#include "framework/streams/resource_file.h"
#include "tools/rez/dump.h"
#include "tools/rez/registration.h"
#include "tools/rez/source.h"
#include "tools/rez/source_dump.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// An object record of the class name and fields, as the index points at it.
Bytes record(const std::string& cls, Bytes fields = {})
{
    Bytes b{2, '[', static_cast<std::uint8_t>(cls.size())};
    for (const char c : cls)
        b.push_back(static_cast<std::uint8_t>(c));
    for (const std::uint8_t f : fields)
        b.push_back(f);
    b.push_back(']');
    return b;
}

// A file laid out as rezbuild writes it, holding exactly these objects.
Bytes fileOf(const std::vector<std::pair<std::string, Bytes>>& objects)
{
    framework::TResourceFile file;
    for (const auto& [key, bytes] : objects)
        EXPECT_TRUE(file.putRaw(key, bytes));
    return file.image();
}

Bytes rebuilt(const std::string& source)
{
    framework::TResourceFile file;
    std::string error;
    EXPECT_TRUE(tools::buildFromSource(source, "dump.txt", file, error)) << error << "\n" << source;
    return file.image();
}

bool printable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= ' ' && c < 0x7F); });
}

class SourceDump : public ::testing::Test {
protected:
    void SetUp() override { tools::registerKnownClasses(); }
};

TEST_F(SourceDump, WhatItPrintsBuildsTheSameBytes)
{
    struct Case { const char* name; Bytes file; };
    const Case cases[] = {
        {"empty class name", fileOf({{"E", record("", {1, 2})}})},
        {"newline in a class name", fileOf({{"N", record("TA\nB", {1})}})},
        {"NUL in a class name", fileOf({{"Z", record("TA\0B"s)}})},
        {"NUL in a key", fileOf({{"K\0y"s, record("TFuseCode", {0x0a})}})},
        {"newline and tab in a key", fileOf({{"a\nb\tc", record("TFuseCode")}})},
        {"0xFF bytes", fileOf({{"\xff\xff", record("\xff", {0xff})}})},
        {"blank, quote, '#' and '\\'", fileOf({{"a \"#\\", record("T #\"\\")}})},
        {"empty key", fileOf({{"", record("TFuseCode", {3})}})},
        {"254-byte key", fileOf({{std::string(254, 'k'), record("TFuseCode")}})},
        {"254-byte key of control bytes", fileOf({{std::string(254, '\x01'), record(std::string(254, '\x7f'))}})},
        {"registered class under an odd key", fileOf({{"Version\n", record("TVersion", {6, 1})}, {"Version", record("TVersion", {6, 1})}})},
        {"no objects", fileOf({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out, error;
        ASSERT_TRUE(tools::dumpSource(c.file, out, error)) << error;
        EXPECT_TRUE(printable(out)) << out;
        EXPECT_EQ(rebuilt(out), c.file) << out;
    }
}

TEST_F(SourceDump, RefusesWhatNoSourceBuilds)
{
    const Bytes good = fileOf({{"A", record("TFuseCode", {1})}, {"B", record("TFuseCode", {2})}});
    const std::size_t indexAt = good[8];
    Bytes otherLimit = good;
    otherLimit[indexAt + 3 + 19 + 4] = 9;   // the index limit, 2 as rezbuild writes it
    Bytes swapped = good;                   // the objects in the other order, the index following
    std::swap_ranges(swapped.begin() + 12, swapped.begin() + 26, swapped.begin() + 26);   // 14 bytes each
    std::swap(swapped[indexAt + 3 + 19 + 12], swapped[indexAt + 3 + 19 + 12 + 10]);
    Bytes absentKey = fileOf({{std::string(254, 'k'), record("TFuseCode")}});
    absentKey[absentKey[8] + 3 + 19 + 12 + 8] = 0xFF;   // a key length of 255
    Bytes absentClass = fileOf({{"A", record("TFuseCode")}});
    absentClass[14] = 0xFF;
    struct Case { const char* name; Bytes file; const char* error; };
    const Case cases[] = {
        {"index limit other than the count", otherLimit, "not laid out as rezbuild writes it"},
        {"objects out of key order", swapped, "not laid out as rezbuild writes it"},
        {"key length 255", absentKey, "index entry without a key"},
        {"absent class name", absentClass, "object \"A\" has no source form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out, error;
        EXPECT_FALSE(tools::dumpSource(c.file, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(SourceDump, PlainDumpEscapesClassNamesAndKeys)
{
    std::string out;
    EXPECT_TRUE(tools::dumpResourceFile(fileOf({{"K\0\n"s, record("T\0\n\xff"s, {1})}}), std::nullopt, out));
    EXPECT_TRUE(printable(out)) << out;
    EXPECT_NE(out.find("resource \"K\\x00\\x0a\" position 12"), std::string::npos) << out;
    EXPECT_NE(out.find("  \"T\\x00\\x0a\\xff\" @12 (not registered)"), std::string::npos) << out;

    out.clear();
    const Bytes nested = record("TDNCol", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, '[', 2, 'X', 0, ']', 0, 0, 0, 0});
    EXPECT_FALSE(tools::dumpResourceFile(fileOf({{"D", nested}}), std::nullopt, out));
    EXPECT_TRUE(printable(out)) << out;
    EXPECT_NE(out.find("unknown class \"X\\x00\""), std::string::npos) << out;
}

} // namespace
