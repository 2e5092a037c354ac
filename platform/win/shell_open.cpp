#include "platform/win/shell_open.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <utility>

namespace {

ShellOpenHook& Hook() {
    static ShellOpenHook hook;
    return hook;
}

// The freedesktop opener hands the address to the desktop's default
// browser; it ends with a failure status when there is none.
constexpr const char* kOpener = "xdg-open";
constexpr int kStartMs = 5000;

}  // namespace

BOOL ShellOpen(const std::string& address, ShellOpenFailed failedLater) {
    if (Hook()) return Hook()(address);
    const QString opener = QStandardPaths::findExecutable(QString::fromLatin1(kOpener));
    if (opener.isEmpty()) return FALSE;
    // Owned by the application: a browser the opener waits on may outlive
    // this call by far.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments(QStringList{QString::fromStdString(address)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed = std::move(failedLater)](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                     });
    process->start();
    if (!process->waitForStarted(kStartMs)) {
        process->disconnect();
        delete process;
        return FALSE;
    }
    return TRUE;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) { return std::exchange(Hook(), std::move(hook)); }
