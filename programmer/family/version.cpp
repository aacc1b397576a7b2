/*
 * Streams the version word, formats it for display and checks a file's version against the
 * program's.
 */
#include "programmer/family/version.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

#include <cstdio>

namespace programmer {

void TVersion::read(framework::ipstream& is) { version = is.readU16(); }

void TVersion::write(framework::opstream& os) const { os.writeU16(version); }

std::string versionText(std::uint16_t version)
{
    char text[16];
    // The padding keeps the hundredths in place: 205 gives "2.05", not "2.5".
    std::snprintf(text, sizeof text, "%u.%02u", version / 100u, version % 100u);
    return text;
}

bool familyVersionMatches(const framework::TResourceFile& file)
{
    auto obj = file.get("Version");
    // The cast also yields null for a missing object, so that and a wrong class both count as no
    // match.
    auto* v = dynamic_cast<TVersion*>(obj.get());
    return v && v->version == kDataVersion;
}

} // namespace programmer
