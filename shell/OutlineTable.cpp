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

    // The views point into the items, which outlive the table's making; a
    // pair is known by the numbers of its two distinct texts.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<Text> distinct;
    const auto pool = [&](std::string_view text) {
        const auto [found, added] = numbers.try_emplace(text, static_cast<std::uint32_t>(distinct.size()));
        if (added) {
            distinct.push_back({static_cast<std::uint32_t>(m_pool.size()), static_cast<std::uint32_t>(text.size())});
            m_pool += text;
        }
        return found->second;
    };
    std::unordered_map<std::uint64_t, std::uint32_t> pairs;
    const auto pair = [&](const rms::OutlineItem &item) {
        const std::uint32_t label = pool(item.label);
        const std::uint32_t detail = pool(item.detail);
        const auto [found, added] =
            pairs.try_emplace((std::uint64_t(label) << 32) | detail, static_cast<std::uint32_t>(m_texts.size()));
        if (added)
            m_texts.push_back({distinct[label], distinct[detail]});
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
        entry.texts = pair(item);
        entry.firstChild = nextChild;
        nextChild += static_cast<std::uint32_t>(item.children.size());
    }
    m_pool.shrink_to_fit();
    m_texts.shrink_to_fit();
}

std::size_t OutlineTable::ChildCount(std::size_t place) const
{
    // The children's runs follow one another in place order, the last ending
    // with the table.
    const std::size_t end = place + 1 < m_entries.size() ? m_entries[place + 1].firstChild : m_entries.size();
    return end - m_entries[place].firstChild;
}

int OutlineTable::ParentOf(std::size_t place) const
{
    if (place < m_topCount)
        return -1;
    // The last item whose children start at or before the place.
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), place,
                                        [](std::size_t at, const Entry &e) { return at < e.firstChild; });
    return static_cast<int>(after - m_entries.begin()) - 1;
}

int OutlineTable::RowOf(std::size_t place) const
{
    const int parent = ParentOf(place);
    const std::size_t first = parent < 0 ? 0 : m_entries[static_cast<std::size_t>(parent)].firstChild;
    return static_cast<int>(place - first);
}

bool OutlineTable::SameShape(const OutlineTable &other) const
{
    return m_topCount == other.m_topCount
           && std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(), other.m_entries.end(),
                         [](const Entry &a, const Entry &b) { return a.firstChild == b.firstChild; });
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
        count = ChildCount(static_cast<std::size_t>(found));
    }
    return found;
}
