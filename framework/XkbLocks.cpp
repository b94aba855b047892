/*
 * Reads whether the Caps, Num and Scroll Lock indicators are on through the X server's XKB
 * extension. It returns nothing when there is no GUI application or it is not running on X11.
 */
#include "framework/XkbLocks.h"

#include <QGuiApplication>

// The X headers come last: their macros clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

bool IndicatorOn(Display *display, const char *name)
{
    // With only_if_exists set to True, a name the server has never interned gives None and counts
    // as off; no atom is created.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    // A failed query also reads as off.
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

}  // namespace

std::optional<LockFlags> QueryXkbLocks()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockFlags{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                     IndicatorOn(display, "Scroll Lock")};
}
