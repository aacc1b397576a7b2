#pragma once
// The temporary image a record-format load lays its records into: file layout, offset 0
// standing for the from-file address; gaps are filled with the blank value.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>

namespace buffers {

class RecordImage {
public:
    RecordImage() = default;
    ~RecordImage();
    RecordImage(const RecordImage&) = delete;
    RecordImage& operator=(const RecordImage&) = delete;

    // Creates (truncates) the image file for reading and writing.
    bool create(const std::string& path);
    // Appends bytes at the image end (the buffer's own contents before the records).
    void append(const std::uint8_t* data, std::size_t n);
    void setOrigin(std::uint32_t fileAddress, std::uint8_t blank);
    // Lays one record: skipped below the from-file address, cut where it reaches it;
    // a record starting past the image end above offset 0xFFFFFF is skipped.
    void lay(std::uint64_t address, const std::uint8_t* data, std::size_t n);
    // Progress after each record: the position in the file.
    void recordDone(std::istream& in) const;
    // Closes the file; false when any write failed.
    bool close();

private:
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n);

    std::FILE* file_ = nullptr;
    std::uint64_t end_ = 0;
    std::uint64_t pos_ = 0;
    std::uint32_t fileAddress_ = 0;
    std::uint8_t blank_ = 0;
    bool failed_ = false;
};

} // namespace buffers
