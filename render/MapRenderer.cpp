/*
 * Draws a PreviewResult into a QImage: a one-pixel-per-tile shaded terrain image stretched through
 * MapGeometry's transform, then object marks and, when asked, a legend under the map, both in
 * picture pixels. Marks and hit testing share MarkerRect and the same shown filter, so ObjectAt
 * finds what DrawObjects painted, walking backwards to pick the topmost. LegendHeight and
 * DrawLegend share the same columns and rows, so the height computed for a width fits the entries
 * drawn at that width.
 */
#include "render/MapRenderer.h"

#include "preview/ObjectKinds.h"
#include "preview/TerrainTable.h"
#include "render/PlayerColours.h"
#include "render/TerrainColours.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <set>

using preview::ObjectKind;
using preview::ObjectKinds;

namespace {

constexpr QRgb kCliffRgb = 0xff4a3420;
constexpr QRgb kBackground = 0xff14161a;
constexpr int kLegendRow = 18;
constexpr int kLegendColumn = 120;
constexpr int kLegendMark = 11;

// Scales one colour channel and clamps it: 240 times 1.15 is 276, which becomes 255.
int Channel(int value, double factor)
{
    return std::clamp(static_cast<int>(value * factor), 0, 255);
}

// How a kind is drawn: players' things are squares and discs in the player's
// colour with a dark rim; resources are diamonds, animals triangles, relics
// crosses and trees dots in colours of their own, so that no mark of a
// player can be taken for a resource of the same colour.
enum class Shape {
    Square,
    Disc,
    Frame,
    Diamond,
    Triangle,
    Cross,
    Dot
};

// The fallback after the switch covers a value that matches no listed kind.
Shape ShapeOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::TownCentre:
    case ObjectKind::Wall:
        return Shape::Square;
    case ObjectKind::Building:
        return Shape::Frame;
    case ObjectKind::Villager:
    case ObjectKind::Scout:
    case ObjectKind::King:
    case ObjectKind::Unit:
        return Shape::Disc;
    case ObjectKind::Gold:
    case ObjectKind::Stone:
    case ObjectKind::Forage:
    case ObjectKind::Fish:
        return Shape::Diamond;
    case ObjectKind::Herdable:
    case ObjectKind::Huntable:
    case ObjectKind::Boar:
    case ObjectKind::Predator:
        return Shape::Triangle;
    case ObjectKind::Relic:
        return Shape::Cross;
    case ObjectKind::Tree:
    case ObjectKind::Decoration:
    case ObjectKind::Marker:
        return Shape::Dot;
    }
    return Shape::Dot;
}

void DrawMark(QPainter &painter, Shape shape, const QRectF &r, const QColor &fill)
{
    const QPointF c = r.center();
    const QColor rim(0x10, 0x10, 0x10);
    switch (shape) {
    case Shape::Square:
        painter.setPen(QPen(rim, 1));
        painter.setBrush(fill);
        painter.drawRect(r);
        break;
    case Shape::Frame:
        // The stroke grows with the mark, at least 1.5 pixels, and the rectangle is inset by one
        // pixel so the stroke stays near the mark's bounds.
        painter.setPen(QPen(fill, std::max(1.5, r.width() / 5)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(1, 1, -1, -1));
        break;
    case Shape::Disc:
        painter.setPen(QPen(rim, 1));
        painter.setBrush(fill);
        painter.drawEllipse(r);
        break;
    case Shape::Diamond: {
        const QPointF points[] = {{c.x(), r.top()}, {r.right(), c.y()}, {c.x(), r.bottom()}, {r.left(), c.y()}};
        painter.setPen(QPen(rim, 1));
        painter.setBrush(fill);
        painter.drawPolygon(points, 4);
        break;
    }
    case Shape::Triangle: {
        const QPointF points[] = {{c.x(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}};
        painter.setPen(QPen(rim, 1));
        painter.setBrush(fill);
        painter.drawPolygon(points, 3);
        break;
    }
    case Shape::Cross:
        painter.setPen(QPen(fill, std::max(1.5, r.width() / 4)));
        painter.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        painter.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
        break;
    case Shape::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(r);
        break;
    }
}

QColor FillOf(const preview::PlacedObject &o)
{
    const preview::ObjectKindLook &look = ObjectKinds::Look(ObjectKinds::KindOf(o.object));
    // Unowned kinds have their look's colour made fully opaque.
    return look.playerOwned ? PlayerColours::Of(o.owner) : QColor(QRgb(0xff000000 | look.rgb));
}

struct LegendEntry {
    Shape shape;
    QColor colour;
    QString text;
};

// Entries come in three groups: object kinds in the order of the ordered set, then one per player
// start, then terrain families.
std::vector<LegendEntry> LegendEntries(const preview::PreviewResult &map)
{
    std::vector<LegendEntry> entries;
    std::set<ObjectKind> kinds;
    for (const preview::PlacedObject &o : map.objects) {
        const ObjectKind kind = ObjectKinds::KindOf(o.object);
        if (ObjectKinds::Look(kind).shown)
            kinds.insert(kind);
    }
    for (ObjectKind kind : kinds) {
        const preview::ObjectKindLook &look = ObjectKinds::Look(kind);
        // Player-owned kinds take each player's colour on the map, so their legend mark is a
        // neutral grey.
        const QColor colour = look.playerOwned ? QColor(0xd0, 0xd0, 0xd0) : QColor(QRgb(0xff000000 | look.rgb));
        entries.push_back({ShapeOf(kind), colour, QString::fromUtf8(look.label.data(), static_cast<int>(look.label.size()))});
    }
    for (const preview::PlayerStart &p : map.players)
        entries.push_back({Shape::Disc, PlayerColours::Of(p.player), QCoreApplication::translate("MapRenderer", "Player %1").arg(p.player)});
    // Terrains on the map by family, the most common first.
    std::map<rms::TerrainFamily, int> tiles;
    for (std::int16_t terrain : map.terrain)
        ++tiles[preview::TerrainTable::Family(terrain)];
    std::vector<std::pair<int, rms::TerrainFamily>> families;
    for (const auto &[family, count] : tiles)
        families.emplace_back(-count, family);
    std::sort(families.begin(), families.end());
    for (const auto &[count, family] : families)
        entries.push_back({Shape::Square, QColor(TerrainColours::OfFamily(family)), TerrainColours::FamilyLabel(family)});
    return entries;
}

}  // namespace

QImage MapRenderer::TileImage(const preview::PreviewResult &map)
{
    const int s = map.side;
    QImage image(s, s, QImage::Format_RGB32);
    for (int y = 0; y < s; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < s; ++x) {
            const std::size_t t = static_cast<std::size_t>(y * s + x);
            if (map.cliff[t]) {
                line[x] = kCliffRgb;
                continue;
            }
            const QRgb rgb = TerrainColours::Of(map.terrain[t]);
            const int h = map.height[t];
            // Compares with the neighbour at x-1, y-1; tiles on the top or left edge compare with
            // themselves and stay flat.
            const int uphill = x > 0 && y > 0 ? map.height[t - static_cast<std::size_t>(s) - 1] : h;
            // Higher is lighter; a slope facing the north-west light is lighter still.
            const double factor = (1.0 + 0.05 * h) * (uphill > h ? 0.82 : uphill < h ? 1.15
                                                                                     : 1.0);
            line[x] = qRgb(Channel(qRed(rgb), factor), Channel(qGreen(rgb), factor), Channel(qBlue(rgb), factor));
        }
    }
    return image;
}

QRectF MapRenderer::MarkerRect(const preview::PlacedObject &object, const MapGeometry &geometry)
{
    // The pixel length of one step along x, at least 2; for a diamond that is the length of (h,
    // -h/2), about 1.118 h.
    const double unit = std::max(2.0, geometry.TileToPicture().map(QLineF(0, 0, 1, 0)).length());
    const ObjectKind kind = ObjectKinds::KindOf(object.object);
    // Half widths in tiles: 0.6 for most marks, 2.2 for a town centre, half the footprint for a
    // building and 0.4 for a tree, each with a pixel floor so small maps still show them.
    double half = std::max(2.5, unit * 0.6);
    if (kind == ObjectKind::TownCentre)
        half = std::max(5.0, unit * 2.2);
    else if (kind == ObjectKind::Building)
        half = std::max(3.5, unit * ObjectKinds::Footprint(object.object) / 2.0);
    else if (kind == ObjectKind::Tree)
        half = std::max(1.0, unit * 0.4);
    const QPointF c = geometry.TileCentre(object.pos.x, object.pos.y);
    return QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
}

void MapRenderer::DrawObjects(QPainter &painter, const preview::PreviewResult &map, const MapGeometry &geometry)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const preview::PlacedObject &o : map.objects) {
        const ObjectKind kind = ObjectKinds::KindOf(o.object);
        if (ObjectKinds::Look(kind).shown)
            DrawMark(painter, ShapeOf(kind), MarkerRect(o, geometry), FillOf(o));
    }
}

const preview::PlacedObject *MapRenderer::ObjectAt(const preview::PreviewResult &map, const MapGeometry &geometry,
                                                   QPointF picturePoint)
{
    // The last drawn is on top.
    for (auto it = map.objects.rbegin(); it != map.objects.rend(); ++it)
        if (ObjectKinds::Look(ObjectKinds::KindOf(it->object)).shown && MarkerRect(*it, geometry).contains(picturePoint))
            return &*it;
    return nullptr;
}

int MapRenderer::LegendHeight(const preview::PreviewResult &map, int width)
{
    const int perRow = std::max(1, width / kLegendColumn);
    const int entries = static_cast<int>(LegendEntries(map).size());
    // For 11 entries at width 480, 4 fit a row, giving 3 rows and 3 times 18 plus 8, 62 pixels.
    return ((entries + perRow - 1) / perRow) * kLegendRow + 8;
}

void MapRenderer::DrawLegend(QPainter &painter, const preview::PreviewResult &map, const QRect &area)
{
    const int perRow = std::max(1, area.width() / kLegendColumn);
    painter.setRenderHint(QPainter::Antialiasing, true);
    int i = 0;
    for (const LegendEntry &entry : LegendEntries(map)) {
        // A 6-pixel left margin and a 4-pixel top margin, then a fixed grid of columns and rows.
        const int x = area.left() + 6 + (i % perRow) * kLegendColumn;
        const int y = area.top() + 4 + (i / perRow) * kLegendRow;
        DrawMark(painter, entry.shape, QRectF(x, y + 3, kLegendMark, kLegendMark), entry.colour);
        painter.setPen(Qt::white);
        painter.drawText(QRect(x + 16, y, kLegendColumn - 18, kLegendRow), Qt::AlignVCenter, entry.text);
        ++i;
    }
}

QImage MapRenderer::Render(const preview::PreviewResult &map, const RenderOptions &options)
{
    const MapGeometry geometry(map.side, options.shape, options.tilePixels);
    const QSize size = geometry.PictureSize();
    // Measured at the picture's own width, as MapPreviewWidget::Redraw expects.
    const int legend = options.legend ? LegendHeight(map, size.width()) : 0;
    QImage picture(size.width(), size.height() + legend, QImage::Format_RGB32);
    picture.fill(kBackground);
    QPainter painter(&picture);
    painter.setTransform(geometry.TileToPicture());
    // Under the tile transform each pixel of the tile image covers one whole tile, turned to a
    // diamond when the shape asks for it.
    painter.drawImage(QPointF(0, 0), TileImage(map));
    // Marks and the legend are placed in picture pixels; MarkerRect already maps tiles through the
    // geometry.
    painter.resetTransform();
    if (options.objects)
        DrawObjects(painter, map, geometry);
    if (options.legend)
        DrawLegend(painter, map, QRect(0, size.height(), size.width(), legend));
    // Carried into a PNG's text fields, so that a saved map says how to make it again.
    picture.setText(QStringLiteral("Seed"), QString::number(map.seed));
    picture.setText(QStringLiteral("Size"), QStringLiteral("%1 x %1 tiles").arg(map.side));
    picture.setText(QStringLiteral("Players"), QString::number(map.lobbyPlayers));
    return picture;
}
