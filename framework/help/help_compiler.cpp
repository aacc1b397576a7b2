#include "framework/help/help_compiler.h"

#include "framework/help/help_format.h"
#include "framework/text/cp437_text.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace framework::help {

namespace {

struct Source {
    Topic topic;
    // Several contexts may share the topic; each gets its own index entry, and all of them point
    // at one body.
    std::vector<std::uint16_t> contexts;
};

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

class Compiler {
public:
    bool line(int number, std::string_view text, CompileError& error);
    std::vector<std::uint8_t> output() const;
    bool finish(CompileError& error);

private:
    bool fail(CompileError& error, int number, std::string message)
    {
        error = {number, std::move(message)};
        return false;
    }
    bool topicLine(int number, std::string_view rest, CompileError& error);
    void endParagraph() { open_ = false; }

    std::vector<Source> topics_;
    std::map<std::uint16_t, int> seen_;   // context -> line of its topic
    // True while the last paragraph of the last topic can take more lines. It must be false when a
    // topic starts, because line would otherwise call back() on an empty paragraph list.
    bool open_ = false;
};

bool Compiler::topicLine(int number, std::string_view rest, CompileError& error)
{
    std::size_t space = rest.find(' ');
    std::string_view list = rest.substr(0, space);
    std::string_view title = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    Source s;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        unsigned value = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // from_chars stops at the first character that is no digit, so the end test is what
        // refuses "12x". A sign is refused as well, and 70000 fails the 16-bit limit.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value > 0xFFFF)
            return fail(error, number, "bad help context \"" + std::string(item) + "\"");
        auto ctx = static_cast<std::uint16_t>(value);
        if (auto it = seen_.find(ctx); it != seen_.end())
            return fail(error, number, "duplicate context " + std::to_string(ctx) + " (first on line " + std::to_string(it->second) + ")");
        // Recorded while the list is being read, so "5,5" within one topic is a duplicate too.
        seen_[ctx] = number;
        s.contexts.push_back(ctx);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    if (s.contexts.empty())
        return fail(error, number, "a topic needs at least one context");
    if (blank(title))
        return fail(error, number, "a topic needs a title");
    s.topic.title = utf8ToCp437(title);
    // Measured after conversion, so the limit counts code page 437 bytes and not UTF-8 ones.
    if (s.topic.title.size() > kMaxTitle)
        return fail(error, number, "title too long");
    topics_.push_back(std::move(s));
    endParagraph();
    return true;
}

bool Compiler::line(int number, std::string_view text, CompileError& error)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    // Skipped ahead of the character check, so a comment may hold any text. It leaves open_ alone:
    // a comment inside a paragraph does not split it.
    if (!text.empty() && text[0] == '#')
        return true;
    // Refused here, before any conversion, so that no character is replaced unnoticed. The
    // position is counted from 0 and reported from 1.
    if (auto bad = firstUnmappable(text); bad != std::string_view::npos)
        return fail(error, number, "character at byte " + std::to_string(bad + 1) + " has no code page 437 form");
    if (!text.empty() && text[0] == '.') {
        constexpr std::string_view kTopic = ".topic ";
        if (text.substr(0, kTopic.size()) != kTopic)
            return fail(error, number, "unknown directive \"" + std::string(text.substr(0, text.find(' '))) + "\"");
        return topicLine(number, text.substr(kTopic.size()), error);
    }
    if (blank(text)) {
        endParagraph();
        return true;
    }
    if (topics_.empty())
        return fail(error, number, "text before the first topic");
    auto& paragraphs = topics_.back().topic.paragraphs;
    bool verbatim = text[0] == ' ' || text[0] == '\t';
    std::string converted = utf8ToCp437(text);
    // A change between plain and verbatim starts a new paragraph even without a blank line. The
    // lines "a", "b" and " x" give "a b" and then a verbatim " x". Plain lines are joined by a
    // space, verbatim ones by a line break.
    if (open_ && paragraphs.back().verbatim == verbatim) {
        paragraphs.back().text += verbatim ? '\n' : ' ';
        paragraphs.back().text += converted;
    } else {
        if (paragraphs.size() == kMaxParagraphs)
            return fail(error, number, "more than " + std::to_string(kMaxParagraphs) + " paragraphs in one topic");
        paragraphs.push_back({verbatim, std::move(converted)});
    }
    open_ = true;
    return true;
}

bool Compiler::finish(CompileError& error)
{
    if (topics_.empty())
        return fail(error, 0, "no topic");
    return true;
}

std::vector<std::uint8_t> Compiler::output() const
{
    std::vector<std::vector<std::uint8_t>> bodies;
    std::vector<IndexEntry> index;
    std::size_t entries = seen_.size();
    // Bodies follow the index, so its size must be known before the first offset is. seen_ holds
    // one element for each context accepted, which is also the number of index entries. The header
    // written below takes 12 bytes and an entry 10, and the two constants have to agree with that;
    // three contexts then put the first body at 12 + 30 = 42.
    std::size_t at = kHeaderSize + entries * kIndexEntrySize;
    for (const Source& s : topics_) {
        bodies.push_back(encodeTopic(s.topic));
        // The casts can cut off a large offset, but compileHelp then discards the result, since
        // the whole output is over the 32-bit limit too.
        for (std::uint16_t c : s.contexts)
            index.push_back({c, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(bodies.back().size())});
        at += bodies.back().size();
    }
    std::sort(index.begin(), index.end(), [](const IndexEntry& a, const IndexEntry& b) { return a.context < b.context; });
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    putU16(out, kVersion);
    putU16(out, 0);
    putU32(out, static_cast<std::uint32_t>(entries));
    for (const IndexEntry& e : index) {
        putU16(out, e.context);
        putU32(out, e.offset);
        putU32(out, e.size);
    }
    for (const auto& b : bodies)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace

std::optional<std::vector<std::uint8_t>> compileHelp(std::string_view source, CompileError& error)
{
    Compiler c;
    int number = 0;
    // A last line without a line break is still compiled, and a closing line break adds no further
    // line. An empty source skips the loop and fails in finish.
    while (!source.empty()) {
        std::size_t nl = source.find('\n');
        ++number;
        if (!c.line(number, source.substr(0, nl), error))
            return std::nullopt;
        source = nl == std::string_view::npos ? std::string_view() : source.substr(nl + 1);
    }
    if (!c.finish(error))
        return std::nullopt;
    auto out = c.output();
    if (out.size() > 0xFFFFFFFFu) {
        error = {0, "help file too large"};
        return std::nullopt;
    }
    return out;
}

} // namespace framework::help
