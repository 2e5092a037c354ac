#pragma once
// The times of single user events (a key, a click, an opening), each taken
// around the event alone: the benchmark's own time is theirs (manual time),
// and their median and slowest are reported as counters in milliseconds,
// since a window's goal is the event the user waits on, not an average.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class EventTimes {
public:
    explicit EventTimes(benchmark::State& state) : m_state(state) {}
    ~EventTimes() {
        if (m_seconds.empty()) return;
        std::sort(m_seconds.begin(), m_seconds.end());
        m_state.counters["median_ms"] = m_seconds[m_seconds.size() / 2] * 1e3;
        m_state.counters["max_ms"] = m_seconds.back() * 1e3;
    }
    EventTimes(const EventTimes&) = delete;
    EventTimes& operator=(const EventTimes&) = delete;

    // Runs the event and takes its time as the iteration's.
    template <typename Event>
    void Time(Event&& event) {
        const auto start = std::chrono::steady_clock::now();
        event();
        Add(Since(start));
    }
    // An event timed by the caller, for one that ends inside a modal loop.
    void Add(double seconds) {
        m_state.SetIterationTime(seconds);
        m_seconds.push_back(seconds);
    }
    static double Since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_seconds;
};
