// The message boxes every part of the program shows: texts of the string
// table with the partner's words, through the application's DoMessageBox.

#include <string>

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "shell/mox_app.h"

namespace {

constexpr UINT kDeleteItemTextId = 6091;
constexpr UINT kDeleteCaptionTextId = 6092;

// The answer of a box that could not be shown: never a yes, so that a caller
// that goes on unless told No does nothing destructive.
int SafeAnswer(UINT flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

int Show(const std::string& text, UINT flags, UINT helpId) { return AfxMessageBox(text.c_str(), flags, helpId); }

}  // namespace

int MoxMessageBox(UINT stringId, UINT flags, int helpId) {
    std::string text;
    if (!LoadResString(text, stringId)) return SafeAnswer(flags);
    return Show(text, flags, helpId < 0 ? 0u : static_cast<UINT>(helpId));
}

int MoxMessageBoxFmt(UINT stringId, UINT flags, BOOL help, const char* first, const char* second) {
    std::string text;
    if (!LoadResString(text, stringId)) return SafeAnswer(flags);
    if (first && second) {
        FormatInPlace(text, first, second);
    } else if (first) {
        FormatInPlace(text, first);
    }
    return Show(text, flags, help ? stringId : 0u);
}

int MoxQuestionBox(UINT stringId, BOOL help, const char* first, const char* second) {
    return MoxMessageBoxFmt(stringId, MB_ICONQUESTION | MB_YESNO, help, first, second);
}

BOOL ConfirmDelete(CWnd* parent) {
    CMoxApp* app = GetMoxApp();
    if (!app) return FALSE;
    if (!app->GetProgramProfile().GetWarnBeforeDeleting()) return TRUE;
    std::string text;
    if (!LoadResString(text, kDeleteItemTextId)) return FALSE;
    const std::string caption = ResText(kDeleteCaptionTextId);
    return app->ShowOwnedBox(parent, text, caption.c_str(), MB_ICONQUESTION | MB_YESNO, 0) == IDYES;
}
