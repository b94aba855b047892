/*
 * Turns terrain ids into the colours of the map preview. Of asks the terrain table whether an id
 * is known. A known id takes its family's base colour from kFamilies and moves all three channels
 * by one small shared step. An unknown id gets a colour computed from the id alone. OfFamily and
 * FamilyLabel index the same table by the family's enum value, so the rows must follow the order
 * of rms::TerrainFamily.
 */
#include "render/TerrainColours.h"

#include "preview/TerrainTable.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct FamilyLook {
    QRgb rgb;
    const char *label;
};

// In the order of rms::TerrainFamily: greens for grass, blues for water, sand
// for beaches and desert, browns for dirt and roads, white-blue for ice and snow.
constexpr FamilyLook kFamilies[] = {
    {0xff5f9a34, QT_TRANSLATE_NOOP("TerrainColours", "Grass")},
    {0xff2a5ea8, QT_TRANSLATE_NOOP("TerrainColours", "Water")},
    {0xffe2cf8e, QT_TRANSLATE_NOOP("TerrainColours", "Beach")},
    {0xffa98a52, QT_TRANSLATE_NOOP("TerrainColours", "Dirt")},
    {0xff6fa8d8, QT_TRANSLATE_NOOP("TerrainColours", "Shallows")},
    {0xff7d8a3a, QT_TRANSLATE_NOOP("TerrainColours", "Underbrush")},
    {0xff8a9a3a, QT_TRANSLATE_NOOP("TerrainColours", "Farm")},
    {0xff1f4a1e, QT_TRANSLATE_NOOP("TerrainColours", "Forest")},
    {0xffd9c07c, QT_TRANSLATE_NOOP("TerrainColours", "Desert")},
    {0xff9c8468, QT_TRANSLATE_NOOP("TerrainColours", "Road")},
    {0xffd0e2f0, QT_TRANSLATE_NOOP("TerrainColours", "Ice")},
    {0xffeef2f6, QT_TRANSLATE_NOOP("TerrainColours", "Snow")},
    {0xff8a8a84, QT_TRANSLATE_NOOP("TerrainColours", "Rock")},
    {0xff56664a, QT_TRANSLATE_NOOP("TerrainColours", "Swamp")},
    {0xff303030, QT_TRANSLATE_NOOP("TerrainColours", "Special")},
};
// A row added or dropped without the same change to the enum makes this fail and stops the build.
static_assert(std::size(kFamilies) == static_cast<std::size_t>(rms::TerrainFamily::Special) + 1,
              "one look per terrain family");

// Clamping keeps a shaded channel within 0 to 255, however near either end the base channel lies.
int Shade(int channel, int step)
{
    return std::clamp(channel + step, 0, 255);
}

}  // namespace

QRgb TerrainColours::OfFamily(rms::TerrainFamily family)
{
    // The family must be a real enumerator: the value is used as an array index with no range
    // check.
    return kFamilies[static_cast<std::size_t>(family)].rgb;
}

QString TerrainColours::FamilyLabel(rms::TerrainFamily family)
{
    // QT_TRANSLATE_NOOP only marks the labels for extraction, and the lookup happens here at call
    // time. The context string must match the one used in the table.
    return QCoreApplication::translate("TerrainColours", kFamilies[static_cast<std::size_t>(family)].label);
}

QRgb TerrainColours::Of(int terrainId)
{
    if (!preview::TerrainTable::Known(terrainId)) {
        // Multiplying by a fixed constant gives the same colour for the same id on every call. A
        // negative id wraps to a large unsigned value. The top three bytes of the product become
        // red, green and blue.
        const auto h = static_cast<unsigned>(terrainId) * 2654435761u;
        return qRgb(static_cast<int>(h >> 24), static_cast<int>(h >> 16 & 0xff), static_cast<int>(h >> 8 & 0xff));
    }
    const QRgb base = OfFamily(preview::TerrainTable::Family(terrainId));
    // A small step per id, the same for all three channels, keeps the hue.
    const int step = (terrainId * 7) % 5 * 4 - 8;
    // For a non-negative id the step is -8, -4, 0, 4 or 8. For id 3: 3 * 7 = 21, 21 % 5 = 1, and 1
    // * 4 - 8 = -4 on each channel.
    return qRgb(Shade(qRed(base), step), Shade(qGreen(base), step), Shade(qBlue(base), step));
}
