// The safe save: the plan is written to a new file beside its target,
// flushed to the disk and renamed over the target in one step, so at every
// moment the target holds either the old plan whole or the new one whole;
// the folder is flushed last, so that the new plan is still the target after
// a crash.

#include "core/text_string_table.h"
#include "core/utilities_files.h"
#include "document/doc_change_word.h"
#include "document/doc_user_interface.h"
#include "document/plan_file.h"
#include "platform/base/file.h"

namespace {

// "PRODUCTNAME cannot save your plan to the specified directory. .."
constexpr uint32_t kCannotSaveHereId = 6144;

void RemoveQuietly(const std::string& path) {
    try {
        CFile::Remove(path);
    } catch (const CFileException&) {}
}

}  // namespace

bool CPlanFile::SafeSave(const std::string& path) {
    // A bare file name is in the current folder.
    const std::string target = path.find('/') == std::string::npos ? "./" + path : path;
    std::string temporary;
    bool saved = false;
    bool replaced = false;
    if (MakeNumberedTempName(temporary, target)) {
        // SaveToFile reports its own failures.
        saved = SaveToFile(temporary);
        if (saved) {
            try {
                CFile::Rename(temporary, target);
                replaced = true;
            } catch (const CFileException&) {}
        }
        if (!replaced) RemoveQuietly(temporary);
    }
    bool lasting = replaced;
    if (replaced) {
        // A rename the disk may lose is no save: the plan stays modified and
        // the user is told, so that it is saved again.
        try {
            CFile::FlushFolderOf(target);
        } catch (const CFileException&) {
            lasting = false;
        }
    }
    if (!lasting && (saved || temporary.empty())) GetUserInterface().ShowWarning(ResText(kCannotSaveHereId));
    if (lasting) m_changes.SetModified(false);
    return lasting;
}
