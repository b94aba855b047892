/*
 * Builds one QTransform from tile space to picture space and derives from it the picture size, the
 * tile under a point and tile centres. A square map only scales by tilePixels; a diamond map uses
 * a matrix whose inverse TileAt applies before flooring and range-checking the result.
 */
#include "render/MapGeometry.h"

#include <cmath>

MapGeometry::MapGeometry(int side, MapShape shape, double tilePixels)
    : side_(side)
    , shape_(shape)
    , tilePixels_(tilePixels)
{
    const double k = tilePixels;
    if (shape == MapShape::Square) {
        transform_ = QTransform::fromScale(k, k);
    } else {
        // (x, y) -> ((x + y) k/sqrt2 ... ): a 45-degree turn, then half the height.
        const double h = k / std::sqrt(2.0);
        // With side 4 and h 1: tile corner (0,0) maps to (0,2), (4,0) to (4,0) at the top, (0,4)
        // to (4,4) at the bottom and (4,4) to (8,2), giving a picture 8 by 4.
        transform_ = QTransform(h, -h / 2, h, h / 2, 0, side * h / 2);
    }
}

QSize MapGeometry::PictureSize() const
{
    if (shape_ == MapShape::Square)
        return QSize(static_cast<int>(std::ceil(side_ * tilePixels_)), static_cast<int>(std::ceil(side_ * tilePixels_)));
    const double h = tilePixels_ / std::sqrt(2.0);
    return QSize(static_cast<int>(std::ceil(2 * side_ * h)), static_cast<int>(std::ceil(side_ * h)));
}

std::optional<QPoint> MapGeometry::TileAt(QPointF picturePoint) const
{
    // Both transforms are singular only when tilePixels is 0; then no point has a tile.
    bool invertible = false;
    const QPointF tile = transform_.inverted(&invertible).map(picturePoint);
    if (!invertible)
        return std::nullopt;
    // Floor rather than truncation, so a point just left of the map gives -1 and is rejected
    // instead of landing on tile 0.
    const int x = static_cast<int>(std::floor(tile.x())), y = static_cast<int>(std::floor(tile.y()));
    if (x < 0 || y < 0 || x >= side_ || y >= side_)
        return std::nullopt;
    return QPoint(x, y);
}

QPointF MapGeometry::TileCentre(int x, int y) const
{
    return transform_.map(QPointF(x + 0.5, y + 0.5));
}
