#pragma once
// The desktop's file dialogs for opening and saving. Tests (and automation)
// install an answer that stands in for the user.

#include <functional>
#include <optional>
#include <string>

#include "platform/win/win_types.h"

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // Where it starts; empty: where the desktop likes.
    std::string folder;
    std::string fileName;
    // "Plan Files (*.bvp)|*.bvp|": pairs of a label and its patterns.
    std::string filter;
    // Appended (with a dot) to a chosen name without an extension.
    std::string defaultExtension;
};

// The chosen path, or nothing for Cancel.
std::optional<std::string> RunFileDialog(HWND owner, const FileDialogRequest& request);

using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;
// Returns the answer it replaces; an empty one brings the desktop's dialog back.
FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer);
