#pragma once
// CMoxProgram: the application object of the program, with what the layers
// above the shell add to its start-up and shut-down.

#include <string>

#include "shell/mox_app.h"

class CMoxProgram : public CMoxApp {
public:
    CMoxProgram();
    ~CMoxProgram() override;

    bool CreateSharedWindows() override;
    void DestroySharedWindows() override;
};

// The program's module: the resource scripts of every library joined. False
// (with the reason) when a script is malformed.
bool InstallProgramModule(std::string* error);
