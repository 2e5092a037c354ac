/*
 * Runs the main window from creation to shutdown and carries out the menu commands that act on the
 * active plan. Activating another child window switches the menu bar and the title, and
 * OnInitMenuPopup later compares the bar with the default menu to learn whether a plan's menu is
 * showing. Commands pass through OnCmdMsg, which makes the active window's plan the current one
 * and opens results through the installed hook, or through the application when there is none. The
 * hooks and the preferences notice are file-level state, so they are shared by the whole program
 * and must be installed before the commands that need them.
 */
#include "shell/main_frame.h"

#include <algorithm>
#include <optional>

#include "core/desk_top.h"
#include "core/text_string_table.h"
#include "core/text_substitution.h"
#include "document/desk_top_book.h"
#include "document/desk_top_topics.h"
#include "document/moxdoc.h"
#include "document/plan_view.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/view.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "portfolio/portfolio_plan.h"
#include "shell/about_dialog.h"
#include "shell/mdi_child_windows.h"
#include "shell/mdi_client.h"
#include "shell/model/online_menu.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "shell/preferences_dialog.h"
#include "shell/web_opener.h"
#include "toolkit/controls/partner_resource.h"
#include "toolkit/engines/desk_top_window.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {

constexpr UINT kBackgroundFileId = 50205;
constexpr UINT kTechnicalSupportTextId = 7000;
constexpr UINT kHelpOnWindow = 57670;
constexpr UINT kMenuTextLimit = 50;
// Tile found no room to lay the windows apart: they were cascaded.
constexpr UINT kTileCascadedId = 6839;
constexpr int kMinimumFrameWidth = 840;
constexpr int kSmallScreenHeight = 480;
// The report ids of the fixed reports (Reports menu) and of the printed plan.
constexpr int kPlanAlertsReport = 100;
constexpr int kPlanAssumptionsReport = 101;
constexpr int kPlanSummaryReport = 105;
constexpr int kPlanActionStepsReport = 106;
constexpr int kInvestmentScheduleReport = 11;
constexpr int kBalanceScheduleReport = 52;
constexpr int kPrintedPlanReport = 1000;
// The notebook's saved option that chooses the forecast graph.
constexpr int kForecastViewOption = 21;
// The ids of the first topic (portfolio value), which a plan without a
// topic, or with one out of range, shows.
const DeskTopTopicIds& FirstTopic() { return *FindDeskTopTopic(0); }

// Topic ids start at 0, so a negative id stands for no topic: -1 gives the first topic's id, while
// 0 is kept.
int OrFirstTopic(int id, int first) { return id >= 0 ? id : first; }

// The hook is built on first use, so it can be installed during another file's static
// initialisation without depending on the order of the two.
AdvancedPlanningHook& AdvancedPlanning() {
    static AdvancedPlanningHook hook;
    return hook;
}

ResultWindowHook& ResultWindows() {
    static ResultWindowHook hook;
    return hook;
}

CMainFrame::PreferencesNotice g_preferencesNotice = nullptr;

// Sends a message to every window below hwnd.
void SendToDescendants(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Depth first: a window gets the message before its own children do, and its whole subtree is
    // finished before the next sibling.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessage(child, msg, wParam, lParam);
        SendToDescendants(child, msg, wParam, lParam);
    }
}

void SubstituteItem(HMENU menu, UINT id) {
    // GetMenuState gives -1 for an id the menu lacks, so callers may name items that only some
    // menus have.
    if (GetMenuState(menu, id, MF_BYCOMMAND) < 0) return;
    std::string text = GetMenuString(menu, id, MF_BYCOMMAND);
    ApplySubstitutions(text);
    // The limit applies to the text after substitution: a result of 60 characters keeps its first
    // 50.
    if (text.size() > kMenuTextLimit) text.resize(kMenuTextLimit);
    ModifyMenuText(menu, id, MF_BYCOMMAND, text.c_str());
}

}  // namespace

void SetAdvancedPlanningHook(AdvancedPlanningHook hook) { AdvancedPlanning() = std::move(hook); }
void SetResultWindowHook(ResultWindowHook hook) { ResultWindows() = std::move(hook); }
void CMainFrame::SetPreferencesNotice(PreferencesNotice notice) { g_preferencesNotice = notice; }

void SubstituteAboutMenuText(HMENU menu) {
    for (UINT id : {kAboutCommand, kExpertTopicsMenuCommand, kMultimediaTopicsCommand}) SubstituteItem(menu, id);
}

// Meant to run once per menu: a second run would insert the entries again, or, if the pop-up was
// removed, work on the one that moved into its place.
void BuildOnlineMenu(HMENU planMenu) {
    SubstituteAboutMenuText(planMenu);
    HMENU online = GetSubMenu(planMenu, kOnlineMenuPosition);
    if (!online) return;
    // Counting from 0 puts the entries ahead of the items the pop-up already holds: three entries
    // take positions 0 to 2 and push the former first item to 3.
    UINT position = 0;
    for (const OnlineMenuEntry& entry : ReadOnlineMenu(GetOutsideSettings())) {
        const bool inserted = entry.separator ? InsertMenu(online, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr)
                                              : InsertMenu(online, position, MF_BYPOSITION | MF_STRING, entry.command,
                                                           entry.text.c_str());
        if (!inserted) break;
        ++position;
    }
    // This item goes whether or not entries were inserted, so a pop-up that held nothing else is
    // now empty and is taken out of the plan menu.
    DeleteMenu(online, kMakersPageCommand, MF_BYCOMMAND);
    if (GetMenuItemCount(online) == 0) DeleteMenu(planMenu, kOnlineMenuPosition, MF_BYPOSITION);
}

CMainFrame::CMainFrame() : m_client(std::make_unique<CMdiClient>()) {}

// These handles are owned here and may be null when LoadFrame failed or never ran. The menu can
// still be destroyed at this point because OnDestroy took it off the window first.
CMainFrame::~CMainFrame() {
    if (m_hMenuDefault) DestroyMenu(m_hMenuDefault);
    if (m_hAccelDefault) DestroyAcceleratorTable(m_hAccelDefault);
    if (m_icon) DestroyIcon(m_icon);
}

BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD style) {
    m_hMenuDefault = LoadMenu(nullptr, MAKEINTRESOURCE(resourceId));
    m_hAccelDefault = LoadAccelerators(nullptr, MAKEINTRESOURCE(resourceId));
    CWinApp* app = AfxGetApp();
    const std::string title = app ? app->m_pszAppName : std::string();
    // OnCreate runs inside this call and reads the product title back from the caption, so the
    // caption must be complete here. When creation fails, the destructor frees the menu and
    // accelerators already loaded.
    if (!CreateEx(0, AfxFrameworkWindowClass(), title.c_str(), style | WS_THICKFRAME, 40, 40, 960, 720, nullptr, 0))
        return FALSE;
    // The partner's product icon when its library has one, else the program's.
    m_icon = LoadPartnerIcon(FindPartnerResource(RT_ICON, kProductIcon));
    if (!m_icon) m_icon = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(kProductIcon));
    if (m_icon) SetWindowIcon(m_hWnd, m_icon);
    if (m_hMenuDefault) {
        SubstituteAboutMenuText(m_hMenuDefault);
        ::SetMenu(m_hWnd, m_hMenuDefault);
    }
    RECT client;
    GetClientRect(&client);
    // Lays out the frame for the client area that is left once the menu bar has taken its height.
    OnSize(0, client.right, client.bottom);
    return TRUE;
}

// Returning -1 makes the window's creation fail, and LoadFrame then returns FALSE. The base class
// goes first because the MDI client window subclassed below has to exist by then.
int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    m_productTitle = GetWindowText();
    // The substituted name is kept apart from the caption, so UpdateTitle can rebuild the title
    // from it each time a plan is added or dropped.
    ApplySubstitutions(m_productTitle);
    UpdateTitle();
    if (!m_client->SubclassWindow(m_hWndMDIClient)) return -1;
    if (CMoxApp* app = GetMoxApp()) m_client->SetBitmap(app->MakeExePath(ResText(kBackgroundFileId)));
    return 0;
}

// The saved placement is applied on the first activation only; later calls pass straight to the
// base class, so they don't move a window the user has since placed.
void CMainFrame::ActivateFrame(int showCommand) {
    if (m_firstActivation) {
        m_firstActivation = FALSE;
        CMoxApp* app = GetMoxApp();
        const SavedPlacement saved = app ? app->GetProgramProfile().ReadPlacement() : SavedPlacement{};
        // Nothing saved: the window stays where it was made.
        if (saved.left || saved.top || saved.right || saved.bottom || saved.maximized) {
            // One saved value is enough to get here, and a saved 0 counts as present. Values the
            // profile lacks are passed on as 30000: with only left saved as 10, the rectangle is
            // 10, 30000, 30000, 30000.
            constexpr int kNone = 30000;
            const RECT rect{saved.left.value_or(kNone), saved.top.value_or(kNone), saved.right.value_or(kNone),
                            saved.bottom.value_or(kNone)};
            CDeskTopFrame desk;
            const int shown = SetPlacement(desk, m_hWnd, rect, 0, saved.maximized.value_or(kNone));
            // A result of -1 keeps the caller's show command; any other replaces it.
            if (shown != -1) showCommand = shown;
        }
    }
    CMDIFrameWnd::ActivateFrame(showCommand);
}

// The placement is read while the window still exists. The menu is then taken off, because Windows
// destroys a menu still attached to a window along with it, and the default menu is destroyed by
// the destructor.
void CMainFrame::OnDestroy() {
    if (CMoxApp* app = GetMoxApp()) {
        WINDOWPLACEMENT placement;
        GetWindowPlacement(m_hWnd, &placement);
        // This is the restored rectangle even while the window is minimised or maximised, which is
        // why those two states are written separately.
        const RECT& r = placement.rcNormalPosition;
        app->GetProgramProfile().WritePlacement(r.left, r.top, r.right, r.bottom, IsIconic(m_hWnd) != FALSE,
                                                IsZoomed(m_hWnd) != FALSE);
    }
    ::SetMenu(m_hWnd, nullptr);
    m_client->UnsubclassWindow();
    // The application's pointer is cleared only if it names this frame, so another main window
    // stays registered.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    CMDIFrameWnd::OnDestroy();
}

void CMainFrame::OnClose() {
    CMoxApp* app = GetMoxApp();
    // If the documents can't all be closed, for instance because one refuses, the window stays
    // open and the program goes on.
    if (app && !app->CloseAllDocuments()) return;
    // The window (and this object with it) goes once the loop has ended,
    // not inside its own message.
    ShowWindow(SW_HIDE);
    PostQuitMessage(0);
}

void CMainFrame::OnTileCascaded() { MoxMessageBox(kTileCascadedId, MB_OK | MB_ICONINFORMATION, -1); }

// A child without a template or shared menu gets the default bar, as does no child at all. Setting
// the bar only when it differs avoids a needless redraw.
void CMainFrame::OnMDIActiveChanged(CMDIChildWnd* active) {
    HMENU menu = m_hMenuDefault;
    if (active && active->m_pTemplate && active->m_pTemplate->m_hMenuShared) menu = active->m_pTemplate->m_hMenuShared;
    if (::GetMenu(m_hWnd) != menu) ::SetMenu(m_hWnd, menu);
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    // Until OnCreate has stored the product title there is nothing to build from, so earlier calls
    // leave the caption alone.
    if (!m_hWnd || m_productTitle.empty()) return;
    CMDIChildWnd* active = MDIGetActive();
    const CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    // With the product title "Planner" and a document titled "Plan 1" this gives "Planner - Plan
    // 1"; with no active document it is "Planner" alone.
    const std::string title = doc ? m_productTitle + " - " + doc->GetTitle() : m_productTitle;
    if (GetWindowText() != title) SetWindowText(title.c_str());
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
        CMDIChildWnd* active = MDIGetActive();
        // One table is chosen, not both: while the active child's template has its own
        // accelerators, the default table is not tried here.
        HACCEL table = active && active->m_pTemplate && active->m_pTemplate->m_hAccelTable
                           ? active->m_pTemplate->m_hAccelTable
                           : m_hAccelDefault;
        if (table && TranslateAccelerator(m_hWnd, table, msg)) return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_INITMENUPOPUP: OnInitMenuPopup(reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_QUERYNEWPALETTE: SendToDescendants(m_hWnd, msg, wParam, lParam); return TRUE;
    case WM_PALETTECHANGED: {
        // The base class handles the palette change before the windows below are told, and its
        // result is the one returned.
        const LRESULT result = CMDIFrameWnd::WindowProc(msg, wParam, lParam);
        SendToDescendants(m_hWnd, msg, wParam, lParam);
        return result;
    }
    case WM_HELPHITTEST: return static_cast<LRESULT>(-1);
    default: return CMDIFrameWnd::WindowProc(msg, wParam, lParam);
    }
}

// On a screen of 480 lines or fewer the minimum is the screen's width and one line more than its
// height, so 640 by 480 gives 640 by 481.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* limits) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (screenHeight <= kSmallScreenHeight) {
        limits->ptMinTrackSize = POINT{screenWidth, screenHeight + 1};
        return;
    }
    // Frame borders are added to the notebook's size so that it fits inside. With a book 800 wide
    // and borders of 4, the width is 840 + 8 + 1 = 849.
    const SIZE book = GetNotebookPixelSize();
    limits->ptMinTrackSize = POINT{
        std::max<int>(book.cx, kMinimumFrameWidth) + 2 * GetSystemMetrics(SM_CXFRAME) + 1,
        book.cy + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYCAPTION) + 1};
}

// Items are added and removed first and enabled or greyed last, so the final pass also covers what
// was just added.
void CMainFrame::OnInitMenuPopup(HMENU popup) {
    UpdateWindowMenu(popup);
    // Technical support is appended as the last item, so on the next opening the check of the last
    // item finds it and adds no second one.
    const int count = GetMenuItemCount(popup);
    // The plan windows' Help menu offers technical support, once.
    if (count > 0 && GetMenuItemID(popup, 0) == kHelpOnWindow &&
        GetMenuItemID(popup, count - 1) != kTechnicalSupportCommand)
        AppendMenu(popup, MF_STRING, kTechnicalSupportCommand, ResText(kTechnicalSupportTextId).c_str());
    // The expert's topics are not offered while no plan is open.
    if (popup != nullptr && GetMenuState(popup, kMultimediaTopicsCommand, MF_BYCOMMAND) >= 0 &&
        ::GetMenu(m_hWnd) == m_hMenuDefault) {
        // This edits the menu itself, so the items stay gone from that pop-up; the later check for
        // the first of them then skips the block.
        DeleteMenu(popup, kMultimediaTopicsCommand, MF_BYCOMMAND);
        DeleteMenu(popup, kExpertTopicsMenuCommand, MF_BYCOMMAND);
    }
    if (CMoxApp* app = GetMoxApp()) app->GetRecentFileList().UpdateMenu(::GetMenu(m_hWnd));
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        const UINT id = GetMenuItemID(popup, i);
        // A separator has id 0 and an item that opens a submenu gives -1; neither has a command
        // whose state could be asked.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        CCmdUI state(id);
        state.DoUpdate(this);
        EnableMenuItem(popup, static_cast<UINT>(i), MF_BYPOSITION | (state.m_bEnabled ? MF_ENABLED : MF_GRAYED));
    }
}

// The class is checked before the cast, so an active child of another kind gives null just as no
// child does.
CPlanTemplateDoc* CMainFrame::ActivePlanDocument() const {
    CMDIChildWnd* child = MDIGetActive();
    return child && child->IsKindOf(RUNTIME_CLASS(CMDIBaseWnd)) ? static_cast<CMDIBaseWnd*>(child)->GetPlanDocument()
                                                                : nullptr;
}

// One holding in use with a value other than zero is enough, and a negative value counts too. No
// plan, or a Rapido plan, gives FALSE.
BOOL CMainFrame::IsBalanceScheduleEnabled() const {
    CPlanTemplateDoc* doc = ActivePlanDocument();
    CMoxDoc* plan = doc ? &doc->GetPlan() : nullptr;
    if (!plan || plan->IsRapidoPlan()) return FALSE;
    for (const PortfolioHolding& holding : plan->GetPortfolios().GetHoldings())
        if (holding.inUse && holding.value.Get() != 0) return TRUE;
    return FALSE;
}

void CMainFrame::OpenResultWindow(UINT templateId, int reportId) {
    CMoxApp* app = GetMoxApp();
    CPlanTemplateDoc* doc = ActivePlanDocument();
    if (!app || !doc) return;
    // An installed hook takes over completely. Without one, the graph template id selects the
    // graph template and any other id the report template.
    if (ResultWindows()) return ResultWindows()(*doc, templateId, reportId);
    app->OpenViewWindow(templateId == kGraphTemplateId ? app->GetGraphTemplate() : app->GetReportTemplate(), *doc,
                        reportId);
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    // A command acts on the plan of the active plan window; the model code
    // it runs that still reads the current plan reads that one.
    CPlanTemplateDoc* active = ActivePlanDocument();
    // The scope lasts until this function returns, so it covers the base class's handling as well
    // as the cases below; with no active plan it stays empty.
    std::optional<ScopedCurrentPlan> current;
    if (active) current.emplace(&active->GetPlan());
    if (code != CN_COMMAND) return CMDIFrameWnd::OnCmdMsg(id, code, query);
    // The base class has first say, so the cases below are reached only for commands it did not
    // handle.
    if (CMDIFrameWnd::OnCmdMsg(id, code, query)) return TRUE;
    // With a query the command is only marked available or not; without one it runs if enabled.
    // Both return TRUE, so a disabled command counts as handled and goes no further.
    auto run = [&](bool enabled, auto action) {
        if (query)
            query->Enable(enabled);
        else if (enabled)
            action();
        return TRUE;
    };
    CPlanTemplateDoc* doc = ActivePlanDocument();
    // A plan may have no book; the forecast commands then pass -1 to OrFirstTopic and open the
    // first topic.
    const CDeskTopBook* book = doc ? doc->GetPlan().GetDeskTopBook() : nullptr;
    switch (id) {
    case kBackupCommand: return run(true, [&] { BackupPlan(); });
    case kRestoreCommand: return run(true, [&] { OnRestore(); });
    case kPrintPlanCommand:
        return run(doc != nullptr, [&] { OpenResultWindow(kReportTemplateId, kPrintedPlanReport); });
    case kForecastGraphsCommand:
        return run(doc != nullptr, [&] {
            OpenResultWindow(kGraphTemplateId, OrFirstTopic(book ? book->GetGraphIdForView(kForecastViewOption) : -1,
                                                            FirstTopic().graph));
        });
    case kForecastTablesCommand:
        return run(doc != nullptr, [&] {
            OpenResultWindow(kReportTemplateId,
                             OrFirstTopic(book ? book->GetTableIdForView() : -1, FirstTopic().table));
        });
    case kForecastAnalysisCommand:
        return run(doc != nullptr, [&] {
            OpenResultWindow(kReportTemplateId,
                             OrFirstTopic(book ? book->GetReportIdForView() : -1, FirstTopic().report));
        });
    case kPlanAlertsCommand:
        return run(doc != nullptr, [&] { OpenResultWindow(kReportTemplateId, kPlanAlertsReport); });
    case kPlanAssumptionsCommand:
        return run(doc != nullptr, [&] { OpenResultWindow(kReportTemplateId, kPlanAssumptionsReport); });
    case kPlanSummaryCommand:
        return run(doc != nullptr, [&] { OpenResultWindow(kReportTemplateId, kPlanSummaryReport); });
    case kPlanActionStepsCommand:
        return run(doc != nullptr, [&] { OpenResultWindow(kReportTemplateId, kPlanActionStepsReport); });
    case kInvestmentScheduleCommand:
        return run(doc != nullptr, [&] { OpenResultWindow(kReportTemplateId, kInvestmentScheduleReport); });
    case kBalanceScheduleCommand:
        return run(IsBalanceScheduleEnabled(), [&] { OpenResultWindow(kReportTemplateId, kBalanceScheduleReport); });
    case kAdvancedPlanningCommand:
        return run(doc != nullptr && AdvancedPlanning() != nullptr, [&] { AdvancedPlanning()(doc->GetPlan()); });
    case kPreferencesCommand: return run(true, [&] { OnPreferences(); });
    case kTechnicalSupportCommand:
        return run(true, [&] {
            if (CWinApp* app = AfxGetApp()) app->WinHelp(kTechnicalSupportContext, HELP_CONTEXT);
        });
    case kExpertTopicsMenuCommand: {
        CMoxApp* app = GetMoxApp();
        const std::optional<ShownPage> page = app ? app->GetShownPage() : std::nullopt;
        std::string text;
        // The partner's text is looked up under the shown page's help id plus 0x80000, so help id
        // 0x100 asks for 0x80100. Only whether it is found matters here: that decides if the item
        // is enabled.
        const bool enabled = page && GetOutsideSettings().GetPartnerString(page->helpId + 0x80000, 0, &text);
        // Posting lets this handler return first, so the command is dispatched on its own, after
        // the current-plan scope above has ended.
        return run(enabled, [&] { PostMessage(WM_COMMAND, kExpertTopicsCommand, 0); });
    }
    case ID_APP_EXIT: return run(true, [&] { PostMessage(WM_CLOSE); });
    case ID_WINDOW_NEW: return run(ActiveResultView() != nullptr, [&] { OnWindowNew(); });
    default: break;
    }
    // The Online items share one id range, both ends included, and OnOnlineItem finds the address
    // by id. Any other id gives FALSE, meaning not handled.
    if (id >= kFirstOnlineItemCommand && id <= kLastOnlineItemCommand) return run(true, [&] { OnOnlineItem(id); });
    return FALSE;
}

// The child must have a template and its view must be a plan view other than the notebook, which
// OnWindowNew relies on.
CView* CMainFrame::ActiveResultView() const {
    CMDIChildWnd* child = MDIGetActive();
    CView* view = child && child->m_pTemplate ? child->GetActiveView() : nullptr;
    const auto* planView = dynamic_cast<const CPlanView*>(view);
    return planView && !planView->IsNotebook() ? view : nullptr;
}

void CMainFrame::OnWindowNew() {
    CMoxApp* app = GetMoxApp();
    CView* view = ActiveResultView();
    CDocument* doc = view ? view->GetDocument() : nullptr;
    if (!app || !doc || !doc->IsKindOf(RUNTIME_CLASS(CPlanTemplateDoc))) return;
    auto& planDoc = *static_cast<CPlanTemplateDoc*>(doc);
    // ActiveResultView has already shown that there is an active child with a template and that
    // its view is a CPlanView, so neither this line nor the cast below needs a null check.
    CMultiDocTemplate* tmpl = MDIGetActive()->m_pTemplate;
    const int reportId = dynamic_cast<const CPlanView*>(view)->GetReportId();
    // The same report on the plan's options; the results open it.
    if (ResultWindows()) return ResultWindows()(planDoc, tmpl->GetResourceId(), reportId);
    // Through the plan's own way of opening a window: the window limit holds.
    app->OpenViewWindow(tmpl, planDoc, reportId);
}

void CMainFrame::OnPreferences() {
    CMoxApp* app = GetMoxApp();
    if (!app) return;
    CPlanTemplateDoc* doc = ActivePlanDocument();
    // Pending edits are committed before the dialog opens; if the plan refuses them, the dialog is
    // not shown.
    if (doc && !doc->CommitEdits(doc->GetPlan())) return;
    CPreferencesDlg dialog(app->GetProgramProfile(), this);
    // The shown page is told only after OK, with a plan open and a notice installed. Both settings
    // are read from the profile after the dialog has closed.
    if (dialog.DoModal() != IDOK || !doc || !g_preferencesNotice) return;
    g_preferencesNotice(doc->GetPlan(), app->GetProgramProfile().GetEnterAsTab(),
                        app->GetProgramProfile().GetBeepOnRecord());
}

void CMainFrame::OnOnlineItem(UINT id) {
    // An id without an address opens nothing.
    if (const std::optional<std::string> address = OnlineItemAddress(GetOutsideSettings(), id))
        OpenWebAddress(*address);
}
