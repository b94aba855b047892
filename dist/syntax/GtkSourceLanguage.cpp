#include "dist/syntax/SyntaxWords.h"

namespace {

// A name as a GLib regular expression that matches it literally.
std::string Literal(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (std::string_view("\\.^$|?*+()[]{}").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

void Keywords(std::string &out, std::string_view id, const std::vector<std::string> &words)
{
    out += "    <context id=\"" + std::string(id) + "\" style-ref=\"" + std::string(id) + "\" class=\"rms-"
           + std::string(id) + "\">\n"
                               "      <prefix>(?&lt;!\\S)</prefix>\n"
                               "      <suffix>(?!\\S)</suffix>\n";
    for (const std::string &word : words)
        out += "      <keyword>" + XmlText(Literal(word)) + "</keyword>\n";
    out += "    </context>\n";
}

}  // namespace

// Words are runs of bytes between spaces: a name or a comment mark counts
// only as a whole word, never inside a longer one. Each kind of word has a
// context class of its own ("rms-command", ...) besides its style, so that
// plugins, and tests, can tell them apart.
std::string GtkSourceLanguage(const SyntaxWords &words)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Generated from the language tables of Mapsmith; do not edit. -->\n"
        "<language id=\"rms\" name=\"RMS\" version=\"2.0\" _section=\"Script\">\n"
        "  <metadata>\n"
        "    <property name=\"mimetypes\">text/x-rms</property>\n"
        "    <property name=\"globs\">*.rms;*.RMS</property>\n"
        "    <property name=\"block-comment-start\">/*</property>\n"
        "    <property name=\"block-comment-end\">*/</property>\n"
        "  </metadata>\n"
        "  <styles>\n"
        "    <style id=\"comment\" name=\"Comment\" map-to=\"def:comment\"/>\n"
        "    <style id=\"section\" name=\"Section\" map-to=\"def:type\"/>\n"
        "    <style id=\"command\" name=\"Command\" map-to=\"def:function\"/>\n"
        "    <style id=\"attribute\" name=\"Attribute\" map-to=\"def:builtin\"/>\n"
        "    <style id=\"constant\" name=\"Constant\" map-to=\"def:constant\"/>\n"
        "    <style id=\"label\" name=\"Label\" map-to=\"def:identifier\"/>\n"
        "    <style id=\"directive\" name=\"Directive\" map-to=\"def:preprocessor\"/>\n"
        "    <style id=\"control\" name=\"Control Word\" map-to=\"def:keyword\"/>\n"
        "    <style id=\"number\" name=\"Number\" map-to=\"def:number\"/>\n"
        "  </styles>\n"
        "  <default-regex-options case-sensitive=\"true\"/>\n"
        "  <definitions>\n"
        "    <context id=\"comment\" style-ref=\"comment\" class=\"comment\" class-disabled=\"no-spell-check\">\n"
        "      <start>(?&lt;!\\S)/\\*(?!\\S)</start>\n"
        "      <end>(?&lt;!\\S)\\*/(?!\\S)</end>\n"
        "      <include>\n"
        "        <context ref=\"comment\"/>\n"
        "      </include>\n"
        "    </context>\n";
    Keywords(out, "section", words.sections);
    Keywords(out, "command", words.commands);
    Keywords(out, "attribute", words.attributes);
    Keywords(out, "constant", words.constants);
    Keywords(out, "label", words.labels);
    Keywords(out, "directive", words.directives);
    Keywords(out, "control", words.controlWords);
    out += "    <context id=\"number\" style-ref=\"number\" class=\"rms-number\">\n"
           "      <match>(?&lt;!\\S)(?:"
           + XmlText(kNumberPattern)
           + ")(?!\\S)</match>\n"
             "    </context>\n"
             "    <context id=\"rms\" class=\"no-spell-check\">\n"
             "      <include>\n"
             "        <context ref=\"comment\"/>\n"
             "        <context ref=\"section\"/>\n"
             "        <context ref=\"command\"/>\n"
             "        <context ref=\"attribute\"/>\n"
             "        <context ref=\"constant\"/>\n"
             "        <context ref=\"label\"/>\n"
             "        <context ref=\"directive\"/>\n"
             "        <context ref=\"control\"/>\n"
             "        <context ref=\"number\"/>\n"
             "      </include>\n"
             "    </context>\n"
             "  </definitions>\n"
             "</language>\n";
    return out;
}
