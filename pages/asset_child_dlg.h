#pragma once
// The yearly expense (CAssetExpDtlDlg: 3034 for a special asset, 3038 for a
// home) and income (CAssetIncDtlDlg: 8210 for a special asset; 3040, the
// home's, is laid out but no dialog opens it) of an asset, each a child of
// the asset that is always there, an amount of 0 meaning none. The dialog
// works on a copy of the asset that its opener made: Cancel leaves the
// asset alone, OK lets the opener take the child over. The child lasts as
// long as the asset is owned (its dates follow the asset's) or from and to
// dates of its own, checked against the asset's purchase and sale at OK.

#include <string>

#include "core/growth_rate.h"
#include "core/month_date.h"
#include "interview/detail_dlg.h"
#include "pages/pages_ids.h"

class CAsset;
class CFinObj;

class CAssetChildDlg : public CDetailDlg {
    DECLARE_DYNAMIC(CAssetChildDlg)
public:
    // The controls and texts of one of the two dialogs.
    struct Layout {
        UINT assetTemplate, homeTemplate;
        int visible, display, source;
        DWORD helpId;
        int amount, amountDate, linked, ownDates, start, end, growth, sentence;
        int laterText, todayText;
        UINT startQuestion, endQuestion;
    };
    CAssetChildDlg(const Layout& layout, bool assetTemplate, CAsset& owner, CFinObj* child, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    UINT GetTemplateIdOfOwner() const { return m_assetTemplate ? m_layout.assetTemplate : m_layout.homeTemplate; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void ExchangeOwnFields(CDataExchange*) {}
    void EnableItem(int id, bool enable);

    const Layout& m_layout;
    bool m_assetTemplate;
    CAsset& m_owner;
    CFinObj* m_child;

private:
    void Load();
    void Store();
    void EnableDates();
    void FillSentence();
    bool AsksAndStays(UINT question, CSDate date, CSDate ownerDate, int focusId);

    double m_amount = 0;
    CSDate m_amountDate;
    CSDate m_start;
    CSDate m_end;
    RateSpec m_growth;
    int m_linked = 0;
    std::string m_laterText;
    std::string m_todayText;
};

class CAssetExpDtlDlg : public CAssetChildDlg {
public:
    CAssetExpDtlDlg(bool assetTemplate, CAsset& owner, CWnd* parent);
};

class CAssetIncDtlDlg : public CAssetChildDlg {
public:
    CAssetIncDtlDlg(bool assetTemplate, CAsset& owner, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void ExchangeOwnFields(CDataExchange* dx) override;

private:
    double m_yourRate = 0;
    double m_spouseRate = 0;
};
