#include "shell/LineNumberMargin.h"
#include "shell/ScriptEditor.h"

#include <QTest>
#include <gtest/gtest.h>

using Sci = QsciScintillaBase;

namespace {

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
    const auto settle = [] { QTest::qWait(20); };
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    margin->SetVisible(true);
    editor.SetText(Lines(3));
    settle();
    const long fourDigits = width();
    EXPECT_GT(fourDigits, 0);

    editor.SetText(Lines(12000));
    settle();
    const long fiveDigits = width();
    EXPECT_GT(fiveDigits, fourDigits) << "room for the largest line number";

    editor.ReplaceBytes(0, editor.Length() - 1, {});
    settle();
    EXPECT_EQ(width(), fourDigits) << "a deletion of lines narrows it again";

    editor.ReplaceBytes(0, 0, Lines(10001) + "\r\n");
    settle();
    EXPECT_EQ(width(), fiveDigits) << "an edit that adds lines widens it";

    margin->SetVisible(false);
    EXPECT_EQ(width(), 0);
    editor.SetText(Lines(5));
    settle();
    EXPECT_EQ(width(), 0) << "hidden stays hidden";
}
