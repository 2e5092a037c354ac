#pragma once
// The application's three shared pop-downs of the date and rate fields: the
// month calendar without (mode 0) and with (mode 1) the event list, and the
// rate list. The application makes
// them at start-up and destroys them at shut-down; a field only borrows the
// one it needs.

#include <memory>

class C3DPopdownDateCalndr;
class C3DPopdownRateCalndr;

class CEntryPopdowns {
public:
    CEntryPopdowns();
    ~CEntryPopdowns();

    // The calendar with the event list when asked for, else the plain one;
    // null before they are made.
    C3DPopdownDateCalndr* DateCalendar(bool withEvents) const;
    C3DPopdownRateCalndr* RateCalendar() const { return m_rate.get(); }

    std::unique_ptr<C3DPopdownDateCalndr> m_date;
    std::unique_ptr<C3DPopdownDateCalndr> m_dateWithEvents;
    std::unique_ptr<C3DPopdownRateCalndr> m_rate;
};

CEntryPopdowns& EntryPopdowns();
// Makes the pop-downs (hidden); false when one could not be made.
bool CreateEntryPopdowns();
void DestroyEntryPopdowns();
