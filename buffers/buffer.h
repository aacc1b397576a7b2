#pragma once
// The paged in-memory byte store behind every kind of device data.
#include <cstdint>
#include <memory>
#include <vector>

namespace buffers {

class TBuffer;

// One page of a buffer; offsets and counts are inside the page.
class TMemMap {
public:
    TMemMap(TBuffer* owner, std::uint32_t base, std::int32_t pageSize);

    void read(std::uint8_t* dest, std::int32_t offset, std::int32_t n) const;
    void write(const std::uint8_t* src, std::int32_t offset, std::int32_t n);
    std::uint8_t getByte(std::int32_t offset) const { return data_[static_cast<std::size_t>(offset)]; }
    void setByte(std::int32_t offset, std::uint8_t value) { data_[static_cast<std::size_t>(offset)] = value; }

    TBuffer* owner() const { return owner_; }
    std::uint32_t base() const { return base_; }

private:
    TBuffer* owner_;
    std::uint32_t base_;
    std::unique_ptr<std::uint8_t[]> data_;
};

// Inclusive range, in either order; the operation puts it in order.
struct BufRangeT {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t destination = 0; // copy
    std::uint8_t fillValue = 0;    // fill
    std::int16_t groupWidth = 0;   // swapBytes
};

struct BufSearchT {
    static constexpr int kMaxPattern = 51;
    std::int32_t forward = 1;
    std::int32_t position = 0;
    std::int32_t patternLength = 0;
    std::uint32_t callerState[2] = {0, 0};
    std::uint8_t pattern[kMaxPattern] = {};
};

// Puts start and end in order (signed) and answers end - start + 1.
std::int64_t orderRange(std::int32_t& start, std::int32_t& end);

class TBuffer {
public:
    TBuffer(std::int32_t size, std::int32_t pageKB);

    void resize(std::int32_t newSize);

    std::int32_t read(std::uint8_t* dest, std::int32_t address, std::int32_t n) const;
    std::int32_t write(const std::uint8_t* src, std::int32_t address, std::int32_t n);
    std::uint8_t getByte(std::int32_t address) const;
    void setByte(std::int32_t address, std::uint8_t value);

    int search(BufSearchT& s, int progress) const;
    void copy(BufRangeT& r, int progress);
    void fill(BufRangeT& r, int progress);
    void swapBytes(BufRangeT& r, int progress);
    std::uint32_t sum(std::int32_t start, std::int32_t end);
    std::uint16_t fuseSum(std::int32_t startBit);

    std::int32_t size() const { return size_; }
    std::int32_t pageSize() const { return pageSize_; }
    std::int32_t pageCount() const { return static_cast<std::int32_t>(pages_.size()); }
    const TMemMap& page(std::int32_t i) const { return *pages_[static_cast<std::size_t>(i)]; }
    std::uint32_t lastSum() const { return lastSum_; }

    std::uint32_t modified = 0;

private:
    // Runs f(page, in-page offset, piece length, position in transfer) for [address, address + n).
    template <class F> void forPieces(std::int64_t address, std::int64_t n, F f) const;
    void addPages(std::size_t count);
    // Orders the record and answers the part of its count inside the buffer; -1 for a
    // negative start.
    std::int64_t orderInside(BufRangeT& r, std::int32_t& start) const;
    int searchForward(BufSearchT& s, int progress) const;
    int searchBackward(BufSearchT& s, int progress) const;

    std::int32_t size_ = 0;
    std::int32_t pageSize_ = 0;
    std::vector<std::unique_ptr<TMemMap>> pages_;
    std::uint32_t lastSum_ = 0;
};

} // namespace buffers
