#pragma once
// The one source of "now" for the model: the local clock, or a fixed moment
// that tests (and a user's what-if of another date, were one ever wanted) set.

#include <optional>

struct LocalTime {
    int year;   // four digits
    int month;  // 1-12
    int day;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday; computed when the clock is fixed
};

LocalTime GetLocalTime();

// Fixes the clock at this moment (nullopt returns to the real clock).
void SetFixedLocalTime(std::optional<LocalTime> moment);

// Fixes the clock for one scope, for tests.
class ScopedFixedTime {
public:
    explicit ScopedFixedTime(LocalTime moment);
    ~ScopedFixedTime();
    ScopedFixedTime(const ScopedFixedTime&) = delete;
    ScopedFixedTime& operator=(const ScopedFixedTime&) = delete;

private:
    std::optional<LocalTime> m_previous;
};
