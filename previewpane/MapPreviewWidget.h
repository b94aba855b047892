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
    const preview::PreviewResult *Result() const { return m_result.get(); }
    // What pointing at the tile shows.
    QString DescribeTile(QPoint tile) const;
    // The command that made what stands on the tile: an object there, else the land.
    std::optional<preview::SourceRef> SourceAt(QPoint tile) const;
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

    std::shared_ptr<const preview::PreviewResult> m_result;
    MapShape m_shape = MapShape::Diamond;
    QImage m_picture;
    std::optional<MapGeometry> m_geometry;
    QPoint m_offset;
};
