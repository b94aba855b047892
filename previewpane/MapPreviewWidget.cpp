/*
 * Shows a rendered PreviewResult centred across the top of the widget and maps pointer positions
 * back to tiles, objects and script commands. Redraw rebuilds the picture and the MapGeometry
 * together whenever the result, the shape or the size changes, and m_offset records where the
 * picture sits, so each pointer query subtracts it before asking the geometry or the renderer.
 * Hover text comes from DescribePoint and goes both to the tooltip and to TileHovered; a left
 * click resolves what lies under the pointer to a SourceRef and emits SourceClicked.
 */
#include "previewpane/MapPreviewWidget.h"

#include "preview/TerrainTable.h"
#include "render/MapRenderer.h"

#include <QMouseEvent>
#include <QPainter>

MapPreviewWidget::MapPreviewWidget(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, mouseMoveEvent would come only while a button is held, and hover text
    // would not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MapPreviewWidget::SetResult(std::shared_ptr<const preview::PreviewResult> result)
{
    m_result = std::move(result);
    Redraw();
}

void MapPreviewWidget::SetShape(MapShape shape)
{
    m_shape = shape;
    Redraw();
}

void MapPreviewWidget::Redraw()
{
    // Cleared first so that with no result, or a side of 0, nothing is drawn and TileAt and
    // ObjectAt find nothing.
    m_picture = QImage();
    m_geometry.reset();
    if (m_result && m_result->side > 0) {
        const int side = m_result->side;
        // Diamond extents in tiles: for side 168, about 237.6 across and 118.8 down, the same
        // proportions MapGeometry::PictureSize gives.
        const double across = m_shape == MapShape::Square ? side : 2.0 * side / std::sqrt(2.0);
        const double down = m_shape == MapShape::Square ? side : side / std::sqrt(2.0);
        // The legend wraps at the picture's width, which may come out
        // narrower than the widget and so take more rows: the map shrinks
        // until the legend it leaves room for fits below it.
        int legendWidth = width();
        double tilePixels = 0.5;
        // At most four passes. With a 600-pixel widget the legend is measured at 5 entries a row;
        // if the map then comes out 480 wide, only 4 fit a row, and if that takes more rows the
        // next pass measures at 480 and shrinks the map.
        for (int pass = 0; pass < 4; ++pass) {
            const int legend = MapRenderer::LegendHeight(*m_result, legendWidth);
            // The smaller of the two fits wins, kept at no less than half a pixel a tile, even
            // when the legend leaves no height.
            tilePixels = std::max(0.5, std::min(width() / across, (height() - legend) / down));
            const int pictureWidth = MapGeometry(side, m_shape, tilePixels).PictureSize().width();
            // Stop once the legend at the picture's own width needs no more height than was set
            // aside.
            if (MapRenderer::LegendHeight(*m_result, pictureWidth) <= legend)
                break;
            legendWidth = pictureWidth;
        }
        RenderOptions options;
        options.shape = m_shape;
        options.tilePixels = tilePixels;
        m_picture = MapRenderer::Render(*m_result, options);
        m_geometry.emplace(side, m_shape, tilePixels);
        // Centred across and aligned to the top; the same offset is subtracted from every pointer
        // point.
        m_offset = QPoint((width() - m_picture.width()) / 2, 0);
    }
    update();
}

void MapPreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The same colour as the renderer's background, so the picture's margins blend into the
    // widget.
    painter.fillRect(rect(), QColor(0x14, 0x16, 0x1a));
    if (!m_picture.isNull())
        painter.drawImage(m_offset, m_picture);
}

void MapPreviewWidget::resizeEvent(QResizeEvent *)
{
    Redraw();
}

std::optional<QPoint> MapPreviewWidget::TileAt(QPoint widgetPoint) const
{
    if (!m_geometry)
        return std::nullopt;
    // Widget point to picture point, then through the geometry's inverse transform to a tile.
    return m_geometry->TileAt(QPointF(widgetPoint - m_offset));
}

QString MapPreviewWidget::DescribeTile(QPoint tile) const
{
    if (!m_result)
        return {};
    const preview::PreviewResult &r = *m_result;
    // Expects a tile inside the map, as TileAt returns.
    const std::size_t t = static_cast<std::size_t>(r.Index({tile.x(), tile.y()}));
    const int terrain = r.terrain[t];
    QString text = tr("%1, %2: %3, height %4")
                       .arg(tile.x())
                       .arg(tile.y())
                       .arg(QString::fromStdString(preview::TerrainTable::Name(terrain)))
                       .arg(r.height[t]);
    if (r.cliff[t])
        text += tr(", cliff");
    // Each object on the tile is appended, in the order of the result's object list.
    for (const preview::PlacedObject &o : r.objects)
        if (o.pos.x == tile.x() && o.pos.y == tile.y())
            text += Describe(o);
    return text;
}

QString MapPreviewWidget::Describe(const preview::PlacedObject &o)
{
    // An owner of 0 is shown without a player.
    return o.owner ? tr("; %1 of player %2").arg(QString::fromStdString(o.name)).arg(o.owner)
                   : tr("; %1").arg(QString::fromStdString(o.name));
}

const preview::PlacedObject *MapPreviewWidget::ObjectAt(QPoint widgetPoint) const
{
    if (!m_result || !m_geometry)
        return nullptr;
    return MapRenderer::ObjectAt(*m_result, *m_geometry, QPointF(widgetPoint - m_offset));
}

QString MapPreviewWidget::DescribePoint(QPoint widgetPoint) const
{
    const auto tile = TileAt(widgetPoint);
    const preview::PlacedObject *object = ObjectAt(widgetPoint);
    if (!tile && !object)
        return {};
    // A mark reaches past its own tile: the object under the pointer comes
    // with the tile under it, once.
    QString text = tile ? DescribeTile(*tile) : QString();
    // Added only when the object stands on another tile or no tile is under the point, so one
    // object is not described twice.
    if (object && !(tile && object->pos.x == tile->x() && object->pos.y == tile->y()))
        text += Describe(*object);
    return text;
}

std::optional<preview::SourceRef> MapPreviewWidget::SourceAt(QPoint widgetPoint) const
{
    if (!m_result)
        return std::nullopt;
    const preview::PreviewResult &r = *m_result;
    const preview::PlacedObject *object = ObjectAt(widgetPoint);
    // A negative command becomes a huge unsigned value and fails this check like one past the end.
    if (object && static_cast<std::size_t>(object->command) < r.script.objects.size())
        return r.script.objects[static_cast<std::size_t>(object->command)].source;
    const auto tile = TileAt(widgetPoint);
    if (!tile)
        return std::nullopt;
    // A negative land number means the tile belongs to no land.
    const int land = r.landOf[static_cast<std::size_t>(r.Index({tile->x(), tile->y()}))];
    if (land >= 0) {
        const int command = r.lands[static_cast<std::size_t>(land)].command;
        if (static_cast<std::size_t>(command) < r.script.lands.size())
            return r.script.lands[static_cast<std::size_t>(command)].source;
    }
    return std::nullopt;
}

void MapPreviewWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QString text = DescribePoint(event->position().toPoint());
    setToolTip(text);
    emit TileHovered(text);
}

void MapPreviewWidget::mousePressEvent(QMouseEvent *event)
{
    // Only the left button looks for a source.
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto source = SourceAt(event->position().toPoint()))
        emit SourceClicked(*source);
}

void MapPreviewWidget::leaveEvent(QEvent *)
{
    // An empty description tells listeners the pointer has left the map.
    emit TileHovered(QString());
}
