#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct ToolResult {
    int exitCode = -1;  // -1 when the tool could not run or did not exit normally
    QString out;
    QString err;
};

// Runs an installed tool (or the build's own cmake and cpack) to its end,
// with extra environment variables, in folder when one is given.
ToolResult RunTool(const QString &program, const QStringList &arguments, const QMap<QString, QString> &environment = {},
                   const QString &folder = {});

// The tool's path from PATH, empty when it is not installed.
QString FindTool(const QString &name);
