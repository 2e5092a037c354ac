#pragma once
// COFCPreviewView: the program's print preview. Its Print button keeps the
// previewed view's owned printable (the printed plan) alive through the end
// of the preview, so that the print job that follows prints it; that job
// deletes it as usual.

#include "platform/win/framework/preview_view.h"

class COFCPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(COFCPreviewView)
public:
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
};
