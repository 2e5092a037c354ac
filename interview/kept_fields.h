#pragma once
// CKeptFields: the fields of a page that keep the value the plan holds
// unless the user typed over them. Each exchange that loads a field notes
// the text it showed; an edit's change notification with another text marks
// the field typed; a saving exchange reads back only a typed field. So an
// amount above the largest a field shows (99,999,999) survives the commit of
// another field, and a value shown rounded is never stored rounded.

#include <map>
#include <string>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "platform/win/win_types.h"

class CDataExchange;
class CWnd;

class CKeptFields {
public:
    // The largest amount a field shows: larger amounts show as this.
    static constexpr double kLargestShownAmount = 99999999.0;

    // The fields of the page's window (not owned).
    explicit CKeptFields(CWnd* page) : m_page(page) {}

    // The page's command: an edit's change outside an exchange and outside
    // the page's own writing marks the field typed when its text differs.
    void OnCommand(WPARAM wParam, bool inExchange);
    // A text the page writes itself is no change of the user's.
    void WriteText(int id, const std::string& text);
    std::string FieldText(int id) const;
    bool IsTyped(int id) const;

    // Whole-dollar amounts, percentages (fractions in the member) and rates.
    void ExchangeAmount(CDataExchange* dx, int id, CCell& amount);
    void ExchangePercent(CDataExchange* dx, int id, CCell& fraction, int decimals);
    void ExchangeRate(CDataExchange* dx, int id, RateSpec& rate);

private:
    void NoteShown(int id);

    CWnd* m_page;
    bool m_writing = false;
    // The text each field showed when loaded, and the fields typed over since.
    std::map<int, std::string> m_shown;
    std::map<int, bool> m_typed;
};
