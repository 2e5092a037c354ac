#pragma once
// The working state of the printed plan's customisation, without the
// dialog: the year range and switches loaded from the plan's desk-top
// options 30-37 (checked as they are read), the tab from option 38, and the
// section list from the plan's codes, which the user reorders and ticks. On
// OK the range is checked as every options dialog checks it and, when it
// passes, everything is stored back; "Defaults" writes the default codes at
// once, whatever follows.
//
// The model works on the plan it is given, whichever plan is current.

#include <cstdint>
#include <string>
#include <vector>

#include "results/model/range_options.h"

class CMoxDoc;

class CCustomizePlanModel {
public:
    // The dialog's tabs; a stored tab outside them opens the first.
    static constexpr int kTabCount = 1;
    // The printed plan's options the dialog offers.
    static const uint16_t kOptionMask;

    struct Entry {
        int16_t id = 0;
        std::string description;
        bool selected = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    explicit CCustomizePlanModel(CMoxDoc& plan);

    CMoxDoc& GetPlan() const { return m_plan; }
    CRangeOptions& GetWorking() { return m_working; }
    const CRangeOptions& GetWorking() const { return m_working; }
    int GetTab() const { return m_tab; }
    void SetTab(int tab) { m_tab = tab; }

    // The entries of the plan's codes in order, up to the first 0 and never
    // past the 50th, without the codes of id 200 and -32768 (which names
    // nothing); each selected when its code is positive. The caret goes to
    // the top.
    void FillSectionList();
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    int GetCaret() const { return m_caret; }
    void SetCaret(int index);
    void Select(int index, bool on);
    void IncludeAll();
    void ClearAll();

    // Up is offered on an entry after the first, down on one before the last.
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    // Swap the caret's entry with its neighbour, the caret following it;
    // false (nothing changed) where the move is not offered.
    bool MoveUp();
    bool MoveDown();

    // The plan's codes become the defaults of its mode now (Cancel does not
    // bring the earlier ones back); the list is filled again.
    void Defaults();

    // 0 when the range may be stored, else the message to show.
    unsigned Validate() const;
    // The working values into options 30-37, the entries into the codes
    // (the codes after the last entry keep theirs), the tab into option 38.
    void StoreOptions() const;

private:
    bool Swap(int from, int to);

    CMoxDoc& m_plan;
    CRangeOptions m_working;
    int m_tab = 0;
    std::vector<Entry> m_entries;
    int m_caret = 0;
};

// The id the section list never shows.
constexpr int16_t kHiddenSectionId = 200;
// Desk-top option of the customisation's selected tab.
constexpr int kCustomizeTabOption = 38;
