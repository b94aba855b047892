/*
 * Draws icons from SVG drawings on request. The constructor sorts the drawings, DrawingFor picks
 * the one that serves a requested size, and pixmap renders that drawing's area into a transparent
 * pixmap of exactly that size. Finished pixmaps go into the process-wide QPixmapCache, and
 * renderers are shared per path through a static table, so repeated requests reuse both. paint
 * asks pixmap for the device's pixel size, and the other overrides report sizes, copy the engine
 * or tell whether it has any drawings.
 */
#include "framework/SvgIconEngine.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>

namespace {

// Each drawing is read once per run, however many icons and sizes use it.
QSvgRenderer &Renderer(const QString &path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    // operator[] adds an empty pointer for a new path, which the next line fills. A file that
    // cannot be read still gets a renderer, one whose isValid() is false, and it is kept rather
    // than read again.
    std::shared_ptr<QSvgRenderer> &renderer = renderers[path];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(path);
    return *renderer;
}

}  // namespace

SvgIconEngine::SvgIconEngine(std::vector<Drawing> drawings)
    : m_drawings(std::move(drawings))
{
    // The sort compares widths only, so DrawingFor's first match is the narrowest drawing that
    // also covers the requested height.
    std::ranges::sort(m_drawings, {}, [](const Drawing &drawing) { return drawing.area.width(); });
}

bool SvgIconEngine::IsValid() const
{
    // An engine with no drawings is invalid. Each Renderer call here also loads and caches that
    // file.
    return !m_drawings.empty() && std::ranges::all_of(m_drawings, [](const Drawing &drawing) { return Renderer(drawing.path).isValid(); });
}

const SvgIconEngine::Drawing &SvgIconEngine::DrawingFor(const QSize &size) const
{
    // Example: with drawings of 16x16 and 32x32, a 24x24 request skips 16 and takes 32, and a
    // 48x48 request matches neither and falls through to back().
    for (const Drawing &drawing : m_drawings) {
        if (drawing.area.width() >= size.width() && drawing.area.height() >= size.height())
            return drawing;
    }
    // Needs at least one drawing; pixmap checks for that before calling.
    return m_drawings.back();
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    if (size.isEmpty() || m_drawings.empty())
        return {};
    const Drawing &drawing = DrawingFor(size);
    // The key holds the mode but not the state, so every state shares one pixmap. Engines using
    // the same drawing and area share cache entries.
    const QString cacheKey = QStringLiteral("mapsmith-svg:%1:%2,%3,%4,%5:%6x%7:%8")
                                 .arg(drawing.path)
                                 .arg(drawing.area.x())
                                 .arg(drawing.area.y())
                                 .arg(drawing.area.width())
                                 .arg(drawing.area.height())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(int(mode));
    QPixmap pixmap;
    // The cache may evict entries at any time; a miss simply renders again.
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;

    QSvgRenderer &renderer = Renderer(drawing.path);
    // Nothing is cached for an unreadable drawing, so each request ends here again.
    if (!renderer.isValid())
        return {};
    pixmap = QPixmap(size);
    pixmap.fill(Qt::transparent);
    {
        // Keep the drawing's proportions, centred in the pixmap.
        const QSizeF fitted = drawing.area.size().scaled(QSizeF(size), Qt::KeepAspectRatio);
        // Example: a 16x8 area asked for at 32x32 is fitted to 32x16 and placed at (0, 8).
        const QRectF target(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2),
                            fitted);
        QPainter painter(&pixmap);
        // The renderer is shared by every icon using this path, so the view box is set right
        // before each render.
        renderer.setViewBox(drawing.area);
        renderer.render(&painter, target);
    }
    // The other looks come from the application's style. Without a QApplication, every mode gets
    // the normal pixmap.
    if (mode != QIcon::Normal && qApp) {
        QStyleOption option;
        option.palette = QApplication::palette();
        pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device()->devicePixelRatio();
    // A 16x16 rect on a device with ratio 2 asks for a 32x32 pixmap, which the ratio then draws
    // back at 16x16 logical size.
    QPixmap image = pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
    image.setDevicePixelRatio(scale);
    painter->drawPixmap(rect, image);
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const Drawing &drawing : m_drawings)
        sizes << drawing.area.size().toSize();
    return sizes;
}

QIconEngine *SvgIconEngine::clone() const
{
    // The copy finds the same renderers and cache entries through the paths. Its constructor sorts
    // the already sorted list again.
    return new SvgIconEngine(m_drawings);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("mapsmith-svg");
}

bool SvgIconEngine::isNull()
{
    return m_drawings.empty();
}
