/*
 * Reads and writes the kernel object's header field by field: six counts, the spare bytes, then
 * the option block. The two functions must keep the same order, since the stream carries no field
 * names.
 */
#include "programmer/records/kernel_header.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <algorithm>

namespace programmer {

void readKernelHeader(framework::ipstream& is, KernelHeaderT& header)
{
    // Pointers, so that the loop fills the header's own fields.
    for (std::int16_t* count : {&header.varCount, &header.bufferCount, &header.listCount, &header.pinCount,
                                &header.functionCount, &header.cfunCount})
        *count = is.readI16();
    const auto spare = is.readBytes(kKernelHeaderSpare);
    // A short read leaves the spare bytes of the header as they were.
    if (spare.size() == kKernelHeaderSpare)
        std::copy(spare.begin(), spare.end(), header.spare.begin());
    readOptionBlock(is, header.options);
}

void writeKernelHeader(framework::opstream& os, const KernelHeaderT& header)
{
    for (std::int16_t count : {header.varCount, header.bufferCount, header.listCount, header.pinCount,
                               header.functionCount, header.cfunCount})
        os.writeI16(count);
    os.writeBytes(header.spare);
    writeOptionBlock(os, header.options);
}

} // namespace programmer
