#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One value of an INI file in the form Qt's settings write a string: in
// double quotes when it holds ',', ';' or '=' or starts or ends with a
// blank, with backslash escapes, and with a leading '@' doubled.
class IniValue {
public:
    // The string a value holds; nothing when it holds a list or another
    // kind of value (which Qt writes as "@Kind(...)").
    static std::optional<QString> ToString(const QByteArray &value);
    static QByteArray FromString(const QString &text);
};
