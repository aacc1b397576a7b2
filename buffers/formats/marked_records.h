#pragma once
// The reader shared by the formats whose records start at a mark character rather than at
// a line: MOS Technology (';') and Tektronix ('/'). A record of count 0 ends the file.
#include "buffers/formats/record.h"

#include <istream>
#include <string>

namespace buffers {

class RecordImage;

int readMarkedRecords(std::istream& in, char mark, RecordParser parse, RecordImage& image);

} // namespace buffers
