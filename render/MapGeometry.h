#pragma once

#include <QPointF>
#include <QSize>
#include <QTransform>

#include <optional>

enum class MapShape {
    Diamond,
    Square
};

// Where tiles fall in a drawn map, and back: tile space (x right, y down, one
// unit per tile) against picture space, as a square or as the game's diamond
// (west corner at the left, north at the top, half as tall as wide).
class MapGeometry {
public:
    MapGeometry(int side, MapShape shape, double tilePixels);

    QSize PictureSize() const;
    const QTransform &TileToPicture() const { return transform_; }
    // The tile under a picture point, or nothing outside the map.
    std::optional<QPoint> TileAt(QPointF picturePoint) const;
    QPointF TileCentre(int x, int y) const;
    int Side() const { return side_; }

private:
    int side_;
    MapShape shape_;
    double tilePixels_;
    QTransform transform_;
};
