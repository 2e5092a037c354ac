#include "shell/web_opener.h"

#include "platform/win/shell_open.h"
#include "shell/model/web_address.h"

BOOL OpenWebAddress(const std::string& address) { return IsWebAddress(address) && ShellOpen(address); }
