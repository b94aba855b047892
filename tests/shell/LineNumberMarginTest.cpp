/*
 * Checks that LineNumberMargin keeps margin kMargin as wide as the largest line number, wider or
 * narrower after each edit, and at zero width while hidden. Each edit is followed by settle, which
 * waits for an SCN_UPDATEUI carrying SC_UPDATE_CONTENT and then clears the spy for the next wait.
 */
#include "shell/LineNumberMargin.h"
#include "shell/ScriptEditor.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using Sci = QsciScintillaBase;

namespace {

// Builds count lines of "x" joined by CRLF, with no line end after the last: Lines(3) is three
// lines.
QByteArray Lines(int count)
{
    QByteArray text;
    for (int line = 1; line < count; ++line)
        text += "x\r\n";
    return text + "x";
}

}  // namespace

TEST(LineNumberMarginTest, WidensAndNarrowsWithTheLineCountAndHidesToNothing)
{
    ScriptEditor editor;
    auto *margin = new LineNumberMargin(&editor);
    const auto width = [&] {
        return editor.SendScintilla(Sci::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(LineNumberMargin::kMargin));
    };
    // Waits for the window's first update of its content since the last
    // wait: the margin learns the new line count there.
    QSignalSpy updates(&editor, &QsciScintillaBase::SCN_UPDATEUI);
    const auto settle = [&updates] {
        const bool updated = QTest::qWaitFor([&updates] {
            return std::any_of(updates.cbegin(), updates.cend(),
                               [](const QList<QVariant> &update) { return (update.at(0).toInt() & Sci::SC_UPDATE_CONTENT) != 0; });
        });
        updates.clear();
        return updated;
    };
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    margin->SetVisible(true);
    // Drops the updates caused by showing, so settle waits for the update that follows SetText.
    updates.clear();
    editor.SetText(Lines(3));
    ASSERT_TRUE(settle());
    const long fourDigits = width();
    EXPECT_GT(fourDigits, 0);

    editor.SetText(Lines(12000));
    ASSERT_TRUE(settle());
    const long fiveDigits = width();
    EXPECT_GT(fiveDigits, fourDigits) << "room for the largest line number";

    // Deletes everything but the final "x", leaving one line, which needs the same width as three
    // lines.
    editor.ReplaceBytes(0, editor.Length() - 1, {});
    ASSERT_TRUE(settle());
    EXPECT_EQ(width(), fourDigits) << "a deletion of lines narrows it again";

    // 10001 lines plus the line end, in front of the remaining "x", make 10002 lines, still a
    // five-digit count.
    editor.ReplaceBytes(0, 0, Lines(10001) + "\r\n");
    ASSERT_TRUE(settle());
    EXPECT_EQ(width(), fiveDigits) << "an edit that adds lines widens it";

    margin->SetVisible(false);
    // Hiding takes effect at once; no update is waited for.
    EXPECT_EQ(width(), 0);
    editor.SetText(Lines(5));
    ASSERT_TRUE(settle());
    EXPECT_EQ(width(), 0) << "hidden stays hidden";
}
