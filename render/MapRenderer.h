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
// the north-west, cliffs dark, objects as marks whose shape tells their kind
// and whose fill tells the player (for players' objects) or the resource.
class MapRenderer {
public:
    static QImage Render(const preview::PreviewResult &map, const RenderOptions &options);
    // One pixel per tile, x right and y down.
    static QImage TileImage(const preview::PreviewResult &map);
    static void DrawObjects(QPainter &painter, const preview::PreviewResult &map, const MapGeometry &geometry);
    // Where an object's mark is drawn, in picture points.
    static QRectF MarkerRect(const preview::PlacedObject &object, const MapGeometry &geometry);
    // The object whose drawn mark holds a picture point (the top one), or null.
    static const preview::PlacedObject *ObjectAt(const preview::PreviewResult &map, const MapGeometry &geometry,
                                                 QPointF picturePoint);
    static int LegendHeight(const preview::PreviewResult &map, int width);
    static void DrawLegend(QPainter &painter, const preview::PreviewResult &map, const QRect &area);
};
