#pragma once
// CMainFrame: the program's main window. It holds the picture-painted client
// behind the plan windows, the menu bar (the no-plan menu, or the plan
// windows' shared menu while one is active) and the accelerators, the
// commands that work on the plan being worked on (backup and restore, print
// plan, forecasts and reports, options, the partner's Online items,
// technical support), the window's placement kept in the program's profile
// and its smallest size.

#include <functional>
#include <memory>
#include <string>

#include "platform/win/framework/mdi_frame.h"
#include "platform/win/menu.h"

class CMdiClient;
class CMoxDoc;
class CPlanTemplateDoc;

// Commands of the frame.
constexpr UINT kBackupCommand = 32777;
constexpr UINT kRestoreCommand = 32779;
constexpr UINT kPrintPlanCommand = 32834;
constexpr UINT kForecastGraphsCommand = 32844;
constexpr UINT kForecastTablesCommand = 32845;
constexpr UINT kForecastAnalysisCommand = 32846;
constexpr UINT kPlanAlertsCommand = 32820;
constexpr UINT kPlanAssumptionsCommand = 32821;
constexpr UINT kPlanSummaryCommand = 32833;
constexpr UINT kPlanActionStepsCommand = 32818;
constexpr UINT kInvestmentScheduleCommand = 32828;
constexpr UINT kBalanceScheduleCommand = 32822;
constexpr UINT kAdvancedPlanningCommand = 32836;
constexpr UINT kPreferencesCommand = 32839;
constexpr UINT kTechnicalSupportCommand = 32847;
constexpr UINT kExpertTopicsMenuCommand = 32794;
constexpr UINT kMultimediaTopicsCommand = 32843;
constexpr UINT kMakersPageCommand = 32840;
constexpr UINT kTechnicalSupportContext = 139900;
// The Online pop-up's place in the plan menu.
constexpr int kOnlineMenuPosition = 4;

// Advanced Planning, which the planning options install (none: disabled).
using AdvancedPlanningHook = std::function<void(CMoxDoc&)>;
void SetAdvancedPlanningHook(AdvancedPlanningHook hook);
// The result windows, which the results install: the plan, the template
// (102 graph, 104 report) and the report id; Print Plan is the report
// template with 1000. None: the shell's stand-in windows open.
using ResultWindowHook = std::function<void(CPlanTemplateDoc&, UINT templateId, int reportId)>;
void SetResultWindowHook(ResultWindowHook hook);

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Makes the window with menu and accelerators resourceId, the title the
    // application's name and the product icon (the partner's when its
    // library has one); FALSE when it could not be made.
    BOOL LoadFrame(UINT resourceId, DWORD style);
    CMdiClient* GetMdiClient() const { return m_client.get(); }
    HMENU GetDefaultMenu() const { return m_hMenuDefault; }
    // Shows the first time at the placement the profile kept.
    void ActivateFrame(int showCommand = -1) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Backup and restore (main_frame_backup.cpp).
    void BackupPlan();
    BOOL RunBackupDialog(CPlanTemplateDoc& doc);
    void OnRestore();
    BOOL RestorePlanFile(const std::string& path);

    // The title names the product and, after a dash, the active window's
    // plan, so that two open plans can be told apart.
    void UpdateTitle();

    // The notebook keys of the plan's notebook are handed to its view;
    // Preferences tells the shown page through this (null: no page).
    using PreferencesNotice = void (*)(CMoxDoc& doc, int enterAsTab, BOOL beep);
    static void SetPreferencesNotice(PreferencesNotice notice);
    // The plan of the active plan window (a notebook or a result window);
    // null while none is open. Menu commands act on it.
    CPlanTemplateDoc* ActivePlanDocument() const;

protected:
    int OnCreate(CREATESTRUCT* cs) override;
    void OnDestroy() override;
    void OnClose() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnMDIActiveChanged(CMDIChildWnd* active) override;
    void OnTileCascaded() override;

private:
    void OnGetMinMaxInfo(MINMAXINFO* limits);
    void OnInitMenuPopup(HMENU popup);
    void OnPreferences();
    void OnOnlineItem(UINT id);
    // A result window of the active plan through a template, showing the report.
    void OpenResultWindow(UINT templateId, int reportId);
    // The active result window's view, or null while the notebook (or no
    // plan window) is active: what New Window opens again.
    CView* ActiveResultView() const;
    // A second window of the active result window's plan and kind, showing
    // the same report.
    void OnWindowNew();
    BOOL IsBalanceScheduleEnabled() const;
    std::string m_productTitle;

    std::unique_ptr<CMdiClient> m_client;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelDefault = nullptr;
    BOOL m_firstActivation = TRUE;
    HICON m_icon = nullptr;  // the frame's icon, owned
};

// Menu editing at start-up: the partner's words in the About and expert
// items, and the Online pop-up of the plan menu filled from the partner's
// items (removed when none is left).
void SubstituteAboutMenuText(HMENU menu);
void BuildOnlineMenu(HMENU planMenu);
