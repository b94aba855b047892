/*
 * Prints a script's text page by page. The job name and the printer's minimum margins are set, the
 * text is laid out with ScriptPageLayout in the fixed system font measured on the printer, and the
 * printer's page range is clamped to the pages that exist. Each line's runs are then drawn at
 * their x positions, and afterPage runs after every page.
 */
#include "shell/ScriptPrinter.h"

#include "framework/AnsiCodePage.h"
#include "shell/ScriptPageLayout.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

PrintOutcome ScriptPrinter::Print(QPrinter &printer, QByteArrayView script, const QString &title,
                                  const std::function<void()> &afterPage)
{
    printer.setDocName(title.left(kMaxJobNameLength));
    printer.setFullPage(false);
    // The margins are the printer's minimum, so the printable area is as large as the printer
    // allows.
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());

    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    // Metrics are taken on the printer, so widths are in the same device pixels as the page
    // rectangle.
    const ScriptPageLayout layout(QFontMetricsF(font, &printer), area.width(), area.height());
    const std::vector<PrintedLine> lines = layout.LayOut(AnsiToUnicode(script));

    const int pageCount = layout.PageCount(static_cast<qsizetype>(lines.size()));
    // A from page of 0 means no range, and a to page of 0 means no last page. With 3 pages, a
    // range of 2 to 10 prints pages 2 to 3, and a range of 5 to 9 prints nothing.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range && printer.toPage() > 0 ? std::min(printer.toPage(), pageCount) : pageCount;
    if (first > last)
        return PrintOutcome::Printed;  // the range starts past the end: nothing to print

    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::CouldNotStart;
    painter.setFont(font);
    const qsizetype perPage = layout.LinesPerPage();
    for (int page = first; page <= last; ++page) {
        // begin already opened the first page, so newPage runs only between pages.
        if (page > first && !printer.newPage())
            break;  // a page the printer refuses ends the job
        const qsizetype begin = (page - 1) * perPage;
        const qsizetype end = std::min<qsizetype>(begin + perPage, static_cast<qsizetype>(lines.size()));
        for (qsizetype i = begin; i < end; ++i) {
            // Each baseline sits one ascent below the top of its row.
            const qreal baseline = (i - begin) * layout.LineHeight() + layout.Ascent();
            for (const PrintedRun &run : lines[static_cast<size_t>(i)])
                painter.drawText(QPointF(run.x, baseline), run.text);
        }
        if (afterPage)
            afterPage();
    }
    painter.end();
    return PrintOutcome::Printed;
}
