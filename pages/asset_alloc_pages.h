#pragma once
// The three pages that open the Risk & Return worksheet, read only: what a
// reasonable rate of return is (8218, with a picture, the horizon of the
// plan and About Asset Classes), what to consider about risk (3075), and how
// to choose an asset allocation (8220, whose explanation of the suggested
// mixes shows only while the plan takes them from the data vendor).

#include <memory>

#include "interview/book_dlg.h"
#include "pages/pages_ids.h"

class CBitmapResource;

constexpr WORD kVendorAllocationPanel = 2462;
constexpr WORD kBlankAllocationPanel = 2465;

class CRtnAssetAlloc1Dlg : public CBookDlg {
    DECLARE_DYNCREATE(CRtnAssetAlloc1Dlg)
public:
    CRtnAssetAlloc1Dlg();
    ~CRtnAssetAlloc1Dlg() override;

    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CBitmapResource> m_picture;
};

class CRtnAssetAlloc2Dlg : public CBookDlg {
    DECLARE_DYNCREATE(CRtnAssetAlloc2Dlg)
public:
    CRtnAssetAlloc2Dlg();
};

class CRtnAssetAlloc3Dlg : public CBookDlg {
    DECLARE_DYNCREATE(CRtnAssetAlloc3Dlg)
public:
    CRtnAssetAlloc3Dlg();

    BOOL OnInitDialog() override;
    // The plan changed: the panel follows the source of suggested mixes.
    void RefreshPage(int, int, LPARAM) override;

    BOOL IsShowingVendorPanel() const { return m_vendorPanel; }

private:
    void ChoosePanel(bool always);

    BOOL m_vendorPanel = 1;
};
