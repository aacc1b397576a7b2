#pragma once
// Which configuration image the programmer holds: the one its firmware version brings up, until
// this run loads another.
namespace programmer {

// The built-in image the firmware holds after power-up, by the version number last read.
int versionConfigImage();
// Whether built-in image `wanted` must be sent before a device command: when the programmer does
// not hold it, holding the image this run last loaded or, before any load, its version's image.
bool configImageNeeded(int wanted);

namespace detail {
// After a load: built-in image k when it went out whole, else "other".
void noteImageLoad(const unsigned char* image, bool ok);
} // namespace detail

} // namespace programmer
