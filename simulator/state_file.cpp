#include "simulator/state_file.h"

#include "platform/byte_order_mark.h"
#include "platform/replace_file.h"
#include "simulator/socket/chips/chip_factory.h"
#include "simulator/socket/socket_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <span>
#include <sstream>
#include <vector>

namespace simulator {

namespace {

constexpr const char* kHeader = "VXSIM 1";
constexpr const char* kPowerOff = "power off";
constexpr std::size_t kMaxContents = 512 * 1024;             // the largest chip in the socket
constexpr std::size_t kMaxLine = 2 * kMaxContents + 16;       // its contents line
constexpr std::size_t kMaxFile = 2 * (kMaxLine + 1) + 16 * 1024; // that line, a socket line as long, the rest
constexpr std::size_t kMaxVersion = 255;                     // what the version reply holds
constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, std::uint8_t b)
{
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

bool decodeHex(const std::string& hex, std::vector<std::uint8_t>& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]);
        const int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return true;
}

void appendArea(std::string& out, const char* name, const std::array<std::uint16_t, wire::kAreaWords>& area)
{
    out += name;
    out += ' ';
    for (std::uint16_t word : area) {
        appendHex(out, static_cast<std::uint8_t>(word));
        appendHex(out, static_cast<std::uint8_t>(word >> 8));
    }
    out += '\n';
}

// "name HEX" with exactly `size` bytes (any size up to `size` when exact is false).
bool field(const std::string& line, const char* name, std::size_t size, bool exact, std::vector<std::uint8_t>& out)
{
    const std::string prefix = std::string(name) + ' ';
    if (line.compare(0, prefix.size(), prefix) != 0 || !decodeHex(line.substr(prefix.size()), out))
        return false;
    return exact ? out.size() == size : out.size() <= size;
}

bool readArea(const std::string& line, const char* name, std::array<std::uint16_t, wire::kAreaWords>& area)
{
    std::vector<std::uint8_t> bytes;
    if (!field(line, name, 2 * wire::kAreaWords, true, bytes))
        return false;
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return true;
}

// The lines of the text; on failure why the line after the last one taken is refused.
const char* splitLines(std::string_view text, std::vector<std::string>& lines)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return "the file ends inside the line";
        if (end - at > kMaxLine)
            return "the line is too long";
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return nullptr;
}

// The socket line and the chip's contents line, when it has one: 0 when both read, else the
// number (1 or 2) of the line refused.
int readSocket(const std::string& line, const std::string* contentsLine, SocketSetup& socket)
{
    auto setup = parseSocketLine(line);
    if (!setup)
        return 1;
    if (contentsLine && !field(*contentsLine, "contents", kMaxContents, false, setup->contents))
        return 2;
    if (!makeChip(setup->kind, setup->params, setup->contents))
        return 2;
    socket = std::move(*setup);
    return 0;
}

std::optional<SimState> refuse(std::string* why, std::size_t line, const std::string& reason)
{
    if (why)
        *why = std::to_string(line) + ": " + reason;
    return std::nullopt;
}

// Why the state's text would not read back, or null when it would.
// The other lines have bounded lengths: only the socket line's parameters can make it too long.
const char* unwritable(const SimState& state)
{
    if (state.version.size() > kMaxVersion)
        return "the version text is over 255 bytes";
    if (state.socket.contents.size() > kMaxContents)
        return "the chip contents are over 512 KB";
    if (!state.socket.kind.empty() && formatSocketLine(state.socket).size() > kMaxLine)
        return "the socket line is over 1 MB";
    return nullptr;
}

} // namespace

std::string formatState(const SimState& state)
{
    std::string out = std::string(kHeader) + '\n';
    out += "version ";
    for (char ch : state.version)
        appendHex(out, static_cast<std::uint8_t>(ch));
    out += '\n';
    appendArea(out, "area40", state.counterArea);
    appendArea(out, "area80", state.otherArea);
    out += "image ";
    for (std::uint8_t b : state.image)
        appendHex(out, b);
    out += '\n';
    if (state.poweredOff)
        out += std::string(kPowerOff) + '\n';
    if (state.socket.kind.empty())
        return out;
    out += formatSocketLine(state.socket) + '\n';
    if (!state.socket.contents.empty()) {
        out += "contents ";
        for (std::uint8_t b : state.socket.contents)
            appendHex(out, b);
        out += '\n';
    }
    return out;
}

std::optional<SimState> parseState(const std::string& text, std::string* why)
{
    const std::string_view body = platform::withoutByteOrderMark(text);
    std::vector<std::string> lines;
    if (const char* cut = splitLines(body, lines))
        return refuse(why, lines.size() + 1, cut);
    if (lines.empty() || lines[0] != kHeader)
        return refuse(why, 1, std::string("not \"") + kHeader + "\" (another file or another version)");
    if (lines.size() < 5)
        return refuse(why, lines.size() + 1, "the file ends early: a state has at least 5 lines");
    const auto notHex = [why](std::size_t line, const char* name, const std::string& size) {
        return refuse(why, line, std::string("not \"") + name + "\" and " + size + " bytes in hex");
    };
    SimState state;
    std::vector<std::uint8_t> bytes;
    if (!field(lines[1], "version", kMaxVersion, false, bytes))
        return notHex(2, "version", "at most " + std::to_string(kMaxVersion));
    state.version.assign(bytes.begin(), bytes.end());
    if (!readArea(lines[2], "area40", state.counterArea))
        return notHex(3, "area40", std::to_string(2 * wire::kAreaWords));
    if (!readArea(lines[3], "area80", state.otherArea))
        return notHex(4, "area80", std::to_string(2 * wire::kAreaWords));
    if (!field(lines[4], "image", wire::kConfigImageSize, true, bytes))
        return notHex(5, "image", std::to_string(wire::kConfigImageSize));
    std::copy(bytes.begin(), bytes.end(), state.image.begin());
    std::size_t next = 5;
    if (next < lines.size() && lines[next] == kPowerOff) {
        state.poweredOff = true;
        ++next;
    }
    if (next < lines.size()) {
        const std::string* contents = next + 1 < lines.size() ? &lines[next + 1] : nullptr;
        if (const int refused = readSocket(lines[next], contents, state.socket))
            return refuse(why, next + static_cast<std::size_t>(refused),
                          refused == 1 ? "not a socket line of a chip model with its parameters in range"
                                       : "not \"contents\" and the cells of the chip in hex");
        next += contents ? 2 : 1;
    }
    if (next < lines.size())
        return refuse(why, next + 1, "more lines than a state has");
    return state;
}

std::optional<SimState> readStateFile(const std::string& home, std::string& why)
{
    const std::string path = home + kStateFileName;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT)
            return SimState{};
        why = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string text(kMaxFile + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    const int error = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (error != 0) {
        why = path + ": " + std::strerror(error);
        return std::nullopt;
    }
    if (text.size() > kMaxFile) {
        why = path + ": the file is over " + std::to_string(kMaxFile / 1024) + " KB";
        return std::nullopt;
    }
    std::string where;
    auto state = parseState(text, &where);
    if (!state)
        why = path + ":" + where;
    return state;
}

SimState loadState(const std::string& home, std::ostream& diag)
{
    std::string why;
    if (auto state = readStateFile(home, why))
        return *state;
    const std::string path = home + kStateFileName;
    const std::string bad = home + kBadStateFileName;
    std::rename(path.c_str(), bad.c_str());
    diag << "voskarx-sim: " << why << "; kept as " << bad << ", the programmer starts fresh\n";
    return {};
}

bool saveState(const std::string& home, const SimState& state, std::ostream& diag)
{
    const std::string path = home + kStateFileName;
    if (const char* why = unwritable(state)) {
        diag << "voskarx-sim: cannot write " << path << ": " << why << "; the old state is kept\n";
        return false;
    }
    const std::string text = formatState(state);
    std::string why;
    if (platform::replaceFile(path, std::as_bytes(std::span(text)), why))
        return true;
    diag << "voskarx-sim: cannot write " << path << "; the old state is kept\n";
    return false;
}

} // namespace simulator
