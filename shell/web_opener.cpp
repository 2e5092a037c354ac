#include "shell/web_opener.h"

#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/shell_open.h"
#include "shell/model/web_address.h"
#include "shell/mox_app.h"

BOOL OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) return FALSE;
    const auto tell = [address] {
        MoxMessageBoxFmt(kNoWebBrowserId, MB_OK | MB_ICONEXCLAMATION, FALSE, address.c_str());
    };
    if (ShellOpen(address, tell)) return TRUE;
    tell();
    return FALSE;
}
