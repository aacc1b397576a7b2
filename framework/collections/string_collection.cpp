#include "framework/collections/string_collection.h"

#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"

namespace framework {

void TStringItem::read(ipstream& is) { text = is.readString().value_or(std::string()); }

void TStringItem::write(opstream& os) const { os.writeString(text); }

std::string_view TStringCollection::keyOf(const TStreamable& item) const { return itemText(&item); }

std::string_view itemText(const TStreamable* item)
{
    auto* s = dynamic_cast<const TStringItem*>(item);
    return s != nullptr ? std::string_view(s->text) : std::string_view();
}

} // namespace framework
