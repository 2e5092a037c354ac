#include "shell/record_beep.h"

#include "shell/mox_app.h"
#include "toolkit/controls/sound.h"

void BeepOnRecord() {
    CMoxApp* app = GetMoxApp();
    if (app && app->GetProgramProfile().GetBeepOnRecord()) PlayRecordTones();
}
