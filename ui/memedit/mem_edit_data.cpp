#include "ui/memedit/mem_edit_data.h"

#include "framework/views/view.h"
#include "ui/commands.h"
#include "ui/edit_panes.h"

#include <algorithm>

namespace ui {

namespace {

std::int32_t lastTopOf(std::int32_t size)
{
    return size - size % TMemEditData::kLineBytes + TMemEditData::kLineBytes - TMemEditData::kPageSize;
}

} // namespace

std::string editAddressText(std::uint32_t address, int radix)
{
    return fixedDigits(address, static_cast<unsigned>(radix), TMemEditData::kAddressDigits);
}

TMemEditData::TMemEditData(std::uint32_t& top, buffers::TBuffer& aBuffer, framework::TView* aOwner)
    : buffer(aBuffer), lastTop(lastTopOf(aBuffer.size())), owner(aOwner),
      fillRecord{0, static_cast<std::uint32_t>(aBuffer.size() - 1), 255},
      swapRecord{0, static_cast<std::uint32_t>(aBuffer.size() - 1), 2}, top_(top)
{
    if (top_ >= static_cast<std::uint32_t>(std::max(size(), 0)))
        top_ = static_cast<std::uint32_t>(std::max(lastTop, 0));
    searchRecord.position = static_cast<std::int32_t>(top_);
    load();
}

TMemEditData::~TMemEditData() { flush(); }

void TMemEditData::load()
{
    loaded = buffer.read(page.data(), this->top(), kPageSize);
    undoCopy = page;
    dirty = false;
}

void TMemEditData::flush()
{
    if (!dirty)
        return;
    buffer.write(page.data(), this->top(), loaded);
    std::copy_n(page.begin(), loaded, undoCopy.begin());
    dirty = false;
}

void TMemEditData::undo()
{
    if (!dirty)
        return;
    page = undoCopy;
    dirty = false;
}

void TMemEditData::setTop(std::int64_t address)
{
    address = std::max<std::int64_t>(address, 0);
    if (address >= size())
        return;
    flush();
    top_ = static_cast<std::uint32_t>(address);
    originBeforePage = false;
    load();
}

void TMemEditData::setTopAndRedraw(std::int64_t address)
{
    setTop(address);
    framework::message(owner, framework::evBroadcast, UI_CMD_EDIT_REDRAW, nullptr);
}

void TMemEditData::lineUp()
{
    if (cursor < kLineBytes)
        setTop(static_cast<std::int64_t>(top_) - kLineBytes);
    else
        cursor -= kLineBytes;
}

void TMemEditData::lineDown()
{
    if (cursor >= kPageSize - kLineBytes)
        setTop(static_cast<std::int64_t>(top_) + kLineBytes);
    else
        cursor += kLineBytes;
}

void TMemEditData::byteLeft()
{
    if (cursor % kLineBytes == 0) {
        cursor += kLineBytes - 1;
        lineUp();
    } else
        --cursor;
}

void TMemEditData::byteRight()
{
    if (cursor % kLineBytes == kLineBytes - 1) {
        cursor -= kLineBytes - 1;
        lineDown();
    } else
        ++cursor;
}

void TMemEditData::store(std::uint8_t value)
{
    if (cursor >= loaded)
        return;
    page[static_cast<std::size_t>(cursor)] = value;
    dirty = true;
}

bool TMemEditData::searchNext()
{
    flush();
    buffers::BufSearchT s = searchRecord;
    s.position = static_cast<std::int32_t>(top_) + cursor - (originBeforePage ? 1 : 0);
    if (buffer.search(s, 0) == 0)
        return false;
    searchRecord.position = s.position;
    const int length = s.patternLength;
    originBeforePage = s.position < 0;
    if (originBeforePage) {
        // The match starts at address 0: the page shows it from its first byte.
        cursor = 0;
        highlightStart = 0;
        highlightEnd = length;
    } else if (s.forward) {
        cursor = s.position % kPageSize;
        if (cursor < length) // the match would begin before the page
            cursor = length + kLineBytes - length % kLineBytes;
        highlightStart = cursor - length;
        highlightEnd = cursor;
    } else {
        cursor = s.position % kPageSize;
        if (cursor + length >= kPageSize) // the match's last byte would lie past the page
            cursor -= kLineBytes - length % kLineBytes + length;
        highlightStart = cursor + 1;
        highlightEnd = cursor + length + 1;
    }
    top_ = static_cast<std::uint32_t>(std::max(s.position - cursor, 0));
    load();
    highlightOn = true;
    return true;
}

} // namespace ui
