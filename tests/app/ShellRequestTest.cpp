/*
 * Checks the text form of a request handed between starts of the program. Each kind of request
 * must be written exactly, and must come back equal from ParseBytes. Any other byte string must be
 * refused. A command line, run through ParseCommandLine into a CCommandLineInfo, must give a
 * request with an absolute path, or none. ToBytes rather than ToText carries names that are not
 * valid UTF-8.
 */
#include "framework/CCommandLineInfo.h"
#include "framework/LocalPath.h"
#include "shell/ShellRequest.h"
#include "tests/app/QtPrinting.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(ShellRequestText, IsBuiltExactly)
{
    EXPECT_EQ(ShellRequest::Open("/maps/a.rms").ToText(), "[open(\"/maps/a.rms\")]");
    EXPECT_EQ(ShellRequest::Print("/maps/a.rms").ToText(), "[print(\"/maps/a.rms\")]");
    EXPECT_EQ(ShellRequest::PrintTo("/maps/a.rms", "Laser", "cups", "usb0").ToText(),
              "[printto(\"/maps/a.rms\",\"Laser\",\"cups\",\"usb0\")]");
    // A quote inside a name is written twice, so the name say "hi" appears as say ""hi"" between
    // the outer quotes.
    EXPECT_EQ(ShellRequest::Open("/maps/say \"hi\".rms").ToText(), "[open(\"/maps/say \"\"hi\"\".rms\")]");
    // A name's bytes travel as they are, UTF-8 or not.
    EXPECT_EQ(ShellRequest::Open(LocalPath::FromBytes("/maps/caf\xe9.rms")).ToBytes(), "[open(\"/maps/caf\xe9.rms\")]");
}

TEST(ShellRequestText, AnyFileNameSurvivesTheRoundTrip)
{
    // Names that imitate the request syntax, such as a lone quote, a quote-comma-quote run or a
    // whole request, plus control characters, a backslash and non-ASCII names.
    const QString names[] = {
        "/maps/plain.rms",
        "/maps/\"quoted\".rms",
        "/maps/\"",
        "/maps/a\",\"b\")].rms",
        "/maps/[open(\"x\")]",
        "/maps/new\nline\ttab \\ back.rms",
        QString::fromUtf8("/karten/stra\xc3\x9f"
                          "e \xe2\x82\xac.rms"),
        LocalPath::FromBytes("/maps/caf\xe9 \xff.rms"),
    };
    for (const QString &name : names) {
        // PrintTo gets the name in its printer and port fields as well, so escaping is checked
        // there too; its third field may be empty, unlike the printer.
        for (const ShellRequest &request :
             {ShellRequest::Open(name), ShellRequest::Print(name), ShellRequest::PrintTo(name, name, "", name)}) {
            const std::optional<ShellRequest> parsed = ShellRequest::ParseBytes(request.ToBytes());
            ASSERT_TRUE(parsed) << request.ToText().toStdString();
            EXPECT_EQ(*parsed, request) << request.ToText().toStdString();
        }
    }
}

TEST(ShellRequestText, AnythingButOneWellFormedRequestIsRejected)
{
    // Each entry breaks one rule, so the parser allows no whitespace around or inside the
    // brackets, no trailing bytes, no leading bytes, one request only and an exact argument count
    // per verb.
    const QByteArray malformed[] = {
        "",
        "[open(\"/a.rms\")",
        "open(\"/a.rms\")]",
        "[open(/a.rms)]",
        "[open('/a.rms')]",
        "[open(\"/a.rms)]",
        "[open(\"/a.rms\"\")]",
        "[open( \"/a.rms\")]",
        "[open(\"/a.rms\") ]",
        " [open(\"/a.rms\")]",
        "[open(\"/a.rms\")]\n",
        "[OPEN(\"/a.rms\")]",
        "[new(\"/a.rms\")]",
        "[close()]",
        "[open()]",
        "[open(\"\")]",
        "[open(\"/a.rms\",\"/b.rms\")]",
        "[open(\"/a.rms\")][open(\"/b.rms\")]",
        "[print(\"/a.rms\",\"Laser\")]",
        "[printto(\"/a.rms\",\"Laser\",\"cups\")]",
        "[printto(\"/a.rms\",\"\",\"cups\",\"usb0\")]",
        "[printto(\"/a.rms\",\"Laser\",\"cups\",\"usb0\",\"x\")]",
        "\xef\xbb\xbf[open(\"/a.rms\")]",
    };
    for (const QByteArray &text : malformed)
        EXPECT_FALSE(ShellRequest::ParseBytes(text)) << text.toStdString();
}

TEST(ShellRequestText, ComesFromTheCommandLineWithAnAbsolutePath)
{
    struct Case {
        QStringList arguments;
        std::optional<ShellRequest> request;
    };
    const QString here = QDir::currentPath();
    // Relative names resolve against the current folder; -dde and -Unregister give no request even
    // with a file after them, and -p needs a file.
    const Case cases[] = {
        {{"maps/a.rms"}, ShellRequest::Open(here + "/maps/a.rms")},
        {{"/maps/a.rms"}, ShellRequest::Open("/maps/a.rms")},
        {{"-p", "a.rms"}, ShellRequest::Print(here + "/a.rms")},
        {{"-pt", "a.rms", "Laser", "cups", "usb0"}, ShellRequest::PrintTo(here + "/a.rms", "Laser", "cups", "usb0")},
        {{}, std::nullopt},
        {{"-dde"}, std::nullopt},
        {{"-dde", "a.rms"}, std::nullopt},
        {{"-Unregister", "a.rms"}, std::nullopt},
        {{"-p"}, std::nullopt},
    };
    for (const Case &c : cases) {
        // A fresh CCommandLineInfo per case, so no switch from an earlier case carries over.
        CCommandLineInfo info;
        ParseCommandLine(c.arguments, info);
        EXPECT_EQ(ShellRequest::FromCommandLine(info), c.request) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
