/*
 * Serves characters from its own block and refills it from the source buffer. The position is
 * blockStart_ plus the offset into the block, so the two must change together. After a refill the
 * source already stands at the block's end, ahead of the reader.
 */
#include "buffers/formats/read_ahead.h"

namespace buffers {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

ReadAheadBuf::ReadAheadBuf(std::streambuf* from) : from_(from), block_(kBlock)
{
    const pos_type at = from_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    blockStart_ = at == pos_type(off_type(-1)) ? 0 : off_type(at);
    setg(block_.data(), block_.data(), block_.data());
}

ReadAheadBuf::int_type ReadAheadBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // The old block's length is added before setg replaces it: after a full first block from 0,
    // the next starts at 65536.
    blockStart_ += egptr() - eback();
    const std::streamsize n = from_->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
    setg(block_.data(), block_.data(), block_.data() + (n > 0 ? n : 0));
    return n > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

ReadAheadBuf::pos_type ReadAheadBuf::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which)
{
    const off_type here = blockStart_ + (gptr() - eback());
    if (dir == std::ios_base::cur && off == 0)
        return pos_type(here);
    // The source's own position is not the reader's, so a relative move is turned into an absolute
    // one.
    if (dir == std::ios_base::cur)
        return seekpos(pos_type(here + off), which);
    const pos_type to = from_->pubseekoff(off, dir, std::ios_base::in);
    if (to != pos_type(off_type(-1))) {
        blockStart_ = off_type(to);
        setg(block_.data(), block_.data(), block_.data());
    }
    return to;
}

ReadAheadBuf::pos_type ReadAheadBuf::seekpos(pos_type pos, std::ios_base::openmode)
{
    return seekoff(off_type(pos), std::ios_base::beg, std::ios_base::in);
}

} // namespace buffers
