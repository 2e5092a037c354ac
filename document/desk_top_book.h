#pragma once
// CDeskTopBook: the notebook's part of the desk-top state a plan file keeps:
// the portfolios chosen on the portfolio pages, each notebook section's
// saved page state, the sections of the printed plan, and a hundred settings
// of the result windows and pages by index. The document's desk-top list
// holds one (CDeskTopA).
//
// Printed-plan sections are report, graph or table ids in print order; a
// negative id is a section left out, and 0 ends the list. Option 21 is the
// topic the linked table, graph and report show (0 portfolio value, 1 net
// worth, 2 cash flow, 3 income, 4 expenses, 5 savings, 6 withdrawals).

#include <array>
#include <cstdint>

#include "core/desk_top.h"

class CInvPort;

class CDeskTopBook : public CDeskTop {
    DECLARE_SERIAL(CDeskTopBook)
public:
    static constexpr uint16_t kSchema = 0x77;
    static constexpr uint8_t kVersion = 2;
    static constexpr int kPortfolioSelections = 3;
    static constexpr int kSectionStates = 20;
    static constexpr int kSections = 50;
    static constexpr int kOptions = 100;
    static constexpr int kTopicOption = 21;

    // One notebook section's saved page state, the two halves of its state
    // word.
    struct SectionState {
        int16_t first = 0;
        int16_t second = 1;
        friend bool operator==(const SectionState&, const SectionState&) = default;
    };

    // Made for the current plan: every portfolio selection its joint taxable
    // portfolio (none without one), every section state (0, 1), the default
    // sections of the plan's mode, and the default options.
    CDeskTopBook();
    // The selections point at the same portfolios, which the plan owns.
    CDeskTopBook(const CDeskTopBook&) = default;
    CDeskTopBook& operator=(const CDeskTopBook&) = default;
    ~CDeskTopBook() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CDeskTopBook>(*this); }

    // Block of schema 0x77, version 2: the CDeskTop block, the three
    // portfolio selections as object references, the 20 section states
    // (16 bits each half), the 50 sections (16 bits), the 100 options (32
    // bits). A version-1 block is skipped whole: the book keeps what it was
    // made with. After every read option 11 is 0.
    void Serialize(CArchive& ar) override;

    // The printed plan's sections for the current plan's mode: in a Full
    // Plan 105, 100, 106, each topic's report and graph with its table left
    // out, and 101; in a RapidoPlan the same with every report and graph left
    // out but the portfolio-value report 86 and graph 35, and 101 left out.
    void SetDefaultSections();
    int16_t GetSection(int index) const;
    void SetSection(int index, int16_t id);

    // index 0-99.
    int32_t GetOption(int index) const;
    // The low 16 bits, for options that hold a date or another 16-bit value.
    int16_t GetOptionShort(int index) const { return static_cast<int16_t>(GetOption(index)); }
    void SetOption(int index, int32_t value);
    // The 16-bit value is stored sign-extended.
    void SetOptionRaw(int index, int16_t value);

    // The graph id of the topic the option holds; -1 when it holds no topic.
    int16_t GetGraphIdForView(int optionIndex) const;
    // The table and the report id of the topic in option 21; -1 when it
    // holds no topic.
    int16_t GetTableIdForView() const;
    int16_t GetReportIdForView() const;
    // Option 21 becomes the topic of this table, graph or report id; any
    // other id leaves it.
    void SectionFamily(int16_t id);

    CInvPort* GetPortfolioSelection(int index) const;
    void SetPortfolioSelection(int index, CInvPort* portfolio);
    // A portfolio the plan lets go is no longer selected.
    void ForgetPortfolio(const CModelObj* portfolio);

    // The notebook's state was captured into the book (before a save).
    void MarkRecorded() { m_recorded = 1; }
    SectionState GetSectionState(int index) const;
    void SetSectionState(int index, SectionState state);

private:
    void SetDefaultOptions();

    std::array<CInvPort*, kPortfolioSelections> m_portfolios{};
    std::array<SectionState, kSectionStates> m_sectionStates{};
    std::array<int16_t, kSections> m_sections{};
    std::array<int32_t, kOptions> m_options{};
};
