#pragma once
// CMoxProgram: the application object of the program, with what the layers
// above the shell add to its start-up and shut-down.

#include <memory>
#include <string>

#include "shell/mox_app.h"

class CImportDialogs;
class CReportProgress;

class CMoxProgram : public CMoxApp {
public:
    CMoxProgram();
    ~CMoxProgram() override;

    bool CreateSharedWindows() override;
    void DestroySharedWindows() override;

private:
    std::unique_ptr<CReportProgress> m_reportProgress;
    CReportProgress* m_previousReportProgress = nullptr;
    // The import dialogs, where the pages look for them.
    std::unique_ptr<CImportDialogs> m_importDialogs;
};

// The program's module: the resource scripts of every library joined. False
// (with the reason) when a script is malformed.
bool InstallProgramModule(std::string* error);
