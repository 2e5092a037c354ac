#include "pages/asset_class_combo.h"

#include "platform/win/controls.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_class.h"

void FillBuiltInClasses(HWND combo) {
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const CAssetClassA* classes = BuiltInAssetClasses();
    if (!classes) return;
    for (int i = 0; i < classes->GetCount(); ++i)
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(classes->GetClass(i)->GetName().c_str()));
}

std::optional<AssetClassRef> BuiltInClassNamed(HWND combo, const std::string& text) {
    const CAssetClassA* classes = BuiltInAssetClasses();
    const LRESULT found =
        ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (!classes || found < 0 || found >= classes->GetCount()) return std::nullopt;
    return AssetClassRef(classes->GetClass(static_cast<int>(found))->GetId());
}
