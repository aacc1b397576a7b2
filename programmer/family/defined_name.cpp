/*
 * Streams name and value pairs and looks a value up by exact name. Items are cast to TDN
 * unchecked, which holds because readItem creates nothing else, so other classes must not be
 * inserted.
 */
#include "programmer/family/defined_name.h"

#include "framework/streams/opstream.h"

namespace programmer {

void TDN::read(framework::ipstream& is)
{
    name = is.readString(kMaxDefinedName).value_or("");
    value = is.readI16();
}

void TDN::write(framework::opstream& os) const
{
    os.writeString(name, kMaxDefinedName);
    os.writeI16(value);
}

std::string_view TDNCol::keyOf(const framework::TStreamable& item) const
{
    return static_cast<const TDN&>(item).name;
}

std::optional<std::int16_t> TDNCol::lookup(std::string_view name) const
{
    // A plain scan does not rely on the sort order; of duplicate names the first stored one wins.
    for (std::int32_t i = 0; i < count(); ++i) {
        const auto& dn = static_cast<const TDN&>(*at(i));
        if (dn.name == name)
            return dn.value;
    }
    return std::nullopt;
}

std::unique_ptr<framework::TStreamable> TDNCol::readItem(framework::ipstream& is)
{
    return framework::readItemOf<TDN>(is);
}

} // namespace programmer
