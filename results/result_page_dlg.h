#pragma once
// CResultPageDlg: what the report page (CReportDlg) and the graph page
// (CGraphDlg) share. The page owns one result control, placed over its
// template's placeholder, and around it shows only the switches and buttons
// the control's report id offers: today's dollars, totals only, the person
// choice, customise, preview, print, close, and the topic buttons that switch
// the control between the seven topics. A page that keeps options (the
// frame's windows) loads them from the plan's desk-top options and writes
// every change back; a drill-down window's page keeps its own.
//
// The page works on the plan its host gives it (SetPlan before it is made).

#include <memory>
#include <string>

#include "interview/book_dlg.h"
#include "results/person_choice.h"
#include "results/results_ids.h"

class C3DPrintableObject;
class CMoxDoc;
struct CDisplayOptions;

// The page's controls are named in results.rc (results_ids.h); here the
// icons of its buttons.
namespace result_page {
constexpr int kCloseIcon = 308;
constexpr int kCustomizeIcon = 309;
constexpr int kEarlierIcon = 311;
constexpr int kPreviewIcon = 316;
constexpr int kPrintIcon = 317;
constexpr int kLaterIcon = 321;
constexpr int kZoomIcon = 323;
}  // namespace result_page

class CResultPageDlg : public CBookDlg, public CPersonChoiceFollower {
    DECLARE_DYNAMIC(CResultPageDlg)
public:
    ~CResultPageDlg() override;

    C3DPrintableObject* GetControl() const { return m_control.get(); }
    // The id the control shows.
    int16_t GetShownId() const;
    CDisplayOptions* GetOptions() const;
    // Set by the opener before the page is made; 1 unless it says otherwise.
    void SetKeepOptions(BOOL keep) { m_keepOptions = keep; }
    BOOL GetKeepOptions() const { return m_keepOptions; }
    UINT GetPageTemplateId() const { return m_templateId; }
    // The control's title, which the page (and its view and frame) show.
    std::string GetCaption() const;

    BOOL OnInitDialog() override;
    // A recalculation or a change of the plan: the control again, and the
    // people's names in the person box.
    void RefreshPage(int, int, LPARAM) override;
    // The plan's person choice in the box, and the control built again when
    // its figures are another person's.
    void FollowPersonChoice() override;
    // The window's own erasing, not the notebook's texture.
    BOOL PaintBackground(HDC hdc) override;

protected:
    CResultPageDlg(UINT templateId, std::unique_ptr<C3DPrintableObject> control, CWnd* parent);

    // Options from the desk-top when the page keeps them.
    virtual void PrepareControl();
    // The control's window over its placeholder, and a rebuild.
    virtual void CreateControl() = 0;
    virtual void RebuildControl() = 0;
    // The switches and the person choice for the shown id.
    virtual void ShowOptionControls();
    // The control's placeholder id.
    virtual int ControlId() const = 0;
    // Handles the page's own commands; false for any other.
    virtual BOOL OnPageCommand(int id, int code);
    // A notebook's page on this base keeps its template's places and plain
    // buttons, paints the notebook's background and, without reportHelp,
    // leaves its help to the notebook page's own. Called by its constructor.
    void PlaceInNotebook(bool reportHelp);
    // The page's printed plan writes other desk-top options.
    virtual bool IsPrintedPlan() const { return false; }
    virtual void Customize();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT PlanWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void Layout();
    void RefreshCaption();
    // The help of the shown report's id, else the page's own (a report
    // without a context of its own, such as the balance schedule).
    UINT_PTR HelpContext();
    void ShowControl(int id, bool show);
    void SetButtonIcon(int id, int iconId, bool alone);
    // A hidden box is both persons, for every window of the plan.
    void ShowPersonChoice(bool show, int choice);
    // Desk-top option i of the page's plan, 0 without one; written only when
    // the page keeps options.
    int32_t DeskTopOption(int index) const;
    void SetDeskTopOption(int index, int32_t value);
    bool HasSpouse() const;
    bool HasTopicButtons() const;

    std::unique_ptr<C3DPrintableObject> m_control;
    BOOL m_keepOptions = 1;
    UINT m_templateId = 0;
    int m_personChoice = 0;
    BOOL m_personChanged = 0;
    int m_firstTopicButton = 0;
    bool m_inNotebook = false;
    bool m_reportHelp = true;
};
