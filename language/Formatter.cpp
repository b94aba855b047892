#include "language/Formatter.h"

#include "language/TokenLevels.h"

#include <optional>

namespace rms {
namespace {

    std::string LineNumber(const LexResult &lex, std::uint32_t token)
    {
        return std::to_string(lex.lines.Position(lex.tokens[token].begin).line + 1);
    }

    // Why formatting could mislead: where a person and the game would read
    // comment marks differently, the layout would follow the game and move
    // what the person takes for comment text, or the other way round.
    std::optional<std::string> CommentMarkTrouble(std::string_view script, const LexResult &lex)
    {
        if (lex.unclosedComment >= 0) {
            return "Line " + LineNumber(lex, static_cast<std::uint32_t>(lex.unclosedComment))
                   + ": this comment never closes, so the game ignores the rest of the script; "
                     "close it with a free-standing */ and format again";
        }
        for (const std::uint32_t t : lex.slashTokens) {
            const Token &token = lex.tokens[t];
            const std::string_view text = token.Text(script);
            const bool opens = text.starts_with("/*");
            const bool closes = text.ends_with("*/");
            // A word that is a whole glued comment, "/*x*/", hides nothing around
            // it; inside a comment, "x*/" does not close it and "/*x" opens no
            // inner one, whatever a reader takes them for.
            const bool misleads = IsGluedCommentMark(text) && opens != closes;
            if (misleads) {
                return "Line " + LineNumber(lex, t) + ": '" + std::string(text)
                       + "' is one word to the game, not a comment mark; put a space between the mark and "
                         "the text and format again";
            }
        }
        return std::nullopt;
    }

    // Whether `after` has the same tokens, comment marks included, as the
    // script lexed into `before`, and each comment the same bytes.
    bool ReadsTheSame(std::string_view script, const LexResult &before, std::string_view after)
    {
        const LexResult lexed = Lexer::Lex(after);
        if (lexed.tokens.size() != before.tokens.size() || lexed.finalDepth != before.finalDepth)
            return false;
        std::uint32_t depth = 0;
        std::size_t commentStart = 0;
        for (std::size_t i = 0; i < lexed.tokens.size(); ++i) {
            const Token &a = before.tokens[i];
            const Token &b = lexed.tokens[i];
            if (a.kind != b.kind || a.Text(script) != b.Text(after))
                return false;
            if (a.kind == TokenKind::CommentOpen && depth++ == 0)
                commentStart = i;
            if (a.kind == TokenKind::CommentClose && --depth == 0) {
                const Token &open = before.tokens[commentStart];
                const Token &openAfter = lexed.tokens[commentStart];
                if (script.substr(open.begin, a.end - open.begin) != after.substr(openAfter.begin, b.end - openAfter.begin))
                    return false;
            }
        }
        return true;
    }

    // The bytes that end the line running from begin to next (the next
    // line's start): CR LF, LF, a lone CR, or nothing on the last line.
    std::uint32_t ContentEnd(std::string_view script, std::uint32_t begin, std::uint32_t next)
    {
        if (next == begin)
            return next;
        if (script[next - 1] == '\n')
            return next - 1 > begin && script[next - 2] == '\r' ? next - 2 : next - 1;
        return script[next - 1] == '\r' ? next - 1 : next;
    }

    class Layout {
    public:
        Layout(std::string_view script, const SyntaxTree &tree, const FormatOptions &options)
            : m_script(script)
            , m_lex(tree.lex)
            , m_levels(tree)
            , m_options(options)
        {
            const std::size_t end = script.find_first_of("\r\n");
            if (end != std::string_view::npos)
                m_defaultEnd = script.compare(end, 2, "\r\n") == 0 ? "\r\n" : script.substr(end, 1);
        }

        std::string Run(LineSpan span)
        {
            std::string out;
            out.reserve(m_script.size() + m_script.size() / 8);
            const std::uint32_t lineCount = m_lex.lines.Count();
            const auto size = static_cast<std::uint32_t>(m_script.size());
            for (std::uint32_t line = 0; line < lineCount; ++line) {
                const std::uint32_t begin = m_lex.lines.Start(line);
                const std::uint32_t next = line + 1 < lineCount ? m_lex.lines.Start(line + 1) : size;
                const std::uint32_t first = m_next;
                while (m_next < m_lex.tokens.size() && m_lex.tokens[m_next].begin < next)
                    ++m_next;
                if (line < span.first || line > span.last) {
                    out.append(m_script.substr(begin, next - begin));
                    for (std::uint32_t t = first; t < m_next; ++t)
                        Step(t);
                    continue;
                }
                LayOutLine(out, begin, ContentEnd(m_script, begin, next), next, first);
            }
            return out;
        }

    private:
        void Step(std::uint32_t t)
        {
            const TokenKind kind = m_lex.tokens[t].kind;
            if (kind == TokenKind::CommentOpen)
                ++m_depth;
            else if (kind == TokenKind::CommentClose)
                --m_depth;
        }

        void Indent(std::string &out, std::uint32_t level) const
        {
            if (m_options.style == IndentStyle::Tabs)
                out.append(level, '\t');
            else
                out.append(static_cast<std::size_t>(level) * m_options.indentWidth, ' ');
        }

        // One line of tokens [first, m_next) from begin to next, its content
        // ending at contentEnd.
        void LayOutLine(std::string &out, std::uint32_t begin, std::uint32_t contentEnd, std::uint32_t next,
                        std::uint32_t first)
        {
            const std::string_view lineEnd = m_script.substr(contentEnd, next - contentEnd);
            const std::uint32_t depthAtStart = m_depth;
            if (first == m_next) {
                // A blank line; inside a comment its bytes are the comment's.
                // Emptied after a lone CR, a line that ends in LF would join
                // that CR into one line end, so it keeps its blanks then.
                const bool joins = !out.empty() && out.back() == '\r' && !lineEnd.empty() && lineEnd.front() == '\n';
                const std::uint32_t from = depthAtStart > 0 || joins ? begin : contentEnd;
                out.append(m_script.substr(from, next - from));
                return;
            }
            // A comment that begins the line and goes on below keeps its
            // place, so that its lines stay aligned as written.
            bool keepLeading = depthAtStart > 0;
            if (!keepLeading && m_lex.tokens[first].kind == TokenKind::CommentOpen) {
                std::uint32_t depth = 0;
                std::uint32_t t = first;
                for (; t < m_next; ++t) {
                    const TokenKind kind = m_lex.tokens[t].kind;
                    depth += kind == TokenKind::CommentOpen ? 1 : 0;
                    depth -= kind == TokenKind::CommentClose ? 1 : 0;
                    if (depth == 0)
                        break;
                }
                keepLeading = t == m_next;
            }
            if (keepLeading)
                out.append(m_script.substr(begin, m_lex.tokens[first].begin - begin));
            else
                Indent(out, m_levels.LineLevel(first));

            const bool split = m_options.breaks == StatementBreaks::OnePerLine;
            const std::string_view breakWith = lineEnd.empty() ? m_defaultEnd : lineEnd;
            for (std::uint32_t t = first; t < m_next; ++t) {
                const Token &token = m_lex.tokens[t];
                if (t > first) {
                    const std::uint32_t gap = m_lex.tokens[t - 1].end;
                    if (split && m_levels.StartsStatement(t)) {
                        out.append(breakWith);
                        Indent(out, m_levels.LineLevel(t));
                    } else {
                        out.append(m_script.substr(gap, token.begin - gap));
                    }
                }
                out.append(token.Text(m_script));
                Step(t);
            }
            // Whitespace at the end of a line inside a comment is the comment's.
            if (m_depth > 0) {
                const std::uint32_t last = m_lex.tokens[m_next - 1].end;
                out.append(m_script.substr(last, contentEnd - last));
            }
            out.append(lineEnd);
        }

        std::string_view m_script;
        const LexResult &m_lex;
        TokenLevels m_levels;
        const FormatOptions &m_options;
        std::string_view m_defaultEnd = "\r\n";  // typed line breaks are CR LF
        std::uint32_t m_next = 0;  // the first token of the next line
        std::uint32_t m_depth = 0;  // comment depth before m_next
    };

}  // namespace

FormatResult Formatter::Format(std::string_view script, const FormatOptions &options, LineSpan lines)
{
    return Format(script, Parser::Parse(script), options, lines);
}

FormatResult Formatter::Format(std::string_view script, const SyntaxTree &tree, const FormatOptions &options,
                               LineSpan lines)
{
    FormatResult result;
    if (std::optional<std::string> trouble = CommentMarkTrouble(script, tree.lex)) {
        result.text = std::string(script);
        result.refusal = std::move(*trouble);
        return result;
    }
    result.text = Layout(script, tree, options).Run(lines);
    if (!ReadsTheSame(script, tree.lex, result.text)) {
        result.text = std::string(script);
        result.refusal = "The formatted script would not read the same to the game, so it was left unchanged";
    }
    return result;
}

}  // namespace rms
