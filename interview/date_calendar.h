#pragma once
// C3DPopdownDateCalndr: the shared pop-down of the date fields. A page of 12
// months (a year) or, for year fields, 10 years, under a title with the first
// person's age ("2026 age 35, spouse 33") or the page's years, between two
// paging buttons; in mode 1 also the list of the plan's events below. Paging
// stays within 1900 and the plan's last year. A click is taken after a short
// pause that shows the chosen cell; Enter, Alt and losing the focus take the
// shown date, Esc puts the field's old text back.

#include <string>
#include <vector>

#include "core/month_date.h"
#include "interview/model/event_date_choice.h"
#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/popdown_child.h"

class CSDateCtl;
class C3DPopdownDateCalndr;

constexpr UINT kDateCalendarBack = 101;
constexpr UINT kDateCalendarForward = 102;
constexpr UINT kDateCalendarList = 104;

// The event list of a mode-1 calendar: Tab goes back to the grid, Enter takes
// the entry, Esc cancels.
class C3DMonthCalndrListBox : public C3DListBox {
    DECLARE_DYNCREATE(C3DMonthCalndrListBox)
public:
    C3DPopdownDateCalndr* m_calendar = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class C3DPopdownDateCalndr : public C3DPopdownChild {
    DECLARE_DYNCREATE(C3DPopdownDateCalndr)
public:
    // How long a clicked cell shows before it is taken, in milliseconds.
    static constexpr UINT kClickPause = 200;

    explicit C3DPopdownDateCalndr(int mode = 0) : m_mode(mode) {}

    BOOL CreatePopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;

    // Opens for the field: its mode, its events, its text as the shown date
    // (this month when it reads as none).
    void Open(CSDateCtl& field);
    void ClearEventList();
    void FillEventList(const std::vector<EventDateEntry>& entries, const std::string& current);
    // Selects the entry with this text, or none.
    void SelectEventText(const std::string& text);

    // "2026 age 35, spouse 33", or "2020 through 2029" on a year page.
    std::string Title() const;
    int CellCount() const { return m_yearMode ? 10 : 12; }
    // The cell the shown date occupies, and a cell's place in the window.
    int ShownCell() const;
    RECT CellRect(int cell) const;
    // One step of the keys and the buttons; false when a limit stops it.
    bool MoveCells(int cells);
    bool Page(int direction);
    // Writes the shown date (or the chosen event) into the field and hides.
    void Accept();
    void Cancel();
    // Tab: between the grid and the event list.
    void SwitchFocusArea();

    int m_mode;
    C3DPicBtn m_backButton;
    C3DPicBtn m_forwardButton;
    C3DMonthCalndrListBox m_list;
    CSDate m_shown;
    CSDate m_original;
    int m_maxYear = 2999;
    int m_firstYear = 1900;  // of the year page
    BOOL m_yearMode = 0;
    BOOL m_listFocus = 0;
    BOOL m_canPageBack = 1;
    BOOL m_canPageForward = 1;
    std::string m_savedText;  // the field's text when the calendar opened
    std::vector<EventDateEntry> m_events;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

private:
    CSDateCtl* Field() const;
    void SetShown(CSDate date);
    void Layout();
    void WriteToField(const std::string& text);
    int ListHeight() const;
    void OnClick(POINT p);
};
