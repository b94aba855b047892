#include "render/PlayerColours.h"

#include <array>

namespace {

constexpr std::array<QRgb, 9> kColours = {
    0xffffffff,  // gaia
    0xff2a5cff,  // blue
    0xffe8241c,  // red
    0xff2ec82e,  // green
    0xfff5e11b,  // yellow
    0xff22d8d8,  // cyan
    0xffb43ce8,  // purple
    0xff8a8a8a,  // grey
    0xffff8c1a,  // orange
};

}  // namespace

QColor PlayerColours::Of(int player)
{
    if (player < 0 || player >= static_cast<int>(kColours.size()))
        return QColor(kColours[0]);
    return QColor(kColours[static_cast<std::size_t>(player)]);
}
