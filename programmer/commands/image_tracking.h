#pragma once
// Which configuration image the programmer holds: the one its firmware version brings up, until
// this run loads another.
namespace programmer {

// The built-in image the firmware holds after power-up, by the version number last read.
int versionConfigImage();
// Whether built-in image `wanted` must be sent before a device command: when it is not the
// version's image, or when this run has since loaded another.
bool configImageNeeded(int wanted);

namespace detail {
// After a load: built-in image k when it went out whole, else "other".
void noteImageLoad(const unsigned char* image, bool ok);
} // namespace detail

} // namespace programmer
