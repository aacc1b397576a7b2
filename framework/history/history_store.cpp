/*
 * Keeps one deque of texts per id in a map that initHistory creates and doneHistory drops. Without
 * the map, adding does nothing and each list counts as empty.
 */
#include "framework/history/history_store.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace framework {

namespace {

using Store = std::map<std::uint16_t, std::deque<std::string>>;

// A static inside the function is built on first use, whatever the start-up order of other files.
std::unique_ptr<Store>& store()
{
    static std::unique_ptr<Store> s;
    return s;
}

} // namespace

void initHistory() { store() = std::make_unique<Store>(); }

void doneHistory() { store().reset(); }

void historyAdd(std::uint16_t id, std::string_view text)
{
    if (!store() || text.empty() || text.size() > kHistoryTextMax)
        return;
    auto& list = (*store())[id];
    // Removing the equal entry first means that repeating a text in a full list of 20 pushes no
    // other text out.
    if (auto it = std::find(list.begin(), list.end(), text); it != list.end())
        list.erase(it);
    list.emplace_front(text);
    if (list.size() > kHistoryEntries)
        list.pop_back();
}

std::int32_t historyCount(std::uint16_t id)
{
    if (!store())
        return 0;
    auto it = store()->find(id);
    return it == store()->end() ? 0 : static_cast<std::int32_t>(it->second.size());
}

std::string historyStr(std::uint16_t id, std::int32_t index)
{
    // Also covers a missing store or id, since the count is then 0, so at() below finds its list.
    if (index < 0 || index >= historyCount(id))
        return {};
    return store()->at(id)[static_cast<std::size_t>(index)];
}

} // namespace framework
