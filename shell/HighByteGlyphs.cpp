#include "shell/HighByteGlyphs.h"

#include "base/AnsiCharacters.h"
#include "shell/ScriptEditor.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using Sci = QsciScintillaBase;

namespace {

// What the component adds to a representation's text width for its box.
constexpr qreal kBoxPadding = 3;

QColor FromComponent(long colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The printable ASCII characters, from which a byte's box text is made.
constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';
constexpr int kPrintables = kLastPrintable - kFirstPrintable + 1;

// A text the component measures for a byte's box: its characters are never
// seen, the byte's own character is drawn over them.
struct Placeholder {
    qreal width = 0;
    std::string text;
};

// The one or two printable ASCII characters (enough for boxes from the width
// of a full stop to that of two capitals) whose width is closest to the
// target; single characters come first, then pairs in order, and the first
// of equally close ones wins. Only widths are compared, so that no text is
// made for the thousands of candidates.
Placeholder ClosestPlaceholder(const std::array<qreal, kPrintables> &widths, qreal target)
{
    int bestFirst = 0;
    int bestSecond = -1;  // none: a single character
    qreal bestWidth = widths[0];
    const auto consider = [&](int first, int second, qreal width) {
        if (std::abs(width - target) < std::abs(bestWidth - target)) {
            bestFirst = first;
            bestSecond = second;
            bestWidth = width;
        }
    };
    for (int c = 0; c < kPrintables; ++c)
        consider(c, -1, widths[c]);
    // A pair's width depends only on its characters' widths, and the first
    // character of each width comes before the others of that width: pairs
    // of those alone find the same first closest pair, far faster, since a
    // font has few distinct widths.
    std::array<int, kPrintables> firstOfWidth{};
    int distinct = 0;
    for (int c = 0; c < kPrintables; ++c) {
        if (std::find(widths.begin(), widths.begin() + c, widths[c]) == widths.begin() + c)
            firstOfWidth[distinct++] = c;
    }
    for (int i = 0; i < distinct; ++i) {
        for (int j = 0; j < distinct; ++j)
            consider(firstOfWidth[i], firstOfWidth[j], widths[firstOfWidth[i]] + widths[firstOfWidth[j]]);
    }
    std::string text(1, static_cast<char>(kFirstPrintable + bestFirst));
    if (bestSecond >= 0)
        text += static_cast<char>(kFirstPrintable + bestSecond);
    return {bestWidth, text};
}

}  // namespace

HighByteGlyphs::HighByteGlyphs(ScriptEditor &editor)
    : m_editor(editor)
{
}

std::optional<QChar> HighByteGlyphs::CharacterOf(unsigned char byte)
{
    if (byte < kFirstByte || byte > kLastByte)
        return std::nullopt;
    const char16_t character = AnsiCharacterOf(byte);
    // The page's unassigned bytes keep their own number, a control code.
    if (character == byte)
        return std::nullopt;
    return QChar(character);
}

long HighByteGlyphs::Call(unsigned int message, long wParam, long lParam) const
{
    return m_editor.SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
}

void HighByteGlyphs::ApplyFont(const QFont &font)
{
    const QFontMetricsF metrics(font, &m_editor);
    // The component puts the baseline at the ascent rounded down and draws
    // an inverted box up from it by the ascent rounded up: a row more above
    // the text keeps the box inside its own row.
    const int extraAscent = static_cast<int>(std::ceil(metrics.ascent()) - std::floor(metrics.ascent()));
    Call(Sci::SCI_SETEXTRAASCENT, extraAscent);
    m_baseline = static_cast<int>(std::floor(metrics.ascent())) + extraAscent;
    std::array<qreal, kPrintables> widths{};
    for (int c = 0; c < kPrintables; ++c)
        widths[c] = metrics.horizontalAdvance(QLatin1Char(static_cast<char>(kFirstPrintable + c)));
    for (int byte = kFirstByte; byte <= kLastByte; ++byte) {
        const char encoded[2] = {static_cast<char>(byte), '\0'};
        std::string representation;
        if (const std::optional<QChar> character = CharacterOf(static_cast<unsigned char>(byte))) {
            const qreal target = metrics.horizontalAdvance(*character) - kBoxPadding;
            const Placeholder closest = ClosestPlaceholder(widths, target);
            representation = closest.text;
            m_boxWidths[byte - kFirstByte] = closest.width + kBoxPadding;
        } else {
            representation = "x" + QByteArray::number(byte, 16).toUpper().toStdString();
        }
        m_editor.SendScintilla(Sci::SCI_SETREPRESENTATION, encoded, representation.c_str());
    }
}

void HighByteGlyphs::Paint(QPainter &painter, const QRect &exposed) const
{
    const long length = Call(Sci::SCI_GETLENGTH);
    if (length == 0)
        return;
    // The bytes from the start of the exposed part's first row to the end of
    // its last: the rows' starts and ends are found from the left edge and
    // the right edge (a byte more either way, for rounding).
    const long first = std::max(0L, Call(Sci::SCI_POSITIONFROMPOINT, 0, exposed.top()) - 1);
    const long last = std::min(length, Call(Sci::SCI_POSITIONFROMPOINT, m_editor.viewport()->width(), exposed.bottom()) + 2);
    if (last <= first)
        return;
    QByteArray bytes(last - first + 1, '\0');
    m_editor.SendScintilla(Sci::SCI_GETTEXTRANGE, first, last, bytes.data());

    const int lineHeight = static_cast<int>(Call(Sci::SCI_TEXTHEIGHT, 0));
    painter.setClipRect(exposed);
    for (qsizetype i = 0; i < last - first; ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        const std::optional<QChar> character = CharacterOf(byte);
        if (!character)
            continue;
        const long position = first + i;
        const int x = static_cast<int>(Call(Sci::SCI_POINTXFROMPOSITION, 0, position));
        const int y = static_cast<int>(Call(Sci::SCI_POINTYFROMPOSITION, 0, position));
        // A byte that ends a wrapped row has the next row's start after it.
        const int right = Call(Sci::SCI_POINTYFROMPOSITION, 0, position + 1) == y
                              ? static_cast<int>(Call(Sci::SCI_POINTXFROMPOSITION, 0, position + 1))
                              : x + qRound(m_boxWidths[byte - kFirstByte]);
        if (!QRect(x, y, right - x, lineHeight).intersects(exposed))
            continue;

        const int style = static_cast<int>(Call(Sci::SCI_GETSTYLEAT, position));
        QFont font = m_editor.font();
        // A style name would override the weight and slant asked for.
        font.setStyleName(QString());
        font.setWeight(QFont::Weight(Call(Sci::SCI_STYLEGETWEIGHT, style)));
        font.setItalic(Call(Sci::SCI_STYLEGETITALIC, style) != 0);
        const QFontMetricsF metrics(font, &m_editor);
        const auto [ground, ink] = ColoursAt(position, style);
        // The component's inverted box runs from the box's second column down
        // to the baseline, and into the column of the box's right edge when
        // that edge lies past the column's middle. The caret after the byte
        // stands in that column, so it is drawn again.
        painter.fillRect(QRect(x + 1, y, right - x, m_baseline + 2), ground);
        painter.setFont(font);
        painter.setPen(ink);
        const qreal left = x + (right - x - metrics.horizontalAdvance(*character)) / 2;
        painter.drawText(QPointF(left, y + m_baseline), QString(*character));
        if (m_editor.hasFocus() && Call(Sci::SCI_GETCURRENTPOS) == position + 1)
            painter.fillRect(QRect(right, y, static_cast<int>(Call(Sci::SCI_GETCARETWIDTH)), lineHeight),
                             FromComponent(Call(Sci::SCI_GETCARETFORE)));
    }
}

std::pair<QColor, QColor> HighByteGlyphs::ColoursAt(long position, int style) const
{
    const QColor ink = FromComponent(Call(Sci::SCI_STYLEGETFORE, style));
    const long selections = Call(Sci::SCI_GETSELECTIONS);
    for (long n = 0; n < selections; ++n) {
        if (position >= Call(Sci::SCI_GETSELECTIONNSTART, n) && position < Call(Sci::SCI_GETSELECTIONNEND, n))
            return {m_editor.SelectionBack(), m_editor.SelectionFore()};
    }
    const bool caretLineShown = Call(Sci::SCI_GETCARETLINEVISIBLE) != 0
                                && (Call(Sci::SCI_GETCARETLINEVISIBLEALWAYS) != 0 || m_editor.hasFocus());
    if (caretLineShown
        && Call(Sci::SCI_LINEFROMPOSITION, position) == Call(Sci::SCI_LINEFROMPOSITION, Call(Sci::SCI_GETCURRENTPOS)))
        return {FromComponent(Call(Sci::SCI_GETCARETLINEBACK)), ink};
    return {FromComponent(Call(Sci::SCI_STYLEGETBACK, style)), ink};
}
