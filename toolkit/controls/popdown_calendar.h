#pragma once
// C3DPopdownCalndr: the shared pop-down calendar of the date fields. It shows
// one month as a grid of week rows (Sunday first) under a title with a
// previous- and next-month button; the selected day is sunken, today bold.
// Arrow keys, Page Up and Down, the date hot keys and clicks move the
// selection; every change of month is written into the owner at once, OK
// writes the selection, Cancel puts the owner's text back.

#include <string>

#include "core/packed_date.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/popdown_child.h"

constexpr UINT kCalendarPrevMonth = 101;
constexpr UINT kCalendarNextMonth = 102;

class C3DPopdownCalndr : public C3DPopdownChild {
    DECLARE_DYNCREATE(C3DPopdownCalndr)
public:
    BOOL CreatePopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;
    // Opens under the owner on the owner's date, or today when it has none.
    void Show();
    void Layout();
    // The month's cells and week rows, then the selection to the owner.
    void Recompute();
    // Writes the selected date into the owner when its text differs.
    void CommitToOwner();
    // Moves the selection by a key or character code (arrows, Insert and the
    // characters with their codes); across the month's ends into the next
    // or previous month.
    void MoveByKey(UINT code);
    // "    January - 2005    "
    std::string FormatHeader() const;

    // The grid cell of a day of the shown month (0-41).
    int CellOfDay(int day) const { return m_firstCell + day - 1; }
    RECT CellRect(int cell) const;

    C3DPicBtn m_prevButton;
    C3DPicBtn m_nextButton;
    PackedDate m_selected;
    PackedDate m_lastWritten;
    int m_weekRows = 5;
    int m_firstCell = 0;  // the weekday of day 1, Sunday 0
    int m_lastCell = 0;
    int m_gridLeft = 4;
    int m_gridTop = 0;
    std::string m_savedText;  // the owner's text when the calendar opened

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

private:
    void Select(PackedDate date);
    void OnClick(POINT p);
    int HeaderHeight() const;
};
