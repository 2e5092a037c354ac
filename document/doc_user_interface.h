#pragma once
// What the plan document tells and asks the user while it opens, saves and
// closes a plan. The shell answers with its message boxes and dialogs; tests
// record and script the answers. Without one installed the document shows
// nothing and every question is cancelled.

#include <optional>
#include <string>

class CDocUserInterface {
public:
    virtual ~CDocUserInterface() = default;

    // A message box with the warning icon; texts come loaded and filled.
    virtual void ShowWarning(const std::string& text) = 0;
    // The Password Required dialog: the typed text, or nothing when it was
    // ended other than with OK.
    virtual std::optional<std::string> AskPassword() = 0;
    // "Save changes to %1?" (text filled) with Yes, No and Cancel.
    enum class Answer { yes, no, cancel };
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // The Save As dialog for a plan that has no file yet, offering the
    // title: the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> AskSaveAsPath(const std::string& title) = 0;
    // The import reminder and the old-version notice, each shown with the
    // plan's path.
    virtual void ShowImportReminder(const std::string& path) = 0;
    virtual void ShowOldVersionNotice(const std::string& path) = 0;
};
