/*
 * Runs the desktop's open or save dialog through Qt, or asks an installed callback instead, and
 * returns the path as a string. The callback lives in one function-local static that
 * SetFileDialogAnswer swaps and RunFileDialog tests on each call. Both routes end in the same step
 * that adds the default extension.
 */
#include "platform/win/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include <filesystem>

namespace {

FileDialogAnswer& TheAnswer() {
    static FileDialogAnswer answer;
    return answer;
}

// "Label | patterns ||" as Qt names its filters: "Label (patterns)".
QString QtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // A trailing bar leaves an unpaired last part, which the bound skips: "A|*.a;*.b|" splits into
    // three parts and gives "A (*.a *.b)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(';', ' ');
        if (label.isEmpty() || patterns.isEmpty()) continue;
        filters << (label.contains('(') ? label : label + " (" + patterns + ")");
    }
    return filters.join(";;");
}

}  // namespace

FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer) {
    // The moved-from slot has an unspecified value until the next line assigns it.
    FileDialogAnswer previous = std::move(TheAnswer());
    TheAnswer() = std::move(answer);
    return previous;
}

std::optional<std::string> RunFileDialog(HWND, const FileDialogRequest& request) {
    std::optional<std::string> chosen;
    if (TheAnswer()) {
        chosen = TheAnswer()(request);
    } else {
        const QString start =
            QString::fromStdString((std::filesystem::path(request.folder) / request.fileName).string());
        const QString title = QString::fromStdString(request.title);
        const QString path = request.save
                                 ? QFileDialog::getSaveFileName(nullptr, title, start, QtFilter(request.filter))
                                 : QFileDialog::getOpenFileName(nullptr, title, start, QtFilter(request.filter));
        // Qt returns an empty string on Cancel, so chosen stays empty.
        if (!path.isEmpty()) chosen = path.toStdString();
    }
    if (chosen && !request.defaultExtension.empty() && std::filesystem::path(*chosen).extension().empty())
        *chosen += "." + request.defaultExtension;
    return chosen;
}
