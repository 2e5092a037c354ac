#include "platform/base/clock.h"

#include <ctime>

namespace {

// The one fixed moment; the program runs on one thread, so no lock.
std::optional<LocalTime>& FixedMoment() {
    static std::optional<LocalTime> moment;
    return moment;
}

// 0 Sunday .. 6 Saturday for a date of the proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day) {
    static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    const int dow = (year + year / 4 - year / 100 + year / 400 + kMonthOffset[(month - 1) % 12] + day) % 7;
    return dow < 0 ? dow + 7 : dow;
}

}  // namespace

LocalTime GetLocalTime() {
    if (FixedMoment()) return *FixedMoment();
    // The local time of the last second asked for, kept: objects made by the
    // hundred while a plan loads each ask for today, and a conversion to
    // local time costs far more than reading the clock.
    thread_local bool known = false;
    thread_local std::time_t lastSecond = 0;
    thread_local LocalTime lastTime{};
    const std::time_t now = std::time(nullptr);
    if (known && now == lastSecond) return lastTime;
    std::tm parts{};
    localtime_r(&now, &parts);
    lastTime = LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                         parts.tm_min,         parts.tm_sec,     parts.tm_wday};
    lastSecond = now;
    known = true;
    return lastTime;
}

void SetFixedLocalTime(std::optional<LocalTime> moment) {
    if (moment && moment->month >= 1 && moment->month <= 12) {
        moment->dayOfWeek = DayOfWeek(moment->year, moment->month, moment->day);
    }
    FixedMoment() = moment;
}

ScopedFixedTime::ScopedFixedTime(LocalTime moment) : m_previous(FixedMoment()) { SetFixedLocalTime(moment); }

ScopedFixedTime::~ScopedFixedTime() { FixedMoment() = m_previous; }
