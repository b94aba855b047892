/*
 * Checks CategoryOf against rows of text, token kind and expected category. The kind takes
 * precedence: a comment kind gives Comment even for the text of a command. Case matters, so
 * Create_Land falls to Default. Numbers include signed decimals, rnd calls and expression pieces
 * such as "(A" and "+". A comment mark glued to a word is GluedMark. base_terrain is a Command
 * here even though the parser treats it as an attribute inside a block.
 */
#include "language/TokenCategory.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    TEST(TokenCategory, EveryCategoryFromTextAndKind)
    {
        OwnNames own;
        // MY_LAND is an OwnName only because it is added here. An unregistered word such as
        // whatever stays Default.
        own.Add("MY_LAND");
        const std::vector<std::tuple<const char *, TokenKind, TokenCategory>> cases = {
            {"create_land", TokenKind::Word, TokenCategory::Command},
            {"base_terrain", TokenKind::Word, TokenCategory::Command},
            {"land_percent", TokenKind::Word, TokenCategory::Attribute},
            {"<LAND_GENERATION>", TokenKind::Word, TokenCategory::SectionHeader},
            {"GRASS", TokenKind::Word, TokenCategory::Constant},
            {"TINY_MAP", TokenKind::Word, TokenCategory::Label},
            {"if", TokenKind::Word, TokenCategory::ControlWord},
            {"percent_chance", TokenKind::Word, TokenCategory::ControlWord},
            {"{", TokenKind::Word, TokenCategory::ControlWord},
            {"#const", TokenKind::Word, TokenCategory::Directive},
            {"#include_drs", TokenKind::Word, TokenCategory::Directive},
            {"12", TokenKind::Word, TokenCategory::Number},
            {"-0.5", TokenKind::Word, TokenCategory::Number},
            {"rnd(1,4)", TokenKind::Word, TokenCategory::Number},
            {"(A", TokenKind::Word, TokenCategory::Number},
            {"+", TokenKind::Word, TokenCategory::Number},
            {"MY_LAND", TokenKind::Word, TokenCategory::OwnName},
            {"whatever", TokenKind::Word, TokenCategory::Default},
            {"Create_Land", TokenKind::Word, TokenCategory::Default},
            {"/*x", TokenKind::Word, TokenCategory::GluedMark},
            {"create_land", TokenKind::CommentWord, TokenCategory::Comment},
            {"/*", TokenKind::CommentOpen, TokenCategory::Comment},
            {"*/", TokenKind::CommentClose, TokenCategory::Comment},
        };
        for (const auto &[text, kind, category] : cases)
            EXPECT_EQ(CategoryOf(text, kind, own), category) << text;
    }

}  // namespace
}  // namespace rms
