#pragma once

#include "language/Outline.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A script's outline in the compact form the Outline pane keeps: one small
// record per item, laid out level by level so that each item's children are
// one run and an item is known by its place number. The runs follow the
// places' order, so an item's first child alone tells its children and its
// parent. Each distinct pair of label and detail is kept once, its bytes in
// one pool (a script repeats its "create_land  terrain_type FOREST" and
// "percent_chance 50" many times). The language core's items, a vector of
// children and two strings apiece, take several times as much for the
// hundreds of thousands of items of a large script.
class OutlineTable {
public:
    struct Entry {
        std::uint32_t begin = 0;  // byte range of the whole item
        std::uint32_t end = 0;
        std::uint32_t selectionBegin = 0;  // the item's own word
        std::uint32_t selectionEnd = 0;
        std::uint32_t firstChild = 0;  // the place of its first child
        std::uint32_t texts = 0;  // its label and detail, among the distinct pairs
    };

    OutlineTable() = default;
    explicit OutlineTable(const std::vector<rms::OutlineItem> &items);

    // The number of items at every level, and at the top.
    std::size_t Size() const { return m_entries.size(); }
    std::size_t TopCount() const { return m_topCount; }
    const Entry &At(std::size_t place) const { return m_entries[place]; }
    std::size_t ChildCount(std::size_t place) const;
    // The place of the item's parent, or -1 at the top.
    int ParentOf(std::size_t place) const;
    // The item's row under its parent.
    int RowOf(std::size_t place) const;
    std::string_view Label(const Entry &entry) const { return View(m_texts[entry.texts].label); }
    std::string_view Detail(const Entry &entry) const { return View(m_texts[entry.texts].detail); }

    // Whether both have the same items under the same parents, places and
    // labels aside.
    bool SameShape(const OutlineTable &other) const;
    // The place of the innermost item whose range holds the byte, or -1.
    int PlaceAt(std::uint32_t offset) const;

private:
    struct Text {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Texts {
        Text label;
        Text detail;
    };

    std::string_view View(Text text) const { return std::string_view(m_pool).substr(text.offset, text.length); }

    std::vector<Entry> m_entries;
    std::vector<Texts> m_texts;
    std::string m_pool;
    std::size_t m_topCount = 0;
};
