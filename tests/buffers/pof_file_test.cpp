// POF files: layout modes, data areas and masks, vectors, texts and the security packet, the
// match against the device's layout, and files written along the layout and read back.
#include "pof_fixture.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "framework/streams/registry.h"
#include "services/testing/recording_operator_services.h"
#include "tests/buffers/buffer_bytes.h"
#include "tests/programmer/fixtures/family_listing.h"

#include <tuple>

namespace {

using namespace testing_pof;
using buffers::TPOFCoreCode;
using listingtest::cat;
using listingtest::record;
using testing_buffers::littleEndian;

TPOFCoreCode parsed(const std::string& image, buffers::TVectors* vectors = nullptr)
{
    std::istringstream in(image);
    return TPOFCoreCode(in, vectors);
}

TEST(PofFile, LayoutModes)
{
    struct Case { const char* name; std::vector<Packet> packets; bool valid; std::int16_t mode; };
    const Case cases[] = {
        {"none", {withBody(4, "any")}, true, 0},
        {"tags 7 and 12", {area7("ab"), unit12()}, true, 1},
        {"and a tag 17", {area7("ab"), unit12(), area17("cd")}, false, 1},
        {"tags 6 and 17", {area6("ab"), area17("cd")}, true, 2},
        {"tag 12 then 6", {unit12(), area6("ab")}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPOFCoreCode code = parsed(pofImage(c.packets));
        EXPECT_EQ(code.valid(), c.valid);
        EXPECT_EQ(code.layoutMode(), c.mode);
    }
}

TEST(PofFile, AreasFillTheBufferInFileOrder)
{
    ui::RecordingOperatorServices services;
    const std::string first = dataOf(100), second = dataOf(28, 0x80);
    const std::string image = pofImage({area7(first), withBody(1, "between"), area7(second)});
    const TPOFCoreCode code = parsed(image);
    ASSERT_TRUE(code.valid());
    EXPECT_EQ(code.totalDataLength(), 128u);
    EXPECT_EQ(code.areas(), (std::vector<buffers::POFDataLocT>{{12 + 6 + 12, 100, 0xFF}, {12 + 18 + 100 + 13 + 18, 28, 0xFF}}));
    EXPECT_EQ(code.messages(), std::vector<std::string>{"between"});
    EXPECT_EQ(code.packets().count(), 2);

    PofDevice d(reference({unitOf(area7(first), 12), unitOf(area7(second), 12)}, 128, 1));
    d.buffer.write(bytesOf(std::string(200, '\xEE')).data(), 0, 200);
    ASSERT_EQ(d.read(image), 1) << testing::PrintToString(services.logLines(LogKind::Error));
    EXPECT_EQ(d.bytes(129), bytesOf(first + second + "\xEE"));
    EXPECT_EQ(services.logLines(LogKind::Detail), std::vector<std::string>{"between"});
}

TEST(PofFile, TheMaskOfATag7AreaAndOfTheOthers)
{
    ui::RecordingOperatorServices services;
    const std::string data = dataOf(16, 0xF0);
    std::string masked;
    for (const char c : data)
        masked += static_cast<char>(c & 0x0F);
    struct Case { const char* name; Packet packet; std::int16_t mode; std::string expect; };
    const Case cases[] = {
        {"tag 7, mask 0x000F", area7(data, 0x000F), 1, masked},
        {"tag 7, mask 0xFF0F: its low byte", area7(data, 0xFF0F), 1, masked},
        {"tag 6: 0xFF", area6(data), 2, data},
        {"tag 17: 0xFF", area17(data), 2, data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t sub = c.packet.tag == 6 ? 8 : 12;
        PofDevice d(reference({unitOf(c.packet, sub)}, 16, c.mode));
        ASSERT_EQ(d.read(pofImage({c.packet})), 1);
        EXPECT_EQ(d.bytes(16), bytesOf(c.expect));
    }
}

TEST(PofFile, VectorPackets)
{
    struct Case {
        const char* name;
        std::vector<Packet> packets;
        std::int16_t width;
        std::uint32_t count;
    };
    const Case cases[] = {
        {"3 of width 20, length 67", {vectorPacket(3, 20)}, 20, 3},
        {"count 0", {vectorPacket(0, 20)}, 20, 0},
        {"width 24 resets the list", {vectorPacket(2, 24)}, 24, 2},
        {"a second packet of the same width", {vectorPacket(2, 20), vectorPacket(1, 20)}, 20, 3},
        {"a second packet of another width", {vectorPacket(2, 20), vectorPacket(1, 21)}, 20, 2},
        {"records that do not fill the body", {withBody(10, vectorPacket(3, 20).body + "x")}, 20, 0},
        {"records of 1026 bytes", {vectorPacket(1, 1025)}, 20, 0},
        {"records of 1025 bytes", {vectorPacket(1, 1024)}, 1024, 1},
        {"a body shorter than its count", {withBody(10, "\x01")}, 20, 0},
    };
    EXPECT_EQ(vectorPacket(3, 20).length, 67u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buffers::TBuffer store(0, 4);
        buffers::TVectors vectors(20, &store);
        vectors.append("old");
        const TPOFCoreCode code = parsed(pofImage(c.packets), &vectors);
        EXPECT_TRUE(code.valid());
        EXPECT_EQ(vectors.width(), c.width);
        ASSERT_EQ(vectors.count(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(vectors.get(0), std::string(static_cast<std::size_t>(c.width), '1'));
        }
    }
}

TEST(PofFile, TheSecurityPacket)
{
    struct Case { const char* name; std::vector<Packet> extra; std::uint32_t before, after; std::vector<std::string> log; };
    const Case cases[] = {
        {"word 0", {security(0)}, 0x25, 0x05, {"Security OFF"}},
        {"word 1", {security(1)}, 0x05, 0x25, {"Security ON"}},
        {"none", {}, 0x25, 0x25, {}},
        {"none, clear", {}, 0x05, 0x05, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RecordingOperatorServices services;
        std::vector<Packet> packets{area7("ab")};
        packets.insert(packets.end(), c.extra.begin(), c.extra.end());
        PofDevice d(reference({unitOf(area7("ab"), 12)}, 2, 1));
        d.checkValues = c.before;
        ASSERT_EQ(d.read(pofImage(packets)), 1);
        EXPECT_EQ(d.checkValues, c.after);
        EXPECT_EQ(services.logLines(LogKind::Detail), c.log);
    }
}

TEST(PofFile, TextsAreLoggedAsTheyAre)
{
    ui::RecordingOperatorServices services;
    const std::string longText = std::string(600, 'x') + "%s%n";
    PofDevice d(reference({unitOf(withBody(2, "kept %d"), 7)}, 0, 0));
    ASSERT_EQ(d.read(pofImage({withBody(1, "one"), withBody(2, "kept %d"), withBody(3, longText), withBody(1, std::string("nul\0after", 9))})), 1);
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"one", "kept %d", std::string(511, 'x'), "nul"}));
    const auto layout = d.io().takePofCode();
    EXPECT_EQ(layout, nullptr) << "a new transfer holds none";
}

TEST(PofFile, AFileThatDoesNotMatchCopiesNothing)
{
    const std::string image = pofImage({area7(dataOf(8)), vectorPacket(2, 20), security(1)});
    struct Case { const char* name; std::unique_ptr<TPOFCoreCode> ref; };
    std::vector<Case> cases;
    cases.push_back({"another total", reference({unitOf(area7(dataOf(9)), 12)}, 9, 1)});
    cases.push_back({"another mode", reference({unitOf(area6(dataOf(8)), 8)}, 8, 2)});
    cases.push_back({"no reference", nullptr});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RecordingOperatorServices services;
        PofDevice d(std::move(c.ref));
        d.vectors.append("kept");
        auto io = d.io();
        std::istringstream in(image);
        EXPECT_EQ(io.readPof(in), 0);
        EXPECT_EQ(services.logLines(LogKind::Error),
                  std::vector<std::string>{"The file \" x.pof \" is not matched with current device !"});
        EXPECT_EQ(d.bytes(8), Bytes(8, 0));
        EXPECT_EQ(d.vectorTexts(), std::vector<std::string>{"kept" + std::string(16, 'N')});
        EXPECT_EQ(d.checkValues, 0u);
        EXPECT_EQ(io.takePofCode(), nullptr);
    }
}

TEST(PofFile, WrittenAlongTheLayoutAndReadBack)
{
    ui::RecordingOperatorServices services;
    // Five packets: a text unit, two areas, a body unit and a tag-8 unit of length 4.
    const Packet text = withBody(2, "design text");
    const Packet a = area7(std::string(100, '\0')), b = area7(std::string(28, '\0'));
    const Packet zeros{8, 4, std::string(4, '\0')};
    auto ref = reference({unitOf(text, 11), unitOf(a, 12), unitOf(unit12(), 14), unitOf(b, 12), unitOf(zeros, 4)}, 128, 1);
    PofDevice d(std::move(ref));
    const std::string data = dataOf(128, 3);
    d.buffer.write(bytesOf(data).data(), 0, 128);
    for (int i = 0; i < 10; ++i)
        d.vectors.append(std::string(20, static_cast<char>('0' + i)));

    const std::string image = d.write();
    std::vector<Packet> expected{text, area7(data.substr(0, 100)), unit12(), area7(data.substr(100)), vectorPacket(10, 20, '0'), zeros};
    EXPECT_EQ(image, pofImage(expected));
    EXPECT_EQ(image.substr(8, 4), std::string("\x06\0\0\0", 4)) << "the header counts the packets written";
    EXPECT_EQ(vectorPacket(10, 20).length, 214u);

    PofDevice back(reference({unitOf(text, 11), unitOf(a, 12), unitOf(unit12(), 14), unitOf(b, 12), unitOf(zeros, 4)}, 128, 1));
    auto io = back.io();
    std::istringstream in(image);
    ASSERT_EQ(io.readPof(in), 1) << testing::PrintToString(services.logLines(LogKind::Error));
    EXPECT_EQ(back.bytes(128), bytesOf(data));
    EXPECT_EQ(back.vectorTexts(), d.vectorTexts());
    const auto layout = io.takePofCode();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(io.takePofCode(), nullptr) << "handed over once";
    ASSERT_EQ(layout->packets().count(), d.ref->packets().count());
    for (std::int32_t i = 0; i < layout->packets().count(); ++i) {
        const auto& got = layout->packets().unit(i);
        const auto& want = d.ref->packets().unit(i);
        EXPECT_EQ(std::tie(got.tag, got.length, got.body), std::tie(want.tag, want.length, want.body)) << i;
    }
}

TEST(PofFile, ATag8UnitWritesItsLengthOfZeros)
{
    ui::RecordingOperatorServices services;
    PofDevice d(reference({buffers::TPOFUnit(8, 4, Bytes(4, 0))}, 0, 0));
    EXPECT_EQ(d.write(), pofImage({{8, 4, std::string(4, '\0')}}));
}

TEST(PofFile, VectorsAloneMakeOnePacket)
{
    ui::RecordingOperatorServices services;
    PofDevice d(reference({}, 0, 0));
    d.vectors.append(std::string(20, '1'));
    EXPECT_EQ(d.write(), pofImage({vectorPacket(1, 20)}));
}

TEST(PofFile, TheStreamFormOfALayout)
{
    framework::streamRegistry().add<buffers::TPOFUnit>();
    framework::streamRegistry().add<buffers::TPOFCollection>();
    const auto ref = reference({unitOf(area7("ab"), 12), unitOf(unit12(), 14)}, 2, 1);
    framework::opstream os;
    ref->write(os);
    framework::ipstream is(os.bytes());
    TPOFCoreCode back;
    back.read(is);
    ASSERT_TRUE(is.ok()) << is.error();
    EXPECT_TRUE(back.valid());
    EXPECT_EQ(back.totalDataLength(), 2u);
    EXPECT_EQ(back.layoutMode(), 1);
    EXPECT_EQ(back.packets().count(), 2);
}

// A unit: u16 tag, u32 length, u16 body size, the body.
Bytes unit(std::uint16_t tag, std::uint32_t length, const Bytes& body)
{
    return record("TPOFUnit", {littleEndian(tag, 2), littleEndian(length, 4), littleEndian(body.size(), 2), body});
}

// A layout: its units in a collection (count, limit, delta), the total and the mode.
Bytes layout(const std::vector<Bytes>& units, std::uint32_t total, std::uint16_t mode)
{
    Bytes list = cat({littleEndian(units.size(), 4), littleEndian(units.size(), 4), littleEndian(10, 4)});
    for (const Bytes& u : units)
        list = cat({list, u});
    return record("TPOFCoreCode", {record("TPOFCollection", list), littleEndian(total, 4), littleEndian(mode, 2)});
}

TEST(PofFile, StreamLayoutsAreHeldToTheirUnits)
{
    auto& r = framework::streamRegistry();
    r.add<buffers::TPOFUnit>();
    r.add<buffers::TPOFCollection>();
    r.add<buffers::TPOFCoreCode>();
    const Bytes sub7(12, 0), sub6(8, 0);
    struct Case { const char* name; Bytes bytes; const char* error; };
    const Case cases[] = {
        {"good", layout({unit(7, 112, sub7), unit(12, 2, {1, 2}), unit(8, 3, {0, 0, 0})}, 100, 1), nullptr},
        {"a total the areas do not give", layout({unit(7, 112, sub7)}, 99, 1), "whose units give total 100"},
        {"a mode the units do not give", layout({unit(6, 10, sub6)}, 2, 1), "and mode 2"},
        {"both modes", layout({unit(6, 10, sub6), unit(7, 12, sub7)}, 2, 2), "both modes"},
        {"an area's body not its sub-header", layout({unit(7, 112, Bytes(13, 0))}, 100, 1), "is not one a POF file gives"},
        {"an area shorter than its sub-header", layout({unit(7, 11, sub7)}, 0, 1), "is not one a POF file gives"},
        {"a body unit of another length", layout({unit(12, 14, {1})}, 0, 1), "is not one a POF file gives"},
        {"a tag the list does not keep", layout({unit(5, 2, {1, 0})}, 0, 0), "is not one a POF file gives"},
        {"a negative body size", layout({record("TPOFUnit", {2, 0, 0, 0, 0, 0, 0xFF, 0xFF})}, 0, 0), "is not one a POF file gives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framework::ipstream is(c.bytes);
        auto obj = is.readObject();
        if (!c.error) {
            EXPECT_TRUE(is.ok()) << is.error();
            continue;
        }
        EXPECT_EQ(obj, nullptr);
        EXPECT_NE(is.error().find(c.error), std::string::npos) << is.error();
    }
}

} // namespace
