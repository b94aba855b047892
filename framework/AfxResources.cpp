/*
 * Turns the tables of res/ into Qt types: strings read as Latin-1, prompts split and cut to
 * length, and icons drawn from SVG.
 */
#include "framework/AfxResources.h"

#include "framework/IconResource.h"
#include "framework/StringTable.h"
#include "framework/SvgIconEngine.h"

namespace {

constexpr qsizetype kMaxStatusText = 255;
constexpr qsizetype kMaxTooltip = 79;

}  // namespace

std::optional<QString> AfxLoadString(int id)
{
    const char *text = FindResourceString(id);
    if (!text)
        return std::nullopt;
    return QString::fromLatin1(text);
}

CommandPrompt AfxLoadPrompt(int id)
{
    const std::optional<QString> text = AfxLoadString(id);
    if (!text)
        return {};
    // "Open\nOpen a file" gives status "Open" and tooltip "Open a file"; without a line feed the
    // whole string, cut to 255 characters, is the status.
    const qsizetype newline = text->indexOf(QLatin1Char('\n'));
    if (newline < 0)
        return {text->left(kMaxStatusText), {}};
    return {text->left(std::min(newline, kMaxStatusText)), text->mid(newline + 1).left(kMaxTooltip)};
}

QIcon AfxLoadIcon(int id)
{
    const IconResource *resource = FindIconResource(id);
    if (!resource)
        return {};
    // Each SVG text is paired with the 16 or 32 pixel frame it is drawn in.
    return QIcon(new SvgIconEngine({
        {QString::fromLatin1(resource->small), QRectF(0, 0, 16, 16)},
        {QString::fromLatin1(resource->large), QRectF(0, 0, 32, 32)},
    }));
}
