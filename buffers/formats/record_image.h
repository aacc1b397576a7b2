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

    // Creates a new image file, exclusively, named after `path`: its stem, a unique part and
    // its extension, so loads at once never share one. The image removes its file when it
    // goes.
    bool create(const std::string& path);
    const std::string& path() const { return path_; }
    // Appends bytes at the image end (the buffer's own contents before the records).
    void append(const std::uint8_t* data, std::size_t n);
    void setOrigin(std::uint32_t fileAddress, std::uint8_t blank);
    // Lays one record: skipped below the from-file address, cut where it reaches it;
    // a record starting past the image end above offset 0xFFFFFF is skipped.
    void lay(std::uint64_t address, const std::uint8_t* data, std::size_t n);
    // Progress after each record: the position in the file.
    void recordDone(std::istream& in) const;
    // Closes the file, which stays for reading back; false when any write failed.
    bool close();

private:
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::uint64_t end_ = 0;
    std::uint64_t pos_ = 0;
    std::uint32_t fileAddress_ = 0;
    std::uint8_t blank_ = 0;
    bool failed_ = false;
};

} // namespace buffers
