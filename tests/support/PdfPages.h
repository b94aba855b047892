#pragma once

#include "tests/support/RawFiles.h"

#include <QRegularExpression>
#include <QString>

// Pages in a PDF file: its page objects, not the page tree ("/Type /Pages").
inline int PdfPageCount(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(ReadRaw(path)).count(page));
}
