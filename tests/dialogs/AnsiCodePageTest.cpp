/*
 * Tests the conversion between single bytes and Unicode text done by AnsiToUnicode, UnicodeToAnsi
 * and FitsAnsiCodePage. Every byte must map to one character and back. Chosen bytes must map to
 * the listed characters. Characters with no byte must become one '?' each.
 */
#include "framework/AnsiCodePage.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, EveryByteComesBackUnchanged)
{
    QByteArray all;
    // All 256 values in order, including 0x00, so any gap in the mapping shows as a wrong size or
    // a failed round trip.
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString text = AnsiToUnicode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(UnicodeToAnsi(text), all);
}

TEST(AnsiCodePage, BytesShowAsTheCharactersOfTheWesternPage)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    // Mixes bytes that map to the same code point (0x81, 0x8D) with ones that map elsewhere (0x80
    // to U+20AC).
    const Case cases[] = {
        {'A', u'A'},
        {0x00, u'\u0000'},
        {0x80, u'\u20AC'},
        {0x81, u'\u0081'},
        {0x8D, u'\u008D'},
        {0x92, u'\u2019'},
        {0x96, u'\u2013'},
        {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'},
        {0xE9, u'\u00E9'},
        {0xFF, u'\u00FF'},
    };
    for (const Case &c : cases) {
        // Prints the byte as a number so a failing case can be found.
        SCOPED_TRACE(static_cast<int>(c.byte));
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(AnsiToUnicode(byte), QString(QChar(c.character)));
        EXPECT_EQ(UnicodeToAnsi(QString(QChar(c.character))), byte);
    }
}

TEST(AnsiCodePage, CharactersOutsideThePageBecomeOneQuestionMarkEach)
{
    // U+0080 belongs to no byte: 0x80 is the euro sign.
    EXPECT_EQ(UnicodeToAnsi(QString::fromUtf8("a\u0080b")), "a?b");
    EXPECT_EQ(UnicodeToAnsi(QString::fromUtf8("\u6587\u4EF6")), "??");
    // A character outside the BMP takes two UTF-16 units yet still gives a single '?'.
    EXPECT_EQ(UnicodeToAnsi(QString::fromUtf8("x\U0001F600y")), "x?y");
}

TEST(AnsiCodePage, TextFitsOnlyWhenThePageHasEveryCharacter)
{
    // Empty text fits.
    EXPECT_TRUE(FitsAnsiCodePage(QString()));
    // Text made from bytes always fits, since every byte has a character; the length 8 is passed
    // explicitly.
    EXPECT_TRUE(FitsAnsiCodePage(AnsiToUnicode(QByteArray("caf\xE9 \x80\x81\xFF", 8))));
    EXPECT_FALSE(FitsAnsiCodePage(QString::fromUtf8("a\u0080b")));
    EXPECT_FALSE(FitsAnsiCodePage(QString::fromUtf8("\u65E5\u672C\u8A9E")));
    EXPECT_FALSE(FitsAnsiCodePage(QString::fromUtf8("x\U0001F600")));
}
