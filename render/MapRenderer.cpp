#include "render/MapRenderer.h"

#include "preview/ObjectKinds.h"
#include "preview/TerrainTable.h"
#include "render/PlayerColours.h"

#include <QPainter>

#include <algorithm>
#include <set>

using preview::ObjectKind;
using preview::ObjectKinds;

namespace {

constexpr QRgb kCliffRgb = 0xff4a3420;
constexpr QRgb kBackground = 0xff14161a;
constexpr int kLegendRow = 18;
constexpr int kLegendColumn = 110;

int Channel(int value, double factor)
{
    return std::clamp(static_cast<int>(value * factor), 0, 255);
}

std::set<ObjectKind> KindsShown(const preview::PreviewResult &map)
{
    std::set<ObjectKind> kinds;
    for (const preview::PlacedObject &o : map.objects) {
        const ObjectKind kind = ObjectKinds::KindOf(o.object);
        if (ObjectKinds::Look(kind).shown)
            kinds.insert(kind);
    }
    return kinds;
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
            const std::uint32_t rgb = preview::TerrainTable::Look(map.terrain[t]).rgb;
            const int h = map.height[t];
            const int uphill = x > 0 && y > 0 ? map.height[t - static_cast<std::size_t>(s) - 1] : h;
            // Higher is lighter; a slope facing the north-west light is lighter still.
            const double factor = (1.0 + 0.05 * h) * (uphill > h ? 0.82 : uphill < h ? 1.15
                                                                                     : 1.0);
            line[x] = qRgb(Channel(static_cast<int>(rgb >> 16 & 0xff), factor),
                           Channel(static_cast<int>(rgb >> 8 & 0xff), factor),
                           Channel(static_cast<int>(rgb & 0xff), factor));
        }
    }
    return image;
}

void MapRenderer::DrawObjects(QPainter &painter, const preview::PreviewResult &map, const MapGeometry &geometry)
{
    const double unit = std::max(2.0, geometry.TileToPicture().map(QLineF(0, 0, 1, 0)).length());
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const preview::PlacedObject &o : map.objects) {
        const ObjectKind kind = ObjectKinds::KindOf(o.object);
        const preview::ObjectKindLook &info = ObjectKinds::Look(kind);
        if (!info.shown)
            continue;
        const QColor colour = info.playerOwned ? PlayerColours::Of(o.owner) : QColor(QRgb(0xff000000 | info.rgb));
        const QPointF c = geometry.TileCentre(o.pos.x, o.pos.y);
        if (kind == ObjectKind::TownCentre) {
            const double r = unit * 2.2;
            painter.fillRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), colour);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        } else if (kind == ObjectKind::Relic) {
            painter.setPen(QPen(colour, std::max(1.0, unit / 2)));
            painter.drawLine(QPointF(c.x() - unit, c.y()), QPointF(c.x() + unit, c.y()));
            painter.drawLine(QPointF(c.x(), c.y() - unit), QPointF(c.x(), c.y() + unit));
        } else {
            const double r = std::max(1.0, unit * 0.45);
            painter.fillRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), colour);
        }
    }
}

int MapRenderer::LegendHeight(const preview::PreviewResult &map, int width)
{
    const int perRow = std::max(1, width / kLegendColumn);
    const int entries = static_cast<int>(KindsShown(map).size()) + static_cast<int>(map.players.size());
    return ((entries + perRow - 1) / perRow) * kLegendRow + 8;
}

void MapRenderer::DrawLegend(QPainter &painter, const preview::PreviewResult &map, const QRect &area)
{
    const int perRow = std::max(1, area.width() / kLegendColumn);
    int i = 0;
    auto entry = [&](const QColor &colour, const QString &text) {
        const int x = area.left() + 6 + (i % perRow) * kLegendColumn;
        const int y = area.top() + 4 + (i / perRow) * kLegendRow;
        painter.fillRect(QRect(x, y + 3, 11, 11), colour);
        painter.setPen(Qt::white);
        painter.drawText(QRect(x + 16, y, kLegendColumn - 18, kLegendRow), Qt::AlignVCenter, text);
        ++i;
    };
    for (ObjectKind kind : KindsShown(map)) {
        const preview::ObjectKindLook &info = ObjectKinds::Look(kind);
        if (!info.playerOwned)
            entry(QColor(QRgb(0xff000000 | info.rgb)), QString::fromUtf8(info.label.data(), static_cast<int>(info.label.size())));
    }
    for (const preview::PlayerStart &p : map.players)
        entry(PlayerColours::Of(p.player), QStringLiteral("Player %1").arg(p.player));
}

QImage MapRenderer::Render(const preview::PreviewResult &map, const RenderOptions &options)
{
    const MapGeometry geometry(map.side, options.shape, options.tilePixels);
    const QSize size = geometry.PictureSize();
    const int legend = options.legend ? LegendHeight(map, size.width()) : 0;
    QImage picture(size.width(), size.height() + legend, QImage::Format_RGB32);
    picture.fill(kBackground);
    QPainter painter(&picture);
    painter.setTransform(geometry.TileToPicture());
    painter.drawImage(QPointF(0, 0), TileImage(map));
    painter.resetTransform();
    if (options.objects)
        DrawObjects(painter, map, geometry);
    if (options.legend)
        DrawLegend(painter, map, QRect(0, size.height(), size.width(), legend));
    return picture;
}
