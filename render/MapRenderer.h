#pragma once

#include "preview/PreviewResult.h"
#include "render/MapGeometry.h"

#include <QImage>

class QPainter;

struct RenderOptions {
    MapShape shape = MapShape::Diamond;
    double tilePixels = 4.0;
    bool objects = true;
    bool legend = true;  // a strip under the map with the marks and player colours
};

// Draws a preview: a colour per terrain, lighter with height and shaded from
// the north-west, cliffs dark, objects as small marks in kind or player colours.
class MapRenderer {
public:
    static QImage Render(const preview::PreviewResult &map, const RenderOptions &options);
    // One pixel per tile, x right and y down.
    static QImage TileImage(const preview::PreviewResult &map);
    static void DrawObjects(QPainter &painter, const preview::PreviewResult &map, const MapGeometry &geometry);
    static int LegendHeight(const preview::PreviewResult &map, int width);
    static void DrawLegend(QPainter &painter, const preview::PreviewResult &map, const QRect &area);
};
