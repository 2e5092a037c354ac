#pragma once
// The program's one module as the application makes it: the shell's, the
// interview's, the pages' and the toolkit's scripts and files joined.

#include <string>
#include <vector>

#include "interview/interview_resources.h"
#include "pages/pages_resources.h"
#include "platform/win/resources.h"
#include "shell/shell_resources.h"
#include "toolkit/controls/toolkit_resources.h"

inline HINSTANCE PagesProgramModule(std::string* error) {
    std::vector<EmbeddedFile> files = ShellResourceFiles();
    for (const auto* more : {&InterviewResourceFiles(), &PagesResourceFiles(), &ToolkitResourceFiles()})
        files.insert(files.end(), more->begin(), more->end());
    const std::string script =
        ShellResourceScript() + InterviewResourceScript() + PagesResourceScript() + ToolkitResourceScript();
    return CreateResourceModule("mox", script, files, error);
}
