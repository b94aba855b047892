/*
 * Tests that ScriptPrinter turns a script's bytes into PDF pages, and that ScriptPageLayout breaks
 * text into lines and pages. The printer fixture prints to a PDF file in a temporary folder and
 * counts that file's pages. It sizes each script with LayoutOf, which uses the same lines per page
 * as the printer, so the expected counts hold whatever the platform's fixed font measures. The
 * layout fixture measures that font directly and checks line breaks, tab stops and page counts
 * against its widths.
 */
#include "shell/ScriptPageLayout.h"
#include "shell/ScriptPrinter.h"

#include "tests/support/PdfPages.h"

#include <QFontDatabase>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Lines(int count, const QByteArray &lineEnd)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "line " + QByteArray::number(i) + lineEnd;
    return text;
}

class ScriptPrinterTest : public ::testing::Test {
protected:
    // Each test's printer writes into the fixture's temporary folder, which goes away with the
    // fixture.
    ScriptPrinterTest() { UsePdf(printer, "out.pdf"); }

    void UsePdf(QPrinter &target, const QString &name)
    {
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(m_dir.filePath(name));
    }

    int PrintAndCount(const QByteArray &script)
    {
        // The earlier file is removed first, so a count never reads the pages of a previous print
        // in the same test.
        QFile::remove(printer.outputFileName());
        EXPECT_EQ(ScriptPrinter::Print(printer, script, "RMS1"), PrintOutcome::Printed);
        return PdfPageCount(printer.outputFileName());
    }

    // The layout the printer uses, for judging its pages.
    ScriptPageLayout LayoutOf(QPrinter &target) const
    {
        // The page rect is taken in device pixels, the same units as metrics measured on the
        // printer, so line widths and page heights compare in one unit.
        const QRectF area = target.pageRect(QPrinter::DevicePixel);
        return ScriptPageLayout(QFontMetricsF(QFontDatabase::systemFont(QFontDatabase::FixedFont), &target),
                                area.width(), area.height());
    }

    QPrinter printer{QPrinter::HighResolution};

private:
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(ScriptPrinterTest, EmptyScriptPrintsOneBlankPage)
{
    // Even with no text, one page comes out, matching PageCount(0) below.
    EXPECT_EQ(PrintAndCount(QByteArray()), 1);
}

TEST_F(ScriptPrinterTest, EveryKindOfLineEndEndsAPrintedLine)
{
    const int perPage = LayoutOf(printer).LinesPerPage();
    // With 60 lines a page this is 150 lines: two full pages and half of a third. Getting 3 pages
    // for each ending shows that CR LF, a lone LF and a lone CR each start a new printed line.
    const int lines = perPage * 2 + perPage / 2;  // two and a half pages of short lines
    EXPECT_EQ(PrintAndCount(Lines(lines, "\r\n")), 3);
    EXPECT_EQ(PrintAndCount(Lines(lines, "\n")), 3) << "LF-only lines do not run together";
    EXPECT_EQ(PrintAndCount(Lines(lines, "\r")), 3);
}

TEST_F(ScriptPrinterTest, PageRangeCountsFromOneWithNoKnownLastPage)
{
    // Exactly three full pages of text; the ranges below pick pages from them, counting from 1.
    const QByteArray script = Lines(LayoutOf(printer).LinesPerPage() * 3, "\r\n");  // three full pages
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    EXPECT_EQ(PrintAndCount(script), 1);
    // The range reaches far past page 3, but only pages 2 and 3 exist, so 2 pages are printed.
    printer.setFromTo(2, 99);
    EXPECT_EQ(PrintAndCount(script), 2) << "pages stop where the text ends";
    printer.setFromTo(4, 5);
    // A range starting past the last page still reports Printed, yet no PDF is written at all, so
    // the check is the file's absence rather than a page count.
    QFile::remove(printer.outputFileName());
    EXPECT_EQ(ScriptPrinter::Print(printer, script, "RMS1"), PrintOutcome::Printed);
    EXPECT_FALSE(QFile::exists(printer.outputFileName())) << "a range past the end prints nothing";
}

TEST_F(ScriptPrinterTest, JobIsNamedAfterTheTitleCutTo31Characters)
{
    // The job takes the title's first 31 characters, "A very long script title that g"; a shorter
    // title is used whole.
    ScriptPrinter::Print(printer, "x", "A very long script title that goes on and on.rms");
    EXPECT_EQ(printer.docName(), "A very long script title that g");
    ScriptPrinter::Print(printer, "x", "arena.rms");
    EXPECT_EQ(printer.docName(), "arena.rms");
}

TEST_F(ScriptPrinterTest, PrinterThatCannotStartGivesTheOutcome)
{
    QPrinter broken(QPrinter::HighResolution);
    // The named folder does not exist inside the temporary directory, so the PDF cannot be opened
    // and the job fails to start.
    UsePdf(broken, "no such folder/out.pdf");
    EXPECT_EQ(ScriptPrinter::Print(broken, "text", "RMS1"), PrintOutcome::CouldNotStart);
    EXPECT_STREQ(ScriptPrinter::kCouldNotStartMessage, "Could not start print job.");
}

TEST_F(ScriptPrinterTest, PrintingUsesTheWholePrintableArea)
{
    ScriptPrinter::Print(printer, "x", "RMS1");
    // After printing, fullPage is off and the margins are the printer's minimum, so the page rect
    // used for layout is the largest printable area.
    EXPECT_FALSE(printer.fullPage());
    EXPECT_EQ(printer.pageLayout().margins(), printer.pageLayout().minimumMargins());
}

namespace {

class PageLayoutTest : public ::testing::Test {
protected:
    // These metrics are taken on the default device, not a printer, so every width the tests pass
    // is in the same units as WidthOf.
    PageLayoutTest()
        : metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont))
    {
    }

    qreal WidthOf(const QString &text) const { return metrics.horizontalAdvance(text); }

    // Joins a printed line's runs, the pieces that each carry their own x, back into plain text.
    static QString TextOf(const PrintedLine &line)
    {
        QString text;
        for (const PrintedRun &run : line)
            text += run.text;
        return text;
    }

    QFontMetricsF metrics;
};

}  // namespace

TEST_F(PageLayoutTest, LongLinesBreakAtWhiteSpaceWithinThePageWidth)
{
    const QString words = "terrain_type GRASS land_percent 20 base_size 12 border_fuzziness 5 clumping_factor 8";
    // The page is one unit wider than the first three words, so exactly those fit on the first
    // line and the next word must break.
    const qreal width = WidthOf("terrain_type GRASS land_percent") + 1;
    const ScriptPageLayout layout(metrics, width, 1000);
    const std::vector<PrintedLine> lines = layout.LayOut(words);

    ASSERT_GT(lines.size(), 2u);
    QStringList rebuilt;
    for (const PrintedLine &line : lines) {
        const QString text = TextOf(line);
        EXPECT_LE(WidthOf(text), width) << text.toStdString();
        EXPECT_FALSE(text.startsWith(' ') || text.endsWith(' ')) << "no spaces at a break";
        rebuilt << text;
    }
    // Joining the lines with single spaces rebuilds the words only if each break consumed exactly
    // one space and no word was split.
    EXPECT_EQ(rebuilt.join(' '), words) << "every break is at a space";
    EXPECT_EQ(TextOf(lines[0]), "terrain_type GRASS land_percent") << "as much as fits";
}

TEST_F(PageLayoutTest, PieceWiderThanThePageBreaksAtThePageWidth)
{
    const QString piece(50, 'm');
    // Twelve 'm' fit with half a unit to spare. "ab" goes on its own line, the 50 'm' then fill 4
    // lines of 12 (48), and 2 remain: 6 lines in all.
    const qreal width = WidthOf(QString(12, 'm')) + 0.5;
    const std::vector<PrintedLine> lines = ScriptPageLayout(metrics, width, 1000).LayOut(QString("ab ") + piece);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(TextOf(lines[0]), "ab") << "the piece starts on a line of its own";
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(TextOf(lines[i]), QString(12, 'm'));
    EXPECT_EQ(TextOf(lines[5]), QString(2, 'm'));
}

TEST_F(PageLayoutTest, LineEndsAndTabStops)
{
    const ScriptPageLayout layout(metrics, 10000, 1000);
    // CR LF, LF and CR each end a line, giving a, b, c, d, an empty line from the second CR LF,
    // and the tabbed line "\tx\ty".
    const std::vector<PrintedLine> lines = layout.LayOut(u"a\r\nb\nc\rd\r\n\r\n\tx\ty");
    ASSERT_EQ(lines.size(), 6u) << "a final line end adds no line";
    EXPECT_EQ(TextOf(lines[3]), "d");
    EXPECT_TRUE(lines[4].empty());
    // Tab stops fall every 8 average character widths: x, after the first tab, starts at one stop,
    // and y, after the second tab, starts at the next.
    const qreal stop = 8 * metrics.averageCharWidth();
    ASSERT_EQ(lines[5].size(), 2u);
    EXPECT_DOUBLE_EQ(lines[5][0].x, stop);
    EXPECT_DOUBLE_EQ(lines[5][1].x, 2 * stop);
}

TEST_F(PageLayoutTest, PagesHoldWholeLinesAndNeverFewerThanOne)
{
    const qreal line = metrics.lineSpacing();
    // A page 10.5 lines tall holds 10 whole lines, so 11 lines need 2 pages; a page shorter than
    // one line still holds 1.
    const ScriptPageLayout layout(metrics, 500, line * 10.5);
    EXPECT_EQ(layout.LinesPerPage(), 10);
    EXPECT_EQ(layout.PageCount(0), 1);
    EXPECT_EQ(layout.PageCount(10), 1);
    EXPECT_EQ(layout.PageCount(11), 2);
    EXPECT_EQ(ScriptPageLayout(metrics, 500, line / 2).LinesPerPage(), 1);
}
