/*
 * Finds an object id's row by binary search over the table's id order; an id with no row gives
 * null.
 */
#include "language/ObjectKindTable.h"

#include <algorithm>

namespace rms::tables {

const ObjectKindInfo *FindObjectKind(int id)
{
    const std::span<const ObjectKindInfo> kinds = ObjectKinds();  // sorted by id
    const auto found = std::lower_bound(kinds.begin(), kinds.end(), id,
                                        [](const ObjectKindInfo &info, int value) { return info.id < value; });
    return found != kinds.end() && found->id == id ? &*found : nullptr;
}

}  // namespace rms::tables
