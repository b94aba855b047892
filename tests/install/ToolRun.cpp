/*
 * Starts an external program with the system environment plus the given variables, optionally in a
 * chosen folder, and waits up to five minutes for it to finish. It then returns the exit code and
 * the UTF-8 decoded standard output and standard error. FindTool looks a name up on PATH.
 */
#include "tests/install/ToolRun.h"

#include <QProcess>
#include <QStandardPaths>

ToolResult RunTool(const QString &program, const QStringList &arguments, const QMap<QString, QString> &environment,
                   const QString &folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Closing stdin makes a tool that reads input see end of file at once, instead of blocking
    // until the timeout.
    process.closeWriteChannel();
    ToolResult result;
    // On timeout the process is killed and waited on so it does not outlive the QProcess, exitCode
    // stays -1, and err names the program.
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        result.err = program + " did not finish";
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    // A crashed tool keeps the default exitCode of -1 but still returns whatever it printed.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

QString FindTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}
