#include "interview/entry_popdowns.h"

#include "interview/date_calendar.h"
#include "interview/rate_calendar.h"

CEntryPopdowns::CEntryPopdowns() = default;
CEntryPopdowns::~CEntryPopdowns() = default;

C3DPopdownDateCalndr* CEntryPopdowns::DateCalendar(bool withEvents) const {
    return withEvents ? m_dateWithEvents.get() : m_date.get();
}

CEntryPopdowns& EntryPopdowns() {
    // Never destroyed: shut-down destroys the pop-downs in its order, while
    // the window system still stands. A run that ends some other way (the
    // desktop's connection lost) leaves them to the process's end, not to
    // the exit handlers, which would take them down after what they use.
    static auto* popdowns = new CEntryPopdowns;
    return *popdowns;
}

bool CreateEntryPopdowns() {
    DestroyEntryPopdowns();
    CEntryPopdowns& p = EntryPopdowns();
    p.m_date = std::make_unique<C3DPopdownDateCalndr>(0);
    p.m_dateWithEvents = std::make_unique<C3DPopdownDateCalndr>(1);
    p.m_rate = std::make_unique<C3DPopdownRateCalndr>();
    if (p.m_date->CreatePopup() && p.m_dateWithEvents->CreatePopup() && p.m_rate->CreatePopup()) return true;
    DestroyEntryPopdowns();
    return false;
}

void DestroyEntryPopdowns() {
    CEntryPopdowns& p = EntryPopdowns();
    for (CWnd* popdown : {static_cast<CWnd*>(p.m_date.get()), static_cast<CWnd*>(p.m_dateWithEvents.get()),
                          static_cast<CWnd*>(p.m_rate.get())}) {
        if (popdown && popdown->m_hWnd) popdown->DestroyWindow();
    }
    p.m_date.reset();
    p.m_dateWithEvents.reset();
    p.m_rate.reset();
}
