#pragma once
// CSDRegDlg: the Results section's "What If" page (template 3121). The
// plan's what-if assumptions in a register (CSDRegCtl): the user changes a
// value, Recalc recalculates the plan with it, and Solve It searches the
// value of the selected assumption at which the plan just works and offers
// it in the solving dialog. Around the list: the plan's status light, the
// gauge of the retirement years funded, and the investments and
// homes/assets at retirement and at the end of the plan.
//
// While the page is open the plan does not recalculate by itself: a changed
// value only marks it (Recalc enabled, the gauge grey, the results
// disabled) until the user recalculates or solves. Closing the page gives
// the plan back the automatic recalculation it had when the page opened.

#include <functional>
#include <optional>
#include <string>

#include "core/assumption_list.h"
#include "document/doc_change_word.h"
#include "interview/book_dlg.h"
#include "pages/pages_ids.h"
#include "pages/what_if_list.h"

class CDataExchange;
class CMoxDoc;

class CSDRegDlg : public CBookDlg {
    DECLARE_DYNCREATE(CSDRegDlg)
public:
    CSDRegDlg();
    ~CSDRegDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange*) override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL IsModified() override;
    BOOL Validate() override { return CommitPending(); }
    BOOL CommitPending() override;
    void RefreshPage(int sender, int hint, LPARAM hintObject) override;

    // The value of the current row from its editor into the editor's spin,
    // which brings it into the range and onto the step; -1 without a row.
    virtual double ExchangeValue(CDataExchange* pDX);
    virtual void SetRowTexts(int row, CAssumptionItem& item);
    // The row's typed value into the plan, when it differs from the item's.
    virtual void StoreRow(int row, CAssumptionItem& item);
    // A text the editor's reader refuses fails the exchange: the row stays.
    virtual double ExchangeCell(CDataExchange* pDX, int column);

    // The exchange inside a frame that catches its failure; true when it
    // passed.
    bool TryExchangeValue();
    bool TryExchangeCell(int column);
    // Rows again, from the plan's assumptions collected anew (recollect) or
    // as held.
    void CollectAssumptions(bool recollect);
    void EnableControls(BOOL enable);
    void UpdateResults();
    void UpdateGauge();

    CSDRegCtl& GetList() { return m_list; }
    CAssumptionList& GetAssumptionList() { return m_assumptions; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT PlanWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Runs a saving exchange; false when it failed.
    bool Exchanges(const std::function<void(CDataExchange*)>& exchange);
    BOOL OnListMessage(UINT msg, LPARAM lParam, LRESULT* result);
    LRESULT OnValueChanged();
    void OnRowCommitted();
    void OnEditorsPlaced();
    // The plan's change marks put back as they were before the row's value
    // was first typed over, when that value never reached the plan.
    void PutBackMarks();
    void OnRecalc();
    void OnSolveIt();
    // Solves the row's assumption (or takes its stored result) and runs the
    // solving dialog; Yes puts the found value into the row and the plan.
    void SolveRow(int row, CAssumptionItem& item);
    // Forgets every stored search result; true when there was one.
    bool ClearSolutions();
    // The Recalc button enabled only while the plan must be recalculated.
    void EnableRecalc(bool allowed);
    // A press in the list: true when the page handled (and swallows) it.
    bool OnListPress(const MSG& msg);
    bool IsInValueEditor(HWND hwnd);
    void ShowStatus();
    void ShowResult(int id, const std::optional<CCell>& amount);
    void FocusValue();

    CSDRegCtl m_list;
    CAssumptionList m_assumptions;
    CMoxDoc* m_doc = nullptr;
    // The plan's automatic recalculation as the page found it.
    bool m_autoRecalcFound = true;
    bool m_autoRecalcTaken = false;
    // The plan's change marks before the first keystroke in the row: typing
    // marks the plan at once (the gauge greys, Recalc is offered), but a
    // value refused or abandoned with Escape changes nothing to save.
    std::optional<CDocChangeWord> m_marksBeforeEdit;
};
