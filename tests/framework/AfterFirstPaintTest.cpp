/*
 * Checks that AfterFirstPaint holds work back until a window's first paint, runs it once, and
 * never runs it for a window destroyed without being shown. A PaintOrder event filter copies the
 * run counter at the first Paint event, which shows that the paint came before the work.
 */
#include "framework/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes whether the work had run when the window's first paint came.
class PaintOrder : public QObject {
public:
    PaintOrder(QWidget *window, const int &runs)
        : m_runs(runs)
    {
        // Added after AfterFirstPaint was called on the same window.
        window->installEventFilter(this);
    }
    int runsAtFirstPaint = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && runsAtFirstPaint < 0)
            runsAtFirstPaint = m_runs;
        // Returning false lets the paint go on to the window unchanged.
        return false;
    }

private:
    // Refers to the test's counter, so the filter reads its current value at paint time.
    const int &m_runs;
};

}  // namespace

TEST(AfterFirstPaint, RunsOnceAfterTheWindowsFirstPaintAndNeverForAWindowNotPainted)
{
    int runs = 0;
    QWidget window;
    window.resize(200, 100);
    AfterFirstPaint(&window, [&runs] { ++runs; });
    const PaintOrder order(&window, runs);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "not before the window shows";

    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }));
    EXPECT_EQ(order.runsAtFirstPaint, 0) << "the paint came first";
    window.update();
    window.repaint();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1) << "later paints run nothing";

    int unpaintedRuns = 0;
    {
        auto hidden = std::make_unique<QWidget>();
        AfterFirstPaint(hidden.get(), [&unpaintedRuns] { ++unpaintedRuns; });
    }
    QTest::qWait(20);
    EXPECT_EQ(unpaintedRuns, 0);
}
