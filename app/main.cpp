// mox: the personal financial planner.
//
// MOX_EXIT_WHEN_IDLE=1 in the environment closes the program at its first
// idle pause, as the start-up check of the test run does.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/mox_program.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/message_loop.h"
#include "shell/model/command_line.h"

int main(int argc, char** argv) {
    InitWindowSystem(argc, argv);
    std::string error;
    if (!InstallProgramModule(&error)) {
        std::cerr << "mox: the program's resources are damaged: " << error << '\n';
        return 1;
    }
    CMoxProgram app;
    app.SetCommandLine(JoinArguments(argc, argv));
    const char* exitWhenIdle = std::getenv("MOX_EXIT_WHEN_IDLE");
    app.SetExitWhenIdle(exitWhenIdle != nullptr && std::string(exitWhenIdle) == "1");
    if (!app.InitInstance()) {
        if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd()) app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        return 2;
    }
    RunMessageLoop();
    if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd()) app.m_pMainWnd->DestroyWindow();
    return app.ExitInstance();
}
