#include "programmer/devcode/nc_pin_map.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <algorithm>

namespace programmer {

void TNCPinMap::read(framework::ipstream& is)
{
    const auto b = is.readBytes(kNCPinMapSize);
    if (is.ok())
        std::copy(b.begin(), b.end(), bytes_.begin());
}

void TNCPinMap::write(framework::opstream& os) const { os.writeBytes(bytes_); }

} // namespace programmer
