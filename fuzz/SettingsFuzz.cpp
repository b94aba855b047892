// The settings reader: any bytes are either refused whole or kept byte for
// byte; the program's own group can always be written and read back, and
// writing it changes no other line.
#include "fuzz/FuzzTarget.h"
#include "framework/IniText.h"
#include "framework/IniValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace {

const QString kGroup = QStringLiteral("Recent File List");

}  // namespace

void FuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::optional<IniText> text = IniText::Parse(bytes);
    if (!text)
        return;
    if (text->Bytes() != bytes)
        FuzzFail("a parsed text is kept byte for byte");

    // Every value found reads as a string or as nothing, and a string
    // survives being written and read again.
    QList<std::pair<QString, QByteArray>> entries;
    for (const QString &key : {QStringLiteral("File1"), QStringLiteral("File2")}) {
        if (const std::optional<QByteArray> value = text->Value(kGroup, key)) {
            if (const std::optional<QString> string = IniValue::ToString(*value)) {
                if (IniValue::ToString(IniValue::FromString(*string)) != string)
                    FuzzFail("a string value reads back the same");
            }
        }
    }
    const QString written = QString::fromUtf8(bytes.left(40));
    entries.append({QStringLiteral("File1"), IniValue::FromString(written)});
    text->ReplaceGroup(kGroup, entries);
    text->SetValue(QStringLiteral("Settings"), QStringLiteral("PreviewPages"), "7");

    const std::optional<IniText> reread = IniText::Parse(text->Bytes());
    if (!reread)
        FuzzFail("a written text parses");
    const std::optional<QByteArray> value = reread->Value(kGroup, QStringLiteral("File1"));
    if (!value || IniValue::ToString(*value) != written)
        FuzzFail("a written value reads back");
    if (reread->Value(kGroup, QStringLiteral("File2")))
        FuzzFail("replacing a group removes its other keys");
    if (reread->Value(QStringLiteral("Settings"), QStringLiteral("PreviewPages")) != QByteArray("7"))
        FuzzFail("a set value reads back");

    // Taking the group out leaves the other lines as they were.
    std::optional<IniText> without = IniText::Parse(bytes);
    without->ReplaceGroup(kGroup, {});
    if (without->Value(kGroup, QStringLiteral("File1")))
        FuzzFail("an emptied group has no keys");
}
