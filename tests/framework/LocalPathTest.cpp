#include "framework/LocalPath.h"

#include <gtest/gtest.h>

namespace {

// Every byte string comes back from its text unchanged, and text that is
// UTF-8 reads as Qt reads it.
TEST(LocalPath, BytesSurviveTheTextExactly)
{
    const QByteArray names[] = {
        "/maps/plain.rms",
        "/karten/stra\xc3\x9f"
        "e \xe2\x82\xac \xf0\x9f\x97\xba.rms",
        "caf\xe9.rms",  // Latin-1
        "\xff\xfe\x80\xbf",  // bytes that never start a character
        "\xc3",  // cut short at the end
        "\xe2\x82.rms",  // cut short in the middle
        "\xc0\xaf",  // an overlong "/"
        "\xed\xb2\x80",  // the UTF-8 form of a surrogate, U+DC80
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xf0\x90\x82\x80\xe9",  // a character whose low surrogate is U+DC80, then a byte
    };
    for (const QByteArray &name : names) {
        const QString text = LocalPath::FromBytes(name);
        EXPECT_EQ(LocalPath::ToBytes(text), name) << name.toHex().toStdString();
        if (QString::fromUtf8(name).toUtf8() == name)
            EXPECT_EQ(text, QString::fromUtf8(name)) << name.toHex().toStdString();
        else
            EXPECT_NE(text, QString::fromUtf8(name)) << name.toHex().toStdString();
    }
    EXPECT_NE(LocalPath::FromBytes("caf\xe9"), LocalPath::FromBytes("caf\xef\xbf\xbd"))
        << "a byte and the replacement character are two names";
}

TEST(LocalPath, DisplayShowsEachByteThatIsNotUtf8AsTheReplacementCharacter)
{
    EXPECT_EQ(LocalPath::ForDisplay(LocalPath::FromBytes("/m/caf\xe9\xff.rms")), QString::fromUtf8("/m/caf\uFFFD\uFFFD.rms"));
    const QString valid = QString::fromUtf8("/m/\xf0\x90\x82\x80 \xc3\xa9.rms");
    EXPECT_EQ(LocalPath::ForDisplay(valid), valid);
}

}  // namespace
