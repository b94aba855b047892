/*
 * Splits a script's text into printed lines that fit a page width, and counts how many lines fit a
 * page and how many pages a line count needs. LayOut cuts the text at CR, LF or CRLF and hands
 * each source line to WrapLine. WrapLine walks the line's tabs, runs of spaces and words, feeding
 * a LineBuilder that joins pieces into runs with their x positions and pushes each finished line
 * into the caller's vector. Widths come from the font metrics given at construction, and tab stops
 * fall every eight average character widths.
 */
#include "shell/ScriptPageLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool IsBlank(QChar c)
{
    // Only space and tab split words; any other character, other whitespace included, stays inside
    // a word.
    return c == u' ' || c == u'\t';
}

// Collects the pieces of the printed line being filled.
class LineBuilder {
public:
    explicit LineBuilder(std::vector<PrintedLine> &lines)
        : m_lines(lines)
    {
    }

    qreal X() const { return m_x; }

    // Consecutive pieces join into one run that is drawn as a single string starting where the
    // first piece began.
    void Append(QStringView piece, qreal advance)
    {
        if (m_run.isEmpty())
            m_runX = m_x;
        m_run += piece;
        m_x += advance;
    }

    // Closing the run first makes the text after a tab begin a new run at the tab stop, not right
    // after the earlier text.
    void MoveTo(qreal x)
    {
        CloseRun();
        m_x = x;
    }

    // Only the open run is trimmed; the line is then pushed and x returns to 0 for the next
    // printed line.
    void Break()
    {
        // Spaces before a line break are not printed.
        while (m_run.endsWith(u' '))
            m_run.chop(1);
        CloseRun();
        m_lines.push_back(std::exchange(m_line, {}));
        m_x = 0;
    }

private:
    void CloseRun()
    {
        if (!m_run.isEmpty())
            m_line.push_back({m_runX, std::exchange(m_run, {})});
    }

    std::vector<PrintedLine> &m_lines;
    PrintedLine m_line;
    QString m_run;
    qreal m_runX = 0;
    qreal m_x = 0;
};

}  // namespace

ScriptPageLayout::ScriptPageLayout(const QFontMetricsF &metrics, qreal pageWidth, qreal pageHeight)
    : m_metrics(metrics)
    , m_pageWidth(pageWidth)
    , m_pageHeight(pageHeight)
    , m_tabWidth(8 * metrics.averageCharWidth())
{
}

int ScriptPageLayout::LinesPerPage() const
{
    return std::max(1, static_cast<int>(m_pageHeight / LineHeight()));
}

int ScriptPageLayout::PageCount(qsizetype lineCount) const
{
    const qsizetype perPage = LinesPerPage();
    // Rounds up, with a floor of one page: 17 lines at 8 a page gives (17 + 7) / 8 = 3, and 0
    // lines gives 1, so an empty text still has a page.
    return static_cast<int>(std::max<qsizetype>(1, (lineCount + perPage - 1) / perPage));
}

std::vector<PrintedLine> ScriptPageLayout::LayOut(QStringView text) const
{
    std::vector<PrintedLine> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        WrapLine(text.sliced(start, end - start), lines);
        // CRLF counts as one break, while a lone CR or LF each ends a line, so "a\r\rb" gives
        // three lines with an empty one in the middle. A final line end adds no empty line after
        // it.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

void ScriptPageLayout::WrapLine(QStringView line, std::vector<PrintedLine> &lines) const
{
    LineBuilder builder(lines);
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == u'\t') {
            // The next multiple of the tab width strictly past x: with a width of 40, x = 0 gives
            // 40 and x = 40 gives 80.
            const qreal stop = (std::floor(builder.X() / m_tabWidth) + 1) * m_tabWidth;
            // A tab that passes the page edge on an empty line still moves to its stop, because
            // breaking there would leave an empty line and gain nothing.
            if (stop > m_pageWidth && builder.X() > 0)
                builder.Break();  // the tab is spent on the line break
            else
                builder.MoveTo(stop);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && line[end] == u' ')
            ++end;
        if (end > i) {
            const QStringView spaces = line.sliced(i, end - i);
            const qreal advance = m_metrics.horizontalAdvance(spaces.toString());
            // Spaces that do not fit are dropped, and the next word starts the new line at x = 0.
            if (builder.X() + advance > m_pageWidth)
                builder.Break();  // spaces at a line break are not printed
            else
                builder.Append(spaces, advance);
            i = end;
            continue;
        }
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        QStringView word = line.sliced(i, end - i);
        i = end;
        qreal advance = m_metrics.horizontalAdvance(word.toString());
        if (builder.X() + advance <= m_pageWidth) {
            builder.Append(word, advance);
            continue;
        }
        // A word that does not fit starts a fresh line, unless the line is already empty.
        if (builder.X() > 0)
            builder.Break();
        // A piece wider than the page: as much as fits on each line, at
        // least one character.
        while (advance > m_pageWidth) {
            // Starting from one character guarantees progress, even when that single character is
            // wider than the page.
            qsizetype fits = 1;
            qreal width = m_metrics.horizontalAdvance(word[0]);
            while (fits < word.size() && width + m_metrics.horizontalAdvance(word[fits]) <= m_pageWidth)
                width += m_metrics.horizontalAdvance(word[fits++]);
            builder.Append(word.first(fits), width);
            builder.Break();
            word = word.sliced(fits);
            advance = m_metrics.horizontalAdvance(word.toString());
        }
        builder.Append(word, advance);
    }
    // The closing Break pushes the last line, so every source line yields at least one printed
    // line, an empty one for an empty source line.
    builder.Break();
}
