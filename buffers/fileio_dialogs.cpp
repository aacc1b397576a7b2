#include "buffers/fileio_dialogs.h"

namespace buffers {

namespace {
FileIODialogs* installed = nullptr;
}

void installFileIODialogs(FileIODialogs* dialogs) { installed = dialogs; }

FileIODialogs* fileIODialogs() { return installed; }

} // namespace buffers
