#pragma once
// CRapidoPlanDlg: what the RapidoPlan pages share over the page base. Each
// page edits one object of a kind per person (or the household's), keeps the
// values being edited as its members and stores them through the objects'
// setters when it commits.
//
// A field the user left as it was shown keeps the value the plan holds: only
// a field whose text the user changed is read back. So an amount above the
// largest a field takes (an imported investment) survives the commit of
// another field, and a value shown rounded is never stored rounded.
//
// The spouse's block lies in a frame of its own in the template; the page
// shows it as a panel only when the plan has a spouse, and only then
// exchanges its fields. The drill-down's select-object message (0x541)
// reaches OnSelectObject, which focuses the field of the object.

#include <initializer_list>
#include <map>
#include <string>

#include "core/cell.h"
#include "core/rate_spec.h"
#include "interview/book_dlg.h"
#include "shell/mox_auto_subclass.h"

class CDataExchange;
class CMoxDoc;

class CRapidoPlanDlg : public CBookDlg {
    DECLARE_DYNAMIC(CRapidoPlanDlg)
public:
    // The largest amount a field shows: larger amounts show as this.
    static constexpr double kLargestShownAmount = 99999999.0;

    explicit CRapidoPlanDlg(UINT templateId);

    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    BOOL OnInitDialog() override;
    // Focuses the field that edits the object; 1 when the page answers.
    virtual LRESULT OnSelectObject(WPARAM wParam, LPARAM lParam);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Whether the plan had a spouse when the page was made.
    bool HasSpouse() const { return m_hasSpouse; }
    CMoxDoc& Doc() const { return *m_doc; }
    // Shows or hides (and enables or disables) every control inside the
    // frame with the spouse.
    void ShowSpousePanel(int frameId);
    void HideControls(std::initializer_list<int> ids);
    void FocusField(int id);
    // A text the page writes itself is no change of the user's.
    void WriteText(int id, const std::string& text);
    std::string FieldText(int id) const;
    // The control's own text (its template) with %1 the amount as money
    // without cents.
    void FillAmountTemplate(int id, double amount);
    // A rate field prepared for its rate (its pop-down list emptied).
    void LoadRateField(int id, const RateSpec& rate);

    // The exchanges of fields that keep the plan's value unless typed over:
    // whole-dollar amounts, percentages (fractions in the member) and rates.
    void ExchangeAmount(CDataExchange* dx, int id, CCell& amount);
    void ExchangePercent(CDataExchange* dx, int id, CCell& fraction, int decimals);
    void ExchangeRate(CDataExchange* dx, int id, RateSpec& rate);
    // Whether the user changed the field's text since it was loaded.
    bool IsTyped(int id) const;

private:
    void NoteShown(int id);

    CMoxAutoSubClass m_subclass;
    CMoxDoc* m_doc;
    bool m_hasSpouse;
    bool m_writing = false;
    // The text each field showed when loaded, and the fields typed over since.
    std::map<int, std::string> m_shown;
    std::map<int, bool> m_typed;
};
