#pragma once
// GeneratorSelector: a cursor over a list of effect generators that stops
// only at those whose kinds the wanted set selects (CFlagSet::IsSelectedBy).
// It does not own the list.
//
// Written over the generator type so that it needs nothing of it but
// GetKinds(), IsInUse(), AddReportRows(report) and AddReportNotes(report);
// the report needs GetBuildFlags() and SetBuildFlags(word).

#include <cstdint>
#include <cstdlib>

#include "core/flag_set.h"
#include "core/gen_ptr_array.h"

template <typename Generator>
class GeneratorSelectorOf {
public:
    GeneratorSelectorOf() = default;
    explicit GeneratorSelectorOf(const CGenPtrA* array) { Attach(array); }
    GeneratorSelectorOf(const CGenPtrA* array, const CFlagSet& wanted) {
        m_array = array;
        SetFilter(wanted);
        Reset();
    }

    static bool Matches(const CFlagSet& wanted, const CFlagSet& kinds) { return kinds.IsSelectedBy(wanted); }

    void Attach(const CGenPtrA* array) {
        m_wanted.MakeEmpty();
        Reset(array);
    }
    void SetArray(const CGenPtrA* array) { m_array = array; }
    void SetFilter(const CFlagSet& wanted) { m_wanted = wanted; }
    const CFlagSet& GetFilter() const { return m_wanted; }

    // Back to the first match; keeps the array when none is given.
    void Reset(const CGenPtrA* array = nullptr) {
        if (array != nullptr) m_array = array;
        m_index = -1;
        Step(1);
    }

    int GetIndex() const { return m_index; }
    bool AtEnd() const { return m_array == nullptr || m_index >= m_array->GetSize(); }
    Generator* Current() const { return static_cast<Generator*>(m_array->GetAt(m_index)); }
    int Next() {
        const int old = m_index;
        Step(1);
        return old;
    }
    int Prev() {
        const int old = m_index;
        Step(-1);
        return old;
    }

    // Moves to the |n|-th match after (n > 0) or before (n < 0) the current
    // index; running off either end leaves the index just outside (-1 or the
    // size). Walking backwards, callers test the index themselves.
    void Step(int n) {
        const int size = m_array != nullptr ? m_array->GetSize() : 0;
        const int direction = n < 0 ? -1 : 1;
        int remaining = std::abs(n);
        while (remaining > 0) {
            m_index += direction;
            if (m_index < 0) {
                m_index = -1;
                return;
            }
            if (m_index >= size) {
                m_index = size;
                return;
            }
            if (Matches(m_wanted, static_cast<const Generator*>(m_array->GetAt(m_index))->GetKinds())) --remaining;
        }
    }

    // Every matching generator in use adds its rows; only the first sees bit
    // 0 of the report's build flags, which is restored at the end.
    template <typename Report>
    void AddReportRows(Report& report) {
        const auto saved = report.GetBuildFlags();
        for (Reset(); !AtEnd(); Next()) {
            Generator* generator = Current();
            if (!generator->IsInUse()) continue;
            generator->AddReportRows(report);
            report.SetBuildFlags(static_cast<decltype(saved)>(saved & ~1u));
        }
        report.SetBuildFlags(saved);
    }

    // The notes of the first matching generator, in use or not.
    template <typename Report>
    void AddFirstReportNotes(Report& report) {
        Reset();
        if (!AtEnd()) Current()->AddReportNotes(report);
    }

private:
    int16_t m_index = 0;
    CFlagSet m_wanted;
    const CGenPtrA* m_array = nullptr;
};
