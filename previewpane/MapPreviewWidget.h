#pragma once

#include "preview/PreviewResult.h"
#include "render/MapGeometry.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

// Shows a preview, fitted to the widget. Pointing at the map tells the tile's
// coordinates, terrain, height and objects; clicking an object or a land
// names the command that made it.
class MapPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit MapPreviewWidget(QWidget *parent = nullptr);

    void SetResult(std::shared_ptr<const preview::PreviewResult> result);
    void SetShape(MapShape shape);
    MapShape Shape() const { return m_shape; }
    const preview::PreviewResult *Result() const { return m_result.get(); }
    // The tile's coordinates, terrain, height and the objects on it.
    QString DescribeTile(QPoint tile) const;
    // What pointing at a point of the widget shows: the tile there, and the
    // object whose drawn mark covers the point.
    QString DescribePoint(QPoint widgetPoint) const;
    // The object whose drawn mark covers a point of the widget, or null.
    const preview::PlacedObject *ObjectAt(QPoint widgetPoint) const;
    // The command that made what is under the point: an object whose mark
    // covers it, else the land of the tile there.
    std::optional<preview::SourceRef> SourceAt(QPoint widgetPoint) const;
    // The tile under a point of the widget.
    std::optional<QPoint> TileAt(QPoint widgetPoint) const;
    QSize sizeHint() const override { return {520, 420}; }

signals:
    void TileHovered(const QString &description);
    void SourceClicked(const preview::SourceRef &source);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Redraw();
    static QString Describe(const preview::PlacedObject &object);

    std::shared_ptr<const preview::PreviewResult> m_result;
    MapShape m_shape = MapShape::Diamond;
    QImage m_picture;
    std::optional<MapGeometry> m_geometry;
    QPoint m_offset;
};
