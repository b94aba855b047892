#pragma once

#include "language/LanguageTables.h"

#include <QRgb>
#include <QString>

// Colours of terrains on a drawn map: one colour family per terrain kind from
// the terrain-ids table, each id a shade of its family's colour, so that
// neighbouring terrains of one family stay apart; ids beyond the table get a
// stable colour of their own.
class TerrainColours {
public:
    static QRgb Of(int terrainId);
    static QRgb OfFamily(rms::TerrainFamily family);
    static QString FamilyLabel(rms::TerrainFamily family);
};
