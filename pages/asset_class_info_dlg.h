#pragma once
// CAssetClassInfoDlg: "About Asset Classes", the modal dialog that shows one
// built-in asset class (or an unclassified investment) in one of four views:
// its profile picture, the growth of $1,000 since a chosen year, its yearly
// returns, and its probable returns with the range of two years out of
// three. Opened by the allocation pages and the investment details; callers
// set the class before running it and ignore the result. It changes nothing
// in the plan.

#include <array>
#include <string>

#include "core/asset_class_ref.h"
#include "pages/asset_alloc_graph.h"
#include "pages/pages_ids.h"
#include "toolkit/panels/panel_dialog.h"

class C3DBitmap;
class CMoxDoc;
class C3DPicBtn;
class C3DUpDownEdit;

class CAssetClassInfoDlg : public CPanelDlg, public CAssetClassInfoDlgIds {
public:
    enum View { kProfile, kGrowth, kHistorical, kReturnAnalysis };

    explicit CAssetClassInfoDlg(CWnd* parent);
    ~CAssetClassInfoDlg() override;

    // A class of 0 is ignored.
    void SetAssetClass(AssetClassRef assetClass);
    // The plan of the page or graph that opens the dialog, which its graphs
    // read.
    void SetPlan(CMoxDoc* plan);
    AssetClassRef GetAssetClass() const { return m_class; }

    // The radio buttons' order: the seven built-in classes, then Other (7).
    static AssetClassRef IndexToClass(int index);
    static int ClassToIndex(AssetClassRef assetClass);
    // The class's code in picture names ("LSC"); "O" outside the built-ins.
    static const char* PictureCode(AssetClassRef assetClass);

    int GetView() const { return m_view; }
    WORD GetPage() const { return m_page; }
    const std::string& GetPictureName() const { return m_pictureName; }
    int GetFirstYear() const { return m_firstYear; }
    CAssetAllocGphCtl& GetGraph(int view);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnViewButton(int view);
    void OnHelp();
    // Shows the view's panel; true when it is the picture's.
    BOOL SelectPage();
    void UpdateView();
    // The partner's return picture, probed in the co-branding library.
    BOOL LoadPartnerReturnBitmap();
    void ShowLikelyRange();

    AssetClassRef m_class{-5};
    int m_firstYear = 0;
    std::string m_pictureName;
    WORD m_page = 0;
    CAssetAllocGphCtl m_growthGraph;
    CAssetAllocGphCtl m_historicalGraph;
    CAssetAllocGphCtl m_returnGraph;
    C3DUpDownEdit* m_yearEdit = nullptr;
    C3DBitmap* m_picture = nullptr;
    int m_view = kProfile;
    int m_classIndex = 0;
    C3DPicBtn* m_currentButton = nullptr;
    std::array<C3DPicBtn*, 4> m_viewButtons{};
};
