#include "platform/win/shell_open.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace {

ShellOpenHook& Hook() {
    static ShellOpenHook hook;
    return hook;
}

}  // namespace

BOOL ShellOpen(const std::string& address) {
    if (Hook()) return Hook()(address);
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    return url.isValid() && QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) { return std::exchange(Hook(), std::move(hook)); }
