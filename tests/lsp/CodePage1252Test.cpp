#include "lsp/CodePage1252.h"

#include <gtest/gtest.h>

using lsp::CodePage1252;

TEST(CodePage1252, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(CodePage1252::FromUtf8(CodePage1252::ToUtf8(all)), all);
}

TEST(CodePage1252, MapsTheRow80AndLatin1AndTheUndefinedBytes)
{
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    for (const Case c : {Case{0x41, U'A'}, Case{0x80, U'\u20AC'}, Case{0x8A, U'\u0160'}, Case{0x99, U'\u2122'},
                         Case{0x9F, U'\u0178'}, Case{0xA0, U'\u00A0'}, Case{0xE9, U'\u00E9'}, Case{0xFF, U'\u00FF'},
                         Case{0x81, U'\u0081'}, Case{0x8D, U'\u008D'}, Case{0x8F, U'\u008F'}, Case{0x90, U'\u0090'},
                         Case{0x9D, U'\u009D'}}) {
        EXPECT_EQ(CodePage1252::ToUnicode(c.byte), c.unicode) << int(c.byte);
    }
    EXPECT_EQ(CodePage1252::ToUtf8("\x80\xE9"), "\u20AC\u00E9");
}

TEST(CodePage1252, CharactersOutsideTheCodePageTakeOneQuestionMarkPerUtf16Unit)
{
    // U+0100 is one UTF-16 unit, U+1F600 two: the byte count keeps columns in step.
    EXPECT_EQ(CodePage1252::FromUtf8("a\u0100b\U0001F600c"), "a?b??c");
    // Broken UTF-8 (a lone continuation byte, a cut sequence) never throws.
    EXPECT_EQ(CodePage1252::FromUtf8("x\x80y\xE2\x82"), "x?y??");
}
