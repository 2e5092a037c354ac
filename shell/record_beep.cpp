#include "shell/record_beep.h"

#include "platform/win/input.h"
#include "shell/mox_app.h"

void BeepOnRecord() {
    CMoxApp* app = GetMoxApp();
    if (!app || !app->GetProgramProfile().GetBeepOnRecord()) return;
    Beep(2400, 10);
    Beep(1800, 10);
}
