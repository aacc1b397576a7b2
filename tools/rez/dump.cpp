#include "tools/rez/dump.h"

#include "framework/streams/encoding.h"
#include "framework/streams/ipstream.h"
#include "framework/streams/quoted_text.h"
#include "framework/streams/registry.h"
#include "framework/streams/resource_file.h"
#include "tools/rez/source_tokens.h"

#include <cstdio>

namespace tools {

namespace {

using framework::quotedText;

void appendHexLines(std::string& out, const std::string& indent, std::span<const std::uint8_t> bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 16) {
        out += indent;
        for (std::size_t j = i; j < bytes.size() && j < i + 16; ++j) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%s%02x", j == i ? "" : " ", bytes[j]);
            out += hex;
        }
        out += '\n';
    }
}

std::string at(std::size_t offset) { return " @" + std::to_string(offset); }

// Prints each field as the class reads it, nested objects indented.
class FieldPrinter : public framework::StreamObserver {
public:
    explicit FieldPrinter(std::string& out) : out_(out) {}

    void number(const char* type, std::size_t offset, std::int64_t value) override
    {
        line(std::string(type) + at(offset) + " = " + std::to_string(value));
    }
    void string(std::size_t offset, const std::optional<std::string>& value) override
    {
        line("string" + at(offset) + " = " + (value ? quotedText(*value) : std::string("absent")));
    }
    void bytes(std::size_t offset, std::span<const std::uint8_t> value) override
    {
        line("bytes" + at(offset) + " (" + std::to_string(value.size()) + ")");
        appendHexLines(out_, indent() + "  ", value);
    }
    void reference(std::size_t offset, std::optional<std::uint16_t> index) override
    {
        line("object" + at(offset) + " = " + (index ? "object " + std::to_string(*index) : std::string("null")));
    }
    void beginObject(std::size_t offset, std::string_view className) override
    {
        line(std::string(className) + at(offset));
        ++depth_;
    }
    void endObject() override { --depth_; }

private:
    std::string indent() const { return std::string(2 * (depth_ + 1), ' '); }
    void line(const std::string& text) { out_ += indent() + text + '\n'; }

    std::string& out_;
    int depth_ = 0;
};

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t i)
{
    return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | std::uint32_t{b[i + 3]} << 24;
}

// The class name of an object record, when its start is readable.
std::optional<std::string> classOf(std::span<const std::uint8_t> bytes, std::size_t& fieldsAt)
{
    if (bytes.size() < 3 || bytes[0] != framework::kPtrObject || bytes[1] != framework::kRecordBegin ||
        bytes[2] == framework::kAbsentString || 3u + bytes[2] > bytes.size())
        return std::nullopt;
    fieldsAt = 3u + bytes[2];
    return std::string(bytes.begin() + 3, bytes.begin() + static_cast<std::ptrdiff_t>(fieldsAt));
}

bool dumpObject(const framework::TResourceFile& file, const framework::TResourceFile::Entry& e, std::string& out)
{
    out += "resource " + quotedText(e.key) + " position " + std::to_string(e.position) + " size " +
           std::to_string(e.size) + "\n";
    const auto bytes = file.objectBytes(e.key);
    std::size_t fieldsAt = 0;
    const auto cls = classOf(bytes, fieldsAt);
    if (cls && !framework::streamRegistry().find(*cls)) {
        out += "  " + sourceWord(*cls) + at(e.position) + " (not registered), fields and end mark:\n";
        appendHexLines(out, "    ", bytes.subspan(fieldsAt));
        return true;
    }
    FieldPrinter printer(out);
    std::string error;
    if (file.get(e.key, &error, &printer))
        return true;
    out += "  error: " + error + "\n";
    return false;
}

} // namespace

bool dumpResourceFile(const std::vector<std::uint8_t>& bytes, const std::optional<std::string>& key,
                      std::string& out)
{
    out += "file size " + std::to_string(bytes.size());
    if (bytes.size() >= framework::TResourceFile::kHeaderSize)
        out += ", signature " + quotedText(std::string_view(reinterpret_cast<const char*>(bytes.data()), 4)) +
               ", length " + std::to_string(u32At(bytes, 4)) + ", index at " + std::to_string(u32At(bytes, 8));
    out += "\n";
    std::string error;
    auto file = framework::TResourceFile::fromBytes(bytes, error);
    if (!file) {
        out += "error: " + error + "\n";
        return false;
    }
    const auto& index = file->openedIndex();
    out += "index: " + std::to_string(index.size()) + " entries\n";
    for (const auto& e : index)
        out += "  " + quotedText(e.key) + " position " + std::to_string(e.position) + " size " +
               std::to_string(e.size) + "\n";
    bool ok = true;
    bool found = false;
    for (const auto& e : index) {
        if (key && e.key != *key)
            continue;
        found = true;
        ok = dumpObject(*file, e, out) && ok;
    }
    if (key && !found) {
        out += "error: no resource " + quotedText(*key) + "\n";
        return false;
    }
    return ok;
}

} // namespace tools
