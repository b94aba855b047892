#include "dist/syntax/SyntaxWords.h"

namespace {

void List(std::string &out, std::string_view name, const std::vector<std::string> &words)
{
    out += "    <list name=\"" + std::string(name) + "\">\n";
    for (const std::string &word : words)
        out += "      <item>" + XmlText(word) + "</item>\n";
    out += "    </list>\n";
}

}  // namespace

// Rules are tried at the start of each word only: spaces are skipped and any
// word no rule takes is taken whole, so that a comment mark or a name glued
// to other text is never found inside a word. Only spaces separate words.
std::string KateDefinition(const SyntaxWords &words)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE language>\n"
        "<!-- Generated from the language tables of Mapsmith; do not edit. -->\n"
        "<language name=\"RMS\" version=\"1\" kateversion=\"5.0\" section=\"Scripts\" extensions=\"*.rms;*.RMS\"\n"
        "          mimetype=\"text/x-rms\" casesensitive=\"1\" author=\"Mapsmith\" license=\"MIT\">\n"
        "  <highlighting>\n";
    List(out, "sections", words.sections);
    List(out, "commands", words.commands);
    List(out, "attributes", words.attributes);
    List(out, "constants", words.constants);
    List(out, "labels", words.labels);
    List(out, "directives", words.directives);
    List(out, "control", words.controlWords);
    const std::string wholeWord = "(?=\\s|$)";
    out += "    <contexts>\n"
           "      <context name=\"Normal\" attribute=\"Normal\" lineEndContext=\"#stay\">\n"
           "        <DetectSpaces/>\n"
           "        <RegExpr attribute=\"Comment\" context=\"Comment\" String=\"/\\*"
           + XmlText(wholeWord)
           + "\"/>\n"
             "        <keyword attribute=\"Section\" context=\"#stay\" String=\"sections\"/>\n"
             "        <keyword attribute=\"Command\" context=\"#stay\" String=\"commands\"/>\n"
             "        <keyword attribute=\"Attribute\" context=\"#stay\" String=\"attributes\"/>\n"
             "        <keyword attribute=\"Constant\" context=\"#stay\" String=\"constants\"/>\n"
             "        <keyword attribute=\"Label\" context=\"#stay\" String=\"labels\"/>\n"
             "        <keyword attribute=\"Directive\" context=\"#stay\" String=\"directives\"/>\n"
             "        <keyword attribute=\"Control\" context=\"#stay\" String=\"control\"/>\n"
             "        <RegExpr attribute=\"Number\" context=\"#stay\" String=\"(?:"
           + XmlText(kNumberPattern) + ")" + XmlText(wholeWord)
           + "\"/>\n"
             "        <RegExpr attribute=\"Normal\" context=\"#stay\" String=\"\\S+\"/>\n"
             "      </context>\n"
             "      <context name=\"Comment\" attribute=\"Comment\" lineEndContext=\"#stay\">\n"
             "        <DetectSpaces/>\n"
             "        <RegExpr attribute=\"Comment\" context=\"Comment\" String=\"/\\*"
           + XmlText(wholeWord)
           + "\"/>\n"
             "        <RegExpr attribute=\"Comment\" context=\"#pop\" String=\"\\*/"
           + XmlText(wholeWord)
           + "\"/>\n"
             "        <RegExpr attribute=\"Comment\" context=\"#stay\" String=\"\\S+\"/>\n"
             "      </context>\n"
             "    </contexts>\n"
             "    <itemDatas>\n"
             "      <itemData name=\"Normal\" defStyleNum=\"dsNormal\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Comment\" defStyleNum=\"dsComment\"/>\n"
             "      <itemData name=\"Section\" defStyleNum=\"dsRegionMarker\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Command\" defStyleNum=\"dsFunction\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Attribute\" defStyleNum=\"dsAttribute\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Constant\" defStyleNum=\"dsConstant\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Label\" defStyleNum=\"dsVariable\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Directive\" defStyleNum=\"dsPreprocessor\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Control\" defStyleNum=\"dsControlFlow\" spellChecking=\"false\"/>\n"
             "      <itemData name=\"Number\" defStyleNum=\"dsDecVal\" spellChecking=\"false\"/>\n"
             "    </itemDatas>\n"
             "  </highlighting>\n"
             "  <general>\n"
             "    <keywords casesensitive=\"1\" weakDeliminator=\""
           + XmlText(".():!+,-<=>%&*/;?[]^{|}~\\")
           + "\"/>\n"
             "    <comments>\n"
             "      <comment name=\"multiLine\" start=\"/* \" end=\" */\"/>\n"
             "    </comments>\n"
             "  </general>\n"
             "</language>\n";
    return out;
}
