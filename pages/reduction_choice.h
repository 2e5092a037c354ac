#pragma once
// CReductionChoice: the Yes and No radios of a page over the whole
// percentage by which a benefit is reduced. No empties the reduction (the
// percentage 0, its field disabled); a percentage outside 0..100 is refused
// when the page saves.

#include "platform/win/win_types.h"

class CDataExchange;
class CWnd;

class CReductionChoice {
public:
    struct Ids {
        int yes;
        int no;
        int percent;
    };

    // The page's controls (the page not owned) and the percentage the plan
    // holds: 0 chooses No.
    CReductionChoice(CWnd* page, const Ids& ids, double percent);

    double GetPercent() const { return m_percent; }
    // The radios checked and the field enabled as chosen.
    void Show();
    // The chosen radio takes the focus.
    void Focus();
    // The percentage exchanged; a saving exchange outside 0..100 tells the
    // user (61714) and fails.
    void Exchange(CDataExchange* dx);
    // The page's command: a click of Yes or No chooses.
    void OnCommand(WPARAM wParam);

private:
    CWnd* m_page;
    Ids m_ids;
    double m_percent;
    BOOL m_noReduction;
};
