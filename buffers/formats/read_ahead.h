#pragma once
// Input over another stream buffer in large blocks, whose position is known without asking
// the file, so a reader can report its position after every record at no cost.
#include <streambuf>
#include <vector>

namespace buffers {

class ReadAheadBuf final : public std::streambuf {
public:
    explicit ReadAheadBuf(std::streambuf* from);

protected:
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    std::streambuf* from_;
    std::vector<char> block_;
    off_type blockStart_ = 0; // position of the block's first byte
};

} // namespace buffers
