#include "interview/entry_popdowns.h"

#include "interview/date_calendar.h"

CEntryPopdowns::CEntryPopdowns() = default;
CEntryPopdowns::~CEntryPopdowns() = default;

C3DPopdownDateCalndr* CEntryPopdowns::DateCalendar(bool withEvents) const {
    return withEvents ? m_dateWithEvents.get() : m_date.get();
}

CEntryPopdowns& EntryPopdowns() {
    static CEntryPopdowns popdowns;
    return popdowns;
}

bool CreateEntryPopdowns() {
    DestroyEntryPopdowns();
    auto date = std::make_unique<C3DPopdownDateCalndr>(0);
    auto withEvents = std::make_unique<C3DPopdownDateCalndr>(1);
    if (!date->CreatePopup() || !withEvents->CreatePopup()) {
        for (auto* popdown : {date.get(), withEvents.get()}) {
            if (popdown->m_hWnd) popdown->DestroyWindow();
        }
        return false;
    }
    EntryPopdowns().m_date = std::move(date);
    EntryPopdowns().m_dateWithEvents = std::move(withEvents);
    return true;
}

void DestroyEntryPopdowns() {
    CEntryPopdowns& p = EntryPopdowns();
    for (auto* popdown : {&p.m_date, &p.m_dateWithEvents}) {
        if (*popdown && (*popdown)->m_hWnd) (*popdown)->DestroyWindow();
        popdown->reset();
    }
}
