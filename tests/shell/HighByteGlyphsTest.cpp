/*
 * Checks the characters HighByteGlyphs gives to bytes 0x80 to 0x9F and how ScriptEditor then shows
 * those bytes. Bytes with a character are drawn as that character, at its own width and on the
 * text's baseline. Bytes without one keep a hex representation drawn as an inverted box. All
 * measurements come from real rendering: BoxOf asks Scintilla where a byte sits, Shown grabs the
 * viewport, and InkIn counts the pixels that stand clearly apart from a ground colour.
 */
#include "shell/HighByteGlyphs.h"

#include "base/AnsiCharacters.h"
#include "shell/ScriptEditor.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using Sci = QsciScintillaBase;

namespace {

// The pixels of a rectangle that are clearly ink, not ground: their bounds
// and how many there are.
struct Ink {
    QRect bounds;
    int count = 0;
};

// A pixel counts as ink when its summed channel distance from the ground is over 300. Black on
// white gives 765 and is ink; a grey of 200 on white gives 165 and is not. If nothing counts,
// bounds stays an empty rectangle and count stays 0.
Ink InkIn(const QImage &image, const QRect &area, const QColor &ground)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - ground.red()) + std::abs(pixel.green() - ground.green())
                                 + std::abs(pixel.blue() - ground.blue());
            if (distance > 3 * 100) {
                ink.bounds |= QRect(x, y, 1, 1);
                ++ink.count;
            }
        }
    }
    return ink;
}

// The ink of the character drawn as plain text in the font.
int PlainInk(QChar character, const QFont &font, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The baseline is placed at the ascent and the text starts 2 pixels in, so the glyph's top and
    // left bearing stay inside the image.
    painter.drawText(QPointF(2, QFontMetricsF(font).ascent()), QString(character));
    painter.end();
    return InkIn(image, image.rect(), Qt::white).count;
}

class HighByteGlyphsTest : public ::testing::Test {
protected:
    HighByteGlyphsTest()
    {
        editor.resize(400, 120);
        editor.show();
    }

    long Call(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return editor.SendScintilla(message, wParam, lParam);
    }
    // The box the byte at the position takes on its row.
    QRect BoxOf(long position) const
    {
        const int left = int(Call(Sci::SCI_POINTXFROMPOSITION, 0, position));
        const int right = int(Call(Sci::SCI_POINTXFROMPOSITION, 0, position + 1));
        const int top = int(Call(Sci::SCI_POINTYFROMPOSITION, 0, position));
        return QRect(left, top, right - left, int(Call(Sci::SCI_TEXTHEIGHT, 0)));
    }
    QImage Shown() const { return editor.viewport()->grab().toImage(); }
    QColor Ground() const { return QColor::fromRgb(0xFFFFFF); }

    ScriptEditor editor;
};

}  // namespace

TEST_F(HighByteGlyphsTest, EveryByteOfThePageHasItsCharacterAndTheFiveWithoutNone)
{
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        SCOPED_TRACE(byte);
        // Only these five bytes of the range are expected to have no character; each of the others
        // must match AnsiCharacterOf.
        const bool unassigned = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        const std::optional<QChar> character = HighByteGlyphs::CharacterOf(static_cast<unsigned char>(byte));
        if (unassigned)
            EXPECT_FALSE(character);
        else
            EXPECT_EQ(character, QChar(AnsiCharacterOf(static_cast<unsigned char>(byte))));
    }
    EXPECT_EQ(HighByteGlyphs::CharacterOf(0x80), QChar(0x20AC)) << "the euro sign";
    EXPECT_EQ(HighByteGlyphs::CharacterOf(0x97), QChar(0x2014)) << "the em dash";
    // Bytes outside 0x80 to 0x9F get no character, whether below the range or above it.
    EXPECT_FALSE(HighByteGlyphs::CharacterOf('A'));
    EXPECT_FALSE(HighByteGlyphs::CharacterOf(0xE9));
}

// Each byte with a character takes the room of that character, as text
// does; each without one keeps its hex mark.
TEST_F(HighByteGlyphsTest, EachCharacterTakesItsOwnWidthAndTheOthersShowTheirHexValue)
{
    const QFontMetricsF metrics(editor.font(), &editor);
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        SCOPED_TRACE(byte);
        const char encoded[2] = {static_cast<char>(byte), '\0'};
        // Framing the byte between two H's gives BoxOf(1) real neighbours on both sides.
        editor.SetText(QByteArray("H") + encoded[0] + "H");
        const std::optional<QChar> character = HighByteGlyphs::CharacterOf(static_cast<unsigned char>(byte));
        if (character) {
            EXPECT_NEAR(BoxOf(1).width(), metrics.horizontalAdvance(*character), 3);
        } else {
            char representation[16] = {};
            editor.SendScintilla(Sci::SCI_GETREPRESENTATION, encoded, representation);
            // For example, 0x8D is expected to read "x8D": the byte in upper-case hex after an x.
            EXPECT_EQ(QByteArray(representation), "x" + QByteArray::number(byte, 16).toUpper());
        }
    }
}

// Drawn over the component's box: the character's own shape, on the text's
// baseline, on the ground of the text, with nothing of the box left around
// it; a byte without a character stays an inverted box inside its row.
TEST_F(HighByteGlyphsTest, TheCharactersAreDrawnAsPlainTextOnTheBaseline)
{
    const QFontMetricsF metrics(editor.font(), &editor);
    // Position 3 is the H on the second row. H has no descender, so one pixel below its ink is the
    // baseline. The second row also leaves a pixel row above the box inside the viewport.
    editor.SetText("H\r\nH");
    const Ink h = InkIn(Shown(), BoxOf(3), Ground());
    ASSERT_GT(h.count, 0);
    const int baseline = h.bounds.bottom() + 1;

    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        SCOPED_TRACE(byte);
        editor.SetText(QByteArray("H\r\nH") + static_cast<char>(byte));
        const QRect box = BoxOf(4);
        const QImage shown = Shown();
        const Ink ink = InkIn(shown, box, Ground());
        EXPECT_EQ(InkIn(shown, QRect(box.left(), box.top() - 1, box.width() + 1, 1), Ground()).count, 0)
            << "nothing above the row";
        const std::optional<QChar> character = HighByteGlyphs::CharacterOf(static_cast<unsigned char>(byte));
        if (!character) {
            // More than a quarter of the box inked means the filled box is still drawn.
            EXPECT_GT(ink.count, box.width() * box.height() / 4) << "an inverted box";
            continue;
        }
        const QRectF shape = metrics.boundingRect(*character);
        // The reference image is 8 pixels wider than the box, so a glyph that overhangs its
        // advance is still counted.
        const int plain = PlainInk(*character, editor.font(), box.size() + QSize(8, 0));
        ASSERT_GT(ink.count, 0);
        // The tolerance scales with size: 30 plain ink pixels allow 18 to 42.
        EXPECT_NEAR(ink.count, plain, plain / 3 + 2) << "the character as plain text, no inverted box";
        EXPECT_EQ(InkIn(shown, QRect(box.right() + 1, box.top(), 1, box.height()), Ground()).count, 0)
            << "nothing of the inverted box is left at the edge";
        // The bounding rect's top is negative, above the baseline, so adding it to the baseline
        // gives the expected top row of ink.
        EXPECT_NEAR(ink.bounds.top(), baseline + shape.top(), 2);
        EXPECT_NEAR(ink.bounds.bottom() + 1, baseline + shape.bottom(), 2);
        EXPECT_NEAR(ink.bounds.width(), shape.width(), 2);
    }
}

TEST_F(HighByteGlyphsTest, SelectedCharactersTakeTheSelectionColours)
{
    editor.SetText("a\x80z");
    editor.SetSelection(0, 3);
    const QImage shown = Shown();
    const QRect box = BoxOf(1);
    // Sampled at the top middle of the box, where the glyph leaves the ground showing.
    EXPECT_EQ(shown.pixelColor(box.left() + box.width() / 2, box.top()), editor.SelectionBack());
    const Ink ink = InkIn(shown, box, editor.SelectionBack());
    ASSERT_GT(ink.count, 0);
    // Less than a third of the box inked: a glyph on the selection colour, not a filled box.
    EXPECT_LT(ink.count, box.width() * box.height() / 3);
}

TEST_F(HighByteGlyphsTest, CaretAndSelectionTakeOneByteAtATime)
{
    const QByteArray text("a\x80\x85\x81\x99z");
    editor.SetText(text);
    editor.SetSelection(0, 0);
    // Six presses for six bytes: each press must advance exactly one byte, even across adjacent
    // high bytes.
    for (long expected = 1; expected <= text.size(); ++expected) {
        QTest::keyClick(&editor, Qt::Key_Right);
        EXPECT_EQ(Call(Sci::SCI_GETCURRENTPOS), expected);
    }
    for (long back = 1; back <= 4; ++back) {
        QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
        // For example, back 2 must select the last two bytes, 0x99 and z.
        EXPECT_EQ(editor.SelectedBytes(), text.mid(text.size() - back, back));
    }
    EXPECT_EQ(editor.Bytes(), text);
}
