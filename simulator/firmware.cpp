/*
 * Simulates a device programmer's firmware at byte level. feed() collects bytes until
 * packetLength() reports a whole packet, and execute() then checks guards, adds the run time and
 * dispatches to memory, stored functions, the stream or the socket. Answers wait in reply_ and are
 * collected a byte at a time through request(), while pin() bypasses packets and goes to the
 * stream when one is active, otherwise to the socket. Protocol errors are reported through
 * violate() and end the handling of that packet. changed_ notes that the state has moved away from
 * what was loaded.
 */
#include "simulator/firmware.h"

#include "simulator/packet_length.h"
#include "simulator/socket/chips/chip_factory.h"

#include <algorithm>

namespace simulator {

namespace {

namespace c = wire::cmd;

constexpr std::size_t kContactReportBytes = 12;
constexpr std::uint64_t kStepMicros = 10;

// These carry two guard bytes right after the command, which shifts their arguments to p[3].
// kOverCurrent is not listed because it repeats its own command byte instead, checked in its case.
bool guarded(std::uint8_t command)
{
    switch (command) {
    case c::kVersion: case c::kWriteMemory: case c::kDownload: case c::kStart: case c::kLoadImage:
    case c::kSocketContacts: case c::kPowerOff: case c::kAlgorithmP:
        return true;
    default:
        return false;
    }
}

// Packets that answer, nest or stream cannot run from a stored body.
bool allowedInBody(std::uint8_t command)
{
    // Barring kStart and kDownload means a body can neither start another function nor replace the
    // one running. An unknown command would fall through to true, so download() tests the length
    // first.
    switch (command) {
    case c::kVersion: case c::kReadMemory: case c::kSocketContacts: case c::kLinkEcho: case c::kOverCurrent:
    case c::kShiftIn: case c::kShiftInReversed: case c::kLoadImage: case c::kDownload: case c::kStart:
    case c::kAlgorithmP:
        return false;
    default:
        return true;
    }
}

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Microseconds a timed packet keeps the programmer busy; 0 for the others.
std::uint64_t runTime(const std::uint8_t* p)
{
    // The added constants are minimum times: a short delay of 7 takes 10 microseconds, and a long
    // pulse of 0 still takes 100. Waits name no line, so their count starts at p[1] instead of
    // p[2]. A ramp with p[4] = 4 and a trailing time of 50 takes 5 * 10 + 50 = 100.
    switch (p[0]) {
    case c::kShortDelay: return p[2] + 3u;
    case c::kLongDelay: return u16(p + 2) * 100u;
    case c::kShortPulse1: case c::kShortPulse1 + 1: case c::kShortPulse3: return p[2] + 3u;
    case c::kLongPulse1: case c::kLongPulse1 + 1: case c::kLongPulse3: return (u16(p + 2) + 1u) * 100u;
    case c::kShortWait: return p[1];
    case c::kLongWait: return u16(p + 1) * 100u;
    case c::kPulse: return 1;
    case c::kRampDac: return (p[4] + 1u) * kStepMicros + u16(p + 5);
    case c::kDacStep: return kStepMicros;
    case c::kShiftOut: case c::kShiftOutReversed: case c::kShiftIn: case c::kShiftInReversed:
        return p[3] + 1u;
    default: return 0;
    }
}

} // namespace

Firmware::Firmware(SimState state) : state_(std::move(state)), packet_(kMaxPacketLength)
{
    // Power-up: the image the version brings up, no stored functions.
    state_.image = wire::kBuiltinImages[static_cast<std::size_t>(
        wire::residentImageIndex(wire::versionNumber(state_.version)))];
    // A setup whose chip cannot be built is replaced by an empty socket, so state_ does not
    // describe a chip that is not there.
    if (!insertChip(state_.socket))
        state_.socket = {};
    // Drains any mark left by the insertion; otherwise the first noteSocketWrites() could report a
    // change when nothing was written.
    socket_.takeContentsChanged();
    changed_ = false; // the state as loaded
}

// An empty kind means an empty socket and succeeds. An unknown kind returns false before anything
// is touched, so the previous chip and setup stay in place.
bool Firmware::insertChip(const SocketSetup& setup)
{
    std::unique_ptr<ChipModel> chip;
    if (!setup.kind.empty()) {
        chip = makeChip(setup.kind, setup.params, setup.contents);
        if (!chip)
            return false;
    }
    socket_.insert(std::move(chip), setup.placement, setup.damaged);
    state_.socket = setup;
    changed_ = true;
    return true;
}

// Copies the live chip's contents into the stored setup on request. Between calls
// state_.socket.contents may lag behind the chip, so read the state through here.
const SimState& Firmware::state() const
{
    if (const ChipModel* chip = socket_.chip()) {
        state_.socket.contents = chip->contents();
        // A chip that has written may have changed its parameters too (a PLD secured).
        if (chip->writeCount() > 0)
            state_.socket.params = chip->params();
    }
    return state_;
}

// Moves the socket's change mark into changed_. It has to follow whatever can make the chip write:
// pin traffic, stream starts and socket packets.
void Firmware::noteSocketWrites()
{
    if (socket_.takeContentsChanged())
        changed_ = true;
}

void Firmware::setVersion(std::string text)
{
    // Stored before the image is chosen, because the index is computed from state_.version. An
    // image loaded by packet is overwritten.
    state_.version = std::move(text);
    // A programmer with this firmware comes up holding the image its version implies.
    state_.image = wire::kBuiltinImages[static_cast<std::size_t>(
        wire::residentImageIndex(wire::versionNumber(state_.version)))];
    changed_ = true;
}

// Drops a half-received packet and an uncollected reply. Memory, stored functions, the stream and
// the socket keep their state.
void Firmware::resetLink()
{
    have_ = 0;
    replySize_ = replyRead_ = 0;
}

void Firmware::clearRecords()
{
    packets_.clear();
    violations_.clear();
    socket_.clearEvents();
}

void Firmware::feed(std::uint8_t b)
{
    if (have_ == 0)
        replySize_ = replyRead_ = 0; // a new packet drops an uncollected reply
    packet_[have_++] = b;
    // Asked again after each byte: 0 means an unknown command, a value above have_ means more
    // bytes are to come, and equality completes the packet.
    const std::size_t need = packetLength(packet_.data(), have_);
    if (need == 0) {
        violate(ViolationKind::UnknownCommand, b);
        have_ = 0;
    } else if (need == have_) {
        // Lets the next byte begin a new packet. The bytes themselves stay in packet_ for
        // execute() to read.
        have_ = 0;
        execute(packet_.data(), need, false);
    }
}

std::uint8_t Firmware::pin(std::uint8_t pinByte)
{
    // The answer is kept as well as returned. kOverCurrent puts its result in the same field.
    answer_ = stream_.active() ? stream_.pin(pinByte) : socket_.pin(pinByte);
    noteSocketWrites();
    return answer_;
}

bool Firmware::request(std::uint8_t& out)
{
    // A pending reply goes out before stream data. With neither available, out is left unwritten
    // and false is returned.
    if (replyPending()) {
        out = reply_[replyRead_++];
        return true;
    }
    if (stream_.active())
        return stream_.request(out);
    violate(ViolationKind::RequestWithoutReply, wire::kRequestByte);
    return false;
}

void Firmware::reply(const std::uint8_t* bytes, std::size_t n)
{
    // Copied because callers pass local arrays. reply_ has to hold the longest answer; the version
    // text alone can need 256 bytes.
    std::copy_n(bytes, n, reply_.begin());
    replySize_ = n;
    replyRead_ = 0;
}

// Turns a selector and word address into a pointer after checking the whole range. On null the
// violation has already been reported, so callers just return.
std::uint16_t* Firmware::memory(std::uint8_t selector, std::uint8_t addr, std::size_t count, std::uint8_t command)
{
    std::array<std::uint16_t, wire::kAreaWords>* words = nullptr;
    if (selector == wire::kAreaCounter)
        words = &state_.counterArea;
    else if (selector == wire::kAreaOther)
        words = &state_.otherArea;
    if (!words) {
        violate(ViolationKind::BadArea, command);
        return nullptr;
    }
    // The sum is computed as std::size_t and cannot wrap at 8 bits: address 250 with 10 words
    // gives 260, not 4.
    if (addr + count > wire::kAreaWords) {
        violate(ViolationKind::WordPastEnd, command);
        return nullptr;
    }
    return words->data() + addr;
}

void Firmware::readMemory(const std::uint8_t* p)
{
    // The count is sent less one, so 0 reads one word and 255 reads 256.
    const std::size_t count = p[3] + 1u;
    const std::uint16_t* words = memory(p[1], p[2], count, p[0]);
    if (!words)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        reply_[2 * i] = static_cast<std::uint8_t>(words[i]);
        reply_[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    replySize_ = 2 * count;
    replyRead_ = 0;
}

void Firmware::writeMemory(const std::uint8_t* p)
{
    const std::size_t count = p[5] + 1u;
    std::uint16_t* words = memory(p[3], p[4], count, p[0]);
    if (!words)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t word = u16(p + 6 + 2 * i);
        // Rewriting the same value does not count as a change.
        if (words[i] != word)
            changed_ = true;
        words[i] = word;
    }
}

void Firmware::download(const std::uint8_t* p, std::size_t n)
{
    const std::uint8_t* body = p + 7;
    const std::size_t size = n - 7;
    // The whole body is checked before anything is stored, so a rejected download leaves an
    // earlier function of that number intact. A length of 0 has to be caught first, or the loop
    // would not advance.
    for (std::size_t at = 0; at < size;) {
        const std::size_t need = packetLength(body + at, size - at);
        if (need == 0)
            return violate(ViolationKind::UnknownCommand, body[at]);
        if (need > size - at)
            return violate(ViolationKind::BodyEndsInsidePacket, body[at]);
        if (!allowedInBody(body[at]))
            return violate(ViolationKind::PacketNotAllowedInBody, body[at]);
        at += need;
    }
    // Copied, since p points into packet_, which the next packet overwrites.
    functions_[u16(p + 3)].assign(body, body + size);
}

// Bodies were checked whole at download: every packet is known, complete and may run here.
void Firmware::run(const std::vector<std::uint8_t>& body)
{
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t need = packetLength(body.data() + at, body.size() - at);
        execute(body.data() + at, need, true);
        at += need;
    }
}

void Firmware::execute(const std::uint8_t* p, std::size_t n, bool replayed)
{
    // Recorded ahead of the guard check, so refused packets appear in the trace too. Packets run
    // from a body are marked as replayed.
    if (trace_)
        packets_.push_back({std::vector<std::uint8_t>(p, p + n), replayed});
    const std::uint8_t command = p[0];
    if (guarded(command) && (p[1] != wire::kGuard1 || p[2] != wire::kGuard2))
        return violate(ViolationKind::WrongGuards, command);
    micros_ += runTime(p);
    switch (command) {
    case c::kLinkEcho: {
        std::uint8_t answer = wire::linkTestAnswer(p[1]);
        // Flips the lowest bit for one chosen probe byte, so an answer of 0x5A becomes 0x5B and
        // the link test sees a mismatch.
        if (wrongEchoFor_ == p[1])
            answer = static_cast<std::uint8_t>(answer ^ 0x01);
        return reply(&answer, 1);
    }
    case c::kVersion: {
        std::array<std::uint8_t, 256> text{};
        // The length has to fit the leading count byte: a 300-character version is cut to 255 and
        // sent as 256 bytes.
        const std::size_t length = std::min<std::size_t>(state_.version.size(), 255);
        text[0] = static_cast<std::uint8_t>(length);
        std::copy_n(state_.version.begin(), length, text.begin() + 1);
        return reply(text.data(), length + 1);
    }
    case c::kReadMemory:
        return readMemory(p);
    case c::kWriteMemory:
        return writeMemory(p);
    case c::kDownload:
        return download(p, n);
    case c::kStart: {
        const auto found = functions_.find(u16(p + 3));
        if (found == functions_.end())
            return violate(ViolationKind::UnknownFunction, command);
        // The reference stays valid during the run because a body cannot contain kDownload, which
        // alone changes functions_ here.
        return run(found->second);
    }
    case c::kLoadImage:
        // Compared before the copy below, which would make the two equal.
        if (!std::equal(p + 3, p + n, state_.image.begin()))
            changed_ = true;
        std::copy(p + 3, p + n, state_.image.begin());
        return;
    case c::kSocketContacts: {
        std::array<std::uint8_t, Socket::kContactBytes> reports{};
        socket_.contactReports(reports.data());
        return reply(reports.data(), reports.size());
    }
    case c::kOverCurrent:
        if (p[1] != c::kOverCurrent)
            return violate(ViolationKind::WrongGuards, command);
        // The socket is asked first, so its mark is taken even when overCurrent_ is set. Both are
        // used up by one query. The result goes to answer_, not into a reply.
        answer_ = (socket_.takeOverCurrent() || overCurrent_) ? 1 : 0;
        overCurrent_ = false;
        return;
    case c::kLamp:
        lamp_ = p[1];
        return;
    case c::kAlgorithmP:
        stream_.start(p + 4, p[3]);
        return noteSocketWrites();
    default:
        socketPacket(p);
        return noteSocketWrites();
    }
}

void Firmware::socketPacket(const std::uint8_t* p)
{
    switch (p[0]) {
    case c::kPowerOff:
        // Power-off also ends the stream, before the socket is switched off.
        stream_.end();
        return socket_.powerOff();
    case c::kDriveLevel: return socket_.setDriveLevel(p[1]);
    case c::kInputControl: return socket_.setInputControl(p[1]);
    case c::kSetDac: return socket_.setDac(p[1], p[2]);
    // The DAC goes straight to the value in p[3]; the steps between are not simulated, and their
    // duration is accounted for in runTime().
    case c::kRampDac: return socket_.setDac(p[1], p[3]);
    case c::kDacStep: return socket_.setDac(p[1], p[3]);
    case c::kVccDriver: case c::kRelayGround: case c::kVirtualGround:
    case c::kVhh1aDriver: case c::kVhh1bDriver: case c::kVhh2Driver:
        return socket_.switchPacket(p[0], p[1]);
    case c::kPulse: case c::kShortDelay: case c::kLongDelay:
        return socket_.holdLine(p[1]);
    case c::kShortPulse1: case c::kShortPulse1 + 1: case c::kShortPulse3:
        // The offset from kShortPulse1 plus 1 selects the driver, so kShortPulse1 uses entry 1 and
        // the next command entry 2.
        return socket_.pulseDriver(wire::kDriverCommands[static_cast<std::size_t>(p[0] - c::kShortPulse1 + 1)], p[1]);
    case c::kLongPulse1: case c::kLongPulse1 + 1: case c::kLongPulse3:
        return socket_.pulseDriver(wire::kDriverCommands[static_cast<std::size_t>(p[0] - c::kLongPulse1 + 1)], p[1]);
    case c::kShiftOut: case c::kShiftOutReversed:
        return socket_.shiftOut(p, p + 4);
    case c::kShiftIn: case c::kShiftInReversed: {
        // Zeroed first, so bits the socket does not fill in are sent as 0.
        std::array<std::uint8_t, 32> bits{};
        socket_.shiftIn(p, bits.data());
        return reply(bits.data(), wire::shiftDataBytes(p[3]));
    }
    default:
        return; // 'V': recorded only
    }
}

} // namespace simulator
