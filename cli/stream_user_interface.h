#pragma once
// The plan document's user interface for a program without windows: every
// message goes to a text stream (standard error), one per line, and every
// question is cancelled, since nobody is there to answer. A plan protected by
// a password therefore cannot be opened: the prompt is cancelled, which the
// document takes as a refused open, and the stream says why.

#include <iosfwd>
#include <optional>
#include <string>

#include "document/doc_user_interface.h"

class CStreamUserInterface : public CDocUserInterface {
public:
    explicit CStreamUserInterface(std::ostream& out) : m_out(out) {}

    void ShowWarning(const std::string& text) override;
    std::optional<std::string> AskPassword() override;
    Answer AskYesNoCancel(const std::string&) override { return Answer::cancel; }
    std::optional<std::string> AskSaveAsPath(const std::string&) override { return std::nullopt; }
    // Dialogs that only inform; a program run from a script leaves them out.
    void ShowImportReminder(const std::string&) override {}
    void ShowOldVersionNotice(const std::string&) override {}

private:
    std::ostream& m_out;
};
