#pragma once
// The application's shared pop-downs of the date fields: the month calendar
// without (mode 0) and with (mode 1) the event list. The application makes
// them at start-up and destroys them at shut-down; a field only borrows the
// one it needs.

#include <memory>

class C3DPopdownDateCalndr;

class CEntryPopdowns {
public:
    CEntryPopdowns();
    ~CEntryPopdowns();

    // The calendar with the event list when asked for, else the plain one;
    // null before they are made.
    C3DPopdownDateCalndr* DateCalendar(bool withEvents) const;

    std::unique_ptr<C3DPopdownDateCalndr> m_date;
    std::unique_ptr<C3DPopdownDateCalndr> m_dateWithEvents;
};

CEntryPopdowns& EntryPopdowns();
// Makes the pop-downs (hidden); false when one could not be made.
bool CreateEntryPopdowns();
void DestroyEntryPopdowns();
