#pragma once
// Heap allocations made by the benchmark program, counted by its replacement
// of the global operator new (alloc_counter.cpp). Linked into a benchmark
// only, never into the program or the tests.

#include <benchmark/benchmark.h>

#include <cstdint>

// Every successful operator new since the program started, and its bytes.
struct AllocationTotals {
    uint64_t count = 0;
    uint64_t bytes = 0;
};
AllocationTotals AllocationsSoFar();

// Counts the allocations from its construction to Report, which sets the
// "allocs" and "alloc_bytes" counters as averages per iteration.
class AllocationCounter {
public:
    AllocationCounter() : m_start(AllocationsSoFar()) {}
    void Report(benchmark::State& state) const;

private:
    AllocationTotals m_start;
};
