#include "shell/OutlineTable.h"

#include <algorithm>
#include <unordered_map>

OutlineTable::OutlineTable(const std::vector<rms::OutlineItem> &items)
    : m_topCount(items.size())
{
    // The items in place order: the top level, then each place's children
    // as one run, appended as the places are visited.
    std::vector<const rms::OutlineItem *> order;
    for (const rms::OutlineItem &item : items)
        order.push_back(&item);
    for (std::size_t place = 0; place < order.size(); ++place) {
        for (const rms::OutlineItem &child : order[place]->children)
            order.push_back(&child);
    }

    // The views point into the items, which outlive the table's making.
    std::unordered_map<std::string_view, Text> pooled;
    const auto pool = [&](std::string_view text) {
        const auto [found, added] = pooled.try_emplace(text);
        if (added) {
            found->second = {static_cast<std::uint32_t>(m_pool.size()), static_cast<std::uint32_t>(text.size())};
            m_pool += text;
        }
        return found->second;
    };
    m_entries.resize(order.size());
    std::uint32_t nextChild = static_cast<std::uint32_t>(m_topCount);
    for (std::size_t place = 0; place < order.size(); ++place) {
        const rms::OutlineItem &item = *order[place];
        Entry &entry = m_entries[place];
        entry.begin = item.begin;
        entry.end = item.end;
        entry.selectionBegin = item.selectionBegin;
        entry.selectionEnd = item.selectionEnd;
        entry.kind = item.kind;
        entry.label = pool(item.label);
        entry.detail = pool(item.detail);
        entry.firstChild = nextChild;
        entry.childCount = static_cast<std::uint32_t>(item.children.size());
        for (std::uint32_t child = 0; child < entry.childCount; ++child)
            m_entries[nextChild + child].parent = static_cast<int>(place);
        nextChild += entry.childCount;
    }
    m_pool.shrink_to_fit();
}

int OutlineTable::RowOf(std::size_t place) const
{
    const int parent = m_entries[place].parent;
    const std::size_t first = parent < 0 ? 0 : m_entries[static_cast<std::size_t>(parent)].firstChild;
    return static_cast<int>(place - first);
}

bool OutlineTable::SameShape(const OutlineTable &other) const
{
    return m_topCount == other.m_topCount
           && std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(), other.m_entries.end(),
                         [](const Entry &a, const Entry &b) { return a.childCount == b.childCount; });
}

int OutlineTable::PlaceAt(std::uint32_t offset) const
{
    // At each level the first item whose range holds the offset, found by
    // halving, as the items follow the text.
    int found = -1;
    std::size_t first = 0;  // the level's first place
    std::size_t count = m_topCount;
    for (;;) {
        const auto level = m_entries.begin() + static_cast<std::ptrdiff_t>(first);
        const auto levelEnd = level + static_cast<std::ptrdiff_t>(count);
        auto holder = std::upper_bound(level, levelEnd, offset, [](std::uint32_t at, const Entry &e) { return at < e.begin; });
        while (holder != level && std::prev(holder)->end >= offset)
            --holder;
        if (holder == levelEnd || holder->begin > offset || holder->end < offset)
            break;
        found = static_cast<int>(holder - m_entries.begin());
        first = holder->firstChild;
        count = holder->childCount;
    }
    return found;
}
