#pragma once
// Binary files: bytes straight between the file and the buffer, by the byte lanes.
#include "buffers/file_transfer.h"
#include "buffers/formats/data_format.h"

namespace buffers {

class BinaryFormat final : public FormatReader, public FormatWriter {
public:
    int load(FileTransfer& transfer, std::istream& in) const override
    {
        transfer.beginLoad();
        return transfer.binaryReader(in, 1);
    }
    int save(FileTransfer& transfer, std::ostream& out) const override { return transfer.binaryWriter(out, 1); }
};

} // namespace buffers
