/*
 * Makes a movable, floatable, icon-only toolbar and fills it from a toolbar resource. CreateEx
 * must come first, because it records the frame that LoadToolBar needs for the title and for each
 * button's command action. Each button that is not a separator takes the next image of the
 * resource's SVG strip.
 */
#include "framework/CToolBar.h"

#include "framework/CMDIFrameWnd.h"
#include "framework/StandardIds.h"
#include "framework/SvgIconEngine.h"
#include "framework/ToolBarResource.h"

#include <QAction>

namespace {

// One image of the strip as an icon.
QIcon StripImage(const ToolBarResource &resource, int index)
{
    // The index selects a horizontal slice of the strip. With images 16 px wide, index 2 covers x
    // from 32 to 48.
    auto *engine = new SvgIconEngine({{QString::fromLatin1(resource.imageStrip),
                                       QRectF(index * resource.imageWidth, 0, resource.imageWidth, resource.imageHeight)}});
    if (!engine->IsValid()) {
        delete engine;
        return {};
    }
    return QIcon(engine);
}

}  // namespace

CToolBar::CToolBar()
{
    setMovable(true);
    setFloatable(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool CToolBar::CreateEx(CMDIFrameWnd *parent, int id)
{
    m_pFrame = parent;
    setObjectName(QStringLiteral("toolbar%1").arg(id));
    parent->addToolBar(Qt::TopToolBarArea, this);
    parent->RegisterControlBar(id, this);
    return true;
}

bool CToolBar::LoadToolBar(int id)
{
    const ToolBarResource *resource = FindToolBarResource(id);
    if (!resource || !m_pFrame)
        return false;
    setWindowTitle(m_pFrame->windowTitle());
    setIconSize(QSize(resource->imageWidth, resource->imageHeight));
    // Separators take no image, so the counter advances only on real buttons.
    int image = 0;
    for (int button : resource->buttons) {
        if (button == ID_SEPARATOR) {
            addSeparator();
            continue;
        }
        QIcon icon = StripImage(*resource, image++);
        // A missing image ends the load with false; the buttons already added stay on the bar.
        if (icon.isNull())
            return false;
        QAction *action = m_pFrame->GetCommandAction(button);
        action->setIcon(icon);
        addAction(action);
    }
    return true;
}

void CToolBar::EnableDocking(Qt::ToolBarAreas areas)
{
    setAllowedAreas(areas);
}
