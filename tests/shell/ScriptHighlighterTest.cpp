/*
 * Checks ScriptHighlighter's styling through a ScriptEditor. ScriptAssist is built on the editor
 * and supplies the highlighter. Every byte of each listed word must carry the style StyleOf gives
 * its TokenCategory. Edits that open or close a comment restyle the later lines, typing into a
 * shown window is styled on paint, and colours follow the palette's ground. Styles are read back
 * per byte with SCI_GETSTYLEAT after colouring the whole text.
 */
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptHighlighter.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Sci = QsciScintillaBase;
using rms::TokenCategory;

namespace {

// A script with every kind of word, and a comment that never closes at the end.
const QByteArray kSample = "/* setup */ <PLAYER_SETUP>\r\n"
                           "random_placement\r\n"
                           "#const MY_TERRAIN 1\r\n"
                           "#define HAS_WATER\r\n"
                           "/*x*/ /*b a*/ x/*y /* a /* nested */ still */ after\r\n"
                           "<LAND_GENERATION>\r\n"
                           "create_land {\r\n"
                           "  terrain_type MY_TERRAIN\n"
                           "  land_percent 20\r"
                           "  border_fuzziness GRASS\r\n"
                           "}\r\n"
                           "if TINY_MAP create_land { terrain_type WATER } elseif HAS_WATER endif\r\n"
                           "start_random percent_chance 30 end_random rnd(1,5) unknown_word\r\n"
                           "/* never closed\r\n"
                           "create_land { }\r\n";

// One expectation: where to look for the word, and the category its bytes must have.
struct StyleCase {
    const char *word;  // the first occurrence of this text after `after`
    const char *after;  // "" for the start
    TokenCategory expected;
};

const std::vector<StyleCase> kCases{
    {"/*", "", TokenCategory::Comment},
    {"setup", "", TokenCategory::Comment},
    {"*/", "", TokenCategory::Comment},
    {"<PLAYER_SETUP>", "", TokenCategory::SectionHeader},
    {"random_placement", "", TokenCategory::Command},
    {"#const", "", TokenCategory::Directive},
    {"MY_TERRAIN", "#const", TokenCategory::OwnName},
    {"1", "MY_TERRAIN", TokenCategory::Number},
    {"/*x*/", "", TokenCategory::GluedMark},
    {"/*b", "/*x*/", TokenCategory::GluedMark},
    {"a*/", "/*b", TokenCategory::GluedMark},
    {"x/*y", "a*/", TokenCategory::Default},
    {"nested", "", TokenCategory::Comment},
    {"still", "", TokenCategory::Comment},
    {"after", "still", TokenCategory::Default},
    {"<LAND_GENERATION>", "", TokenCategory::SectionHeader},
    {"create_land", "<LAND_GENERATION>", TokenCategory::Command},
    {"{", "<LAND_GENERATION>", TokenCategory::ControlWord},
    {"terrain_type", "", TokenCategory::Attribute},
    {"MY_TERRAIN", "terrain_type", TokenCategory::OwnName},
    {"land_percent", "", TokenCategory::Attribute},
    {"20", "land_percent", TokenCategory::Number},
    {"border_fuzziness", "", TokenCategory::Attribute},
    {"GRASS", "border_fuzziness", TokenCategory::Constant},
    {"if", "}\r\n", TokenCategory::ControlWord},
    {"TINY_MAP", "", TokenCategory::Label},
    {"elseif", "", TokenCategory::ControlWord},
    {"HAS_WATER", "elseif", TokenCategory::OwnName},
    {"endif", "", TokenCategory::ControlWord},
    {"start_random", "", TokenCategory::ControlWord},
    {"percent_chance", "", TokenCategory::ControlWord},
    {"30", "percent_chance", TokenCategory::Number},
    {"rnd(1,5)", "", TokenCategory::Number},
    {"unknown_word", "", TokenCategory::Default},
    {"never", "", TokenCategory::Comment},
    {"create_land", "never closed", TokenCategory::Comment},
    {"}", "never closed", TokenCategory::Comment},
};

class ScriptHighlighterTest : public ::testing::Test {
protected:
    // A large window, so the sample's lines do not wrap.
    ScriptHighlighterTest() { editor.resize(800, 600); }

    // Colours the whole text, as showing all of it would.
    void Colour() { editor.SendScintilla(Sci::SCI_COLOURISE, 0ul, -1l); }
    int StyleAt(qsizetype offset) const
    {
        // The style number of one byte, for comparison with ScriptHighlighter::StyleOf.
        return static_cast<int>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(offset)));
    }
    // Every byte of the word has the category's style.
    void ExpectWord(const QByteArray &text, const StyleCase &c)
    {
        // The search starts where `after` begins, so {"MY_TERRAIN", "#const"} finds the name on
        // the #const line.
        const qsizetype from = c.after[0] ? text.indexOf(c.after) : 0;
        ASSERT_GE(from, 0) << c.after;
        const qsizetype at = text.indexOf(c.word, from);
        ASSERT_GE(at, 0) << c.word;
        // Every byte of the word is checked, so a word styled only in part fails.
        for (qsizetype i = at; i < at + qsizetype(qstrlen(c.word)); ++i)
            EXPECT_EQ(StyleAt(i), ScriptHighlighter::StyleOf(c.expected)) << c.word << " after " << c.after << " at " << i;
    }

    ScriptEditor editor;
    ScriptAssist assist{&editor};
};

}  // namespace

TEST_F(ScriptHighlighterTest, EveryKindOfWordHasItsStyle)
{
    editor.SetText(kSample);
    // The script's own names come with its analysis; here they are given.
    assist.Highlighter()->SetOwnNames({"MY_TERRAIN", "HAS_WATER"});
    Colour();
    for (const StyleCase &c : kCases)
        ExpectWord(kSample, c);
    EXPECT_EQ(editor.Bytes(), kSample) << "colouring changes no byte";
}

TEST_F(ScriptHighlighterTest, AnEditThatOpensOrClosesACommentColoursTheLinesAfterIt)
{
    const QByteArray text = "<LAND_GENERATION>\r\ncreate_land {\r\n  terrain_type GRASS\r\n}\r\nlast_word create_land\r\n";
    editor.SetText(text);
    Colour();
    // The first create_land is the command; the second follows last_word on the last line.
    const qsizetype command = text.indexOf("create_land");
    const qsizetype last = text.indexOf("create_land", command + 1);
    ASSERT_EQ(StyleAt(last), ScriptHighlighter::StyleOf(TokenCategory::Command));

    // Opening a comment at the start of the second line colours the rest.
    ASSERT_TRUE(editor.ReplaceBytes(command, command, "/* "));
    Colour();
    EXPECT_EQ(StyleAt(last + 3), ScriptHighlighter::StyleOf(TokenCategory::Comment));
    // GRASS + 3 is the first byte of GRASS after the shift.
    EXPECT_EQ(StyleAt(text.indexOf("GRASS") + 3), ScriptHighlighter::StyleOf(TokenCategory::Comment));
    EXPECT_EQ(StyleAt(0), ScriptHighlighter::StyleOf(TokenCategory::SectionHeader));

    // Closing it on the third line brings the words after it back.
    const qsizetype grass = editor.Bytes().indexOf("GRASS");
    // Closes the comment just after GRASS on the third line.
    ASSERT_TRUE(editor.ReplaceBytes(grass + 5, grass + 5, " */"));
    Colour();
    const QByteArray now = editor.Text();
    EXPECT_EQ(StyleAt(now.indexOf("*/")), ScriptHighlighter::StyleOf(TokenCategory::Comment));
    EXPECT_EQ(StyleAt(now.lastIndexOf("create_land")), ScriptHighlighter::StyleOf(TokenCategory::Command));
    // last_word is no known word, so it returns to Default.
    EXPECT_EQ(StyleAt(now.indexOf("last_word")), ScriptHighlighter::StyleOf(TokenCategory::Default));

    // Removing the opening mark again: nothing is a comment any more.
    ASSERT_TRUE(editor.ReplaceBytes(command, command + 3, ""));
    Colour();
    EXPECT_EQ(StyleAt(editor.Bytes().indexOf("terrain_type")), ScriptHighlighter::StyleOf(TokenCategory::Attribute));
    EXPECT_NE(StyleAt(editor.Bytes().indexOf("*/")), ScriptHighlighter::StyleOf(TokenCategory::Comment));
}

TEST_F(ScriptHighlighterTest, ShownPartIsColouredOnPaintAndTypingStaysByteExact)
{
    editor.SetText("<LAND_GENERATION>\r\n");
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Caret at the end, after the CR LF.
    editor.SetSelection(editor.Length(), editor.Length());
    QTest::keyClicks(&editor, "create_land");
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, "/* x");
    editor.repaint();
    EXPECT_EQ(editor.Bytes(), QByteArray("<LAND_GENERATION>\r\ncreate_land\r\n/* x"));
    // Offset 19 is the start of create_land: 17 bytes of header plus CR LF.
    EXPECT_EQ(StyleAt(19), ScriptHighlighter::StyleOf(TokenCategory::Command));
    // The last byte lies inside the unclosed comment.
    EXPECT_EQ(StyleAt(editor.Length() - 1), ScriptHighlighter::StyleOf(TokenCategory::Comment));
}

TEST_F(ScriptHighlighterTest, ColoursFollowTheGroundOfThePalette)
{
    const auto commentColour = [&] {
        return editor.SendScintilla(Sci::SCI_STYLEGETFORE,
                                    static_cast<unsigned long>(ScriptHighlighter::StyleOf(TokenCategory::Comment)));
    };
    // The background of STYLE_DEFAULT is the editor's ground.
    const auto ground = [&] { return editor.SendScintilla(Sci::SCI_STYLEGETBACK, static_cast<unsigned long>(Sci::STYLE_DEFAULT)); };
    QPalette light = editor.palette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    editor.setPalette(light);
    // Lets the palette change be applied before the colours are read.
    QCoreApplication::processEvents();
    const long lightComment = commentColour();
    EXPECT_EQ(ground(), 0xFFFFFF);

    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    editor.setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(ground(), 0x202020);
    EXPECT_NE(commentColour(), lightComment);
    const long bgr = commentColour();
    // The colour value has red in its low byte, green next and blue above.
    const QColor comment(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    // Lightness above 110 keeps the dark-ground comment colour light enough to read.
    EXPECT_GT(comment.lightness(), 110) << "comments stay readable on the dark ground";
}
