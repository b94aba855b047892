/*
 * Finds a handler by kind and id along a chain of maps.
 */
#include "framework/MessageMap.h"

MessageMap::MessageMap(const MessageMap *base, std::initializer_list<MessageMapEntry> entries)
    : m_pBase(base)
    , m_entries(entries)
{
}

const MessageMapEntry *MessageMap::Find(MessageMapEntry::Kind kind, int id) const
{
    // Own entries in table order, then each base, so a class overrides its base; ranges include
    // both ends.
    for (const MessageMap *map = this; map; map = map->m_pBase) {
        for (const MessageMapEntry &entry : map->m_entries) {
            if (entry.kind == kind && entry.firstId <= id && id <= entry.lastId)
                return &entry;
        }
    }
    return nullptr;
}
