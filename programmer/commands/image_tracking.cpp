#include "programmer/commands/image_tracking.h"

#include "programmer/commands/command_state.h"
#include "wire/wire_protocol.h"

namespace programmer {

int versionConfigImage() { return detail::commandState().versionImage; }

bool configImageNeeded(int wanted)
{
    const int loaded = detail::commandState().loadedImage;
    const int held = loaded == detail::kImageAsVersion ? versionConfigImage() : loaded;
    return held != wanted;
}

namespace detail {

void noteImageLoad(const unsigned char* image, bool ok)
{
    int loaded = kImageOther;
    for (int k = 0; ok && k < static_cast<int>(wire::kBuiltinImages.size()); ++k)
        if (image == builtinConfigImage(k))
            loaded = k;
    commandState().loadedImage = loaded;
}

} // namespace detail
} // namespace programmer
