#pragma once
// CBitmapPageDlg: the About page that opens every section: a fixed picture
// and its texts, holding no plan data. Its row of the page table names the
// template in the high word of the row parameter (AboutTemplate); the
// RapidoPlan shows its own Action Plan page in place of the Full Plan's
// (MapBitmapPageId), while help stays on the topic the row names.

#include "interview/book_dlg.h"
#include "pages/pages_ids.h"

// The picture and the big welcome text of the About templates.
constexpr int kAboutPictureId = 8005;
constexpr int kAboutBigTextId = 11097;

class CBitmapPageDlg : public CBookDlg {
    DECLARE_DYNCREATE(CBitmapPageDlg)
public:
    CBitmapPageDlg();

    // From the row's template, mapped for the plan's mode; 3046 when the
    // row names none.
    BOOL CreateSieve(CWnd* parent) override;
    // The row's own template, unmapped.
    UINT GetHelpId() override { return HIWORD(m_rowParameter); }
};
