#pragma once

#include <QColor>

#include <array>
#include <optional>
#include <utility>

class QFont;
class QPainter;
class QRect;
class ScriptEditor;

// Shows the bytes 0x80 to 0x9F of a script as their characters of the code
// page (the euro sign, curly quotes, dashes, ...), the bytes staying as they
// are. The editor component's 8-bit drawing cannot show them: it reads bytes
// as Latin-1, where these are control codes. So the component shows each as
// a representation whose box is as wide as the character, and after it has
// painted, the character is drawn in that box in the text's own font and
// colours. The five bytes the page leaves without a character keep their hex
// value in an inverted box, as a mark.
class HighByteGlyphs {
public:
    static constexpr unsigned char kFirstByte = 0x80;
    static constexpr unsigned char kLastByte = 0x9F;

    explicit HighByteGlyphs(ScriptEditor &editor);

    // The character drawn for the byte; nothing for a byte the page leaves
    // without one, and for a byte outside 0x80 to 0x9F.
    static std::optional<QChar> CharacterOf(unsigned char byte);

    // Sizes each byte's box to its character in the editor's font.
    void ApplyFont(const QFont &font);
    // Draws the characters of the bytes that lie in the exposed part of the
    // window; only those bytes are looked at.
    void Paint(QPainter &painter, const QRect &exposed) const;

private:
    long Call(unsigned int message, long wParam = 0, long lParam = 0) const;
    // The ground and ink of a byte as the component paints its text there.
    std::pair<QColor, QColor> ColoursAt(long position, int style) const;

    ScriptEditor &m_editor;
    std::array<qreal, kLastByte - kFirstByte + 1> m_boxWidths{};
    int m_baseline = 0;  // from the top of a row
};
