#pragma once
// CFinObj: the base of every plan object with a life span (incomes, salaries,
// pensions, expenses, loans, goals, assets, homes, stock options, policies,
// registered contributions). To the effect generator it adds a start and an
// end month, two link lists and three date modes, and it answers the first
// two questions of every effect builder: from which month and up to which
// month the object is active (GetEffectiveStart, GetEffectiveEnd).
//
// Link lists: the first names the objects that receive the object's money
// (an income's allocation to accounts), the second those it comes from (the
// account that pays an expense), each with a share in whole percent. The
// linked objects are effect generators the object does not own: its date
// changes mark them dirty, and its effects name them.
//
// Date modes, driven by the setters:
//   plain      start and end as set;
//   duration   the end lies a whole number of years after the start and
//              follows it (entered by SetDuration, left by SetEndDate or by
//              linking the dates);
//   linked     start and end are the dates a parent object hands down
//              (SetLinkedStart, SetLinkedEnd); the object's own start, end and
//              duration setters do nothing.
// Whole-years mode (registered contributions and their children) counts in
// calendar years and is independent of the three: a period runs from January
// of its start's year to the December before its end's year, or up to the
// event its end names, as every flow that ends at an event does.
//
// Dates may name an event date (a reference); setters compare raw values, so
// a reference and the month it resolves to differ.
//
// CFinObjA: an owning list of financial objects.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/eff_gen.h"
#include "core/month_date.h"
#include "core/percent_array.h"

class CCappedAmt;
class CIndexedAmt;
class CPctOfSalary;

class CFinObj : public CEffGen {
    DECLARE_SERIAL(CFinObj)
public:
    static constexpr uint16_t kSchema = 0x67;
    static constexpr uint8_t kVersion = 2;

    // Empty dates and empty link lists: an object being read, or copied into.
    CFinObj() = default;
    // A new object: one {100 %, source} entry in each link list (also for a
    // null source), every date mode off.
    explicit CFinObj(const CFlagSet& kinds);
    CFinObj(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1 = nullptr,
            CEffGen* source2 = nullptr);
    // Ends a whole number of years after the start (duration mode).
    CFinObj(const std::string& name, const CFlagSet& kinds, CSDate start, uint16_t years, CEffGen* source1 = nullptr,
            CEffGen* source2 = nullptr);
    // Copies share the linked objects.
    CFinObj(const CFinObj&) = default;
    CFinObj& operator=(const CFinObj&) = default;
    ~CFinObj() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CFinObj>(*this); }

    // Block of schema 0x67, version 2: the generator block; start and end;
    // the two link lists; whole-years and duration flags (32 bits each); the
    // linked start and end; the dates-linked flag (32 bits). Version 1 holds
    // the in-use flag (32 bits) after the generator block, then start, end,
    // the link lists and the whole-years flag; the other modes read as off.
    // A link naming anything but a generator raises badClass.
    void Serialize(CArchive& ar) override;

    // Stores a different flag and marks the object dirty.
    void SetInUse(uint32_t inUse) override;
    // Event 11 (excluded kinds) dirties it. Event 1 (an event date moved)
    // dirties it when its start or end names the event, or when the event is
    // its owner's death (for a joint object: a death or any other event that
    // reaches up to its end); a duration-mode object starting on the event
    // keeps its whole years and moves its end along.
    void OnPlanEvent(int event, PlanEventData data) override;
    // With bit 8 of the build flags, a red warning row and a sentence when
    // the object ended before today, or when it starts after its end.
    void AddReportRows(CReportDef& report) override;

    // Duration mode with an end less than a year after the start.
    virtual bool HasZeroDuration() const;
    virtual void SetWholeYears(uint32_t wholeYears) { m_wholeYears = wholeYears; }
    // The date setters mark the object and its linked objects dirty when they
    // change anything.
    virtual void SetStartDate(CSDate start);
    virtual void SetEndDate(CSDate end);
    // Duration mode: the end becomes the resolved start plus years * 12 - 1
    // months (the start itself for 0), stored as a plain month.
    virtual void SetDuration(uint16_t years);
    virtual void SetZeroDuration() { SetDuration(0); }
    // Replace the object of the first entry of the first (second) link list;
    // the object, the previous and the new linked object are marked dirty.
    virtual void SetSource1(CEffGen* source);
    virtual void SetSource2(CEffGen* source);
    virtual void SetLinkedStart(CSDate start);
    virtual void SetLinkedEnd(CSDate end);
    // Linking takes the linked dates as start and end and leaves duration mode.
    virtual void SetDatesLinked(uint32_t linked);
    // The later of today's month and the start (January of its year in
    // whole-years mode); a future event reference stays a reference.
    virtual CSDate GetEffectiveStart() const;
    // The earlier of the end and the owner's death (End of Plan for a joint
    // object). A person's object the death ends runs through the month of
    // death; an end that names another event stops the month before it (in
    // whole-years mode too); a plain end in whole-years mode, December of the
    // year before.
    virtual CSDate GetEffectiveEnd() const;

    // Whether the object belongs to one person and runs until that person's
    // death: its end is not before it.
    bool EndsAtOwnersDeath() const;

    // Whole years from start to end, both resolved, truncated toward zero.
    int GetYears() const;
    // The calendar year of the end as a page or a report names it: the last
    // year a whole-years period runs (WholeYearsLastYear), else the end's.
    int GetLastYear() const;
    // The last year the object still runs: GetLastYear, or the year of its
    // owner's death when the owner dies before it (a person's object ends
    // with its owner's life).
    int GetLastYearInEffect() const;
    bool StartsAfterToday() const;
    // Database text 15: the name, the start's year and the last year.
    std::string GetDateRangeText() const;

    CSDate GetStartDate() const { return m_start; }
    CSDate GetEndDate() const { return m_end; }
    CSDate GetLinkedStart() const { return m_linkedStart; }
    CSDate GetLinkedEnd() const { return m_linkedEnd; }
    bool IsWholeYears() const { return m_wholeYears != 0; }
    bool IsDuration() const { return m_duration != 0; }
    bool AreDatesLinked() const { return m_datesLinked != 0; }
    // The object of the first entry of each list; null when there is none.
    CEffGen* GetSource1() const;
    CEffGen* GetSource2() const;
    CPercentA& GetFirstLinks() { return m_firstLinks; }
    const CPercentA& GetFirstLinks() const { return m_firstLinks; }
    CPercentA& GetSecondLinks() { return m_secondLinks; }
    const CPercentA& GetSecondLinks() const { return m_secondLinks; }

    // Amount shortcuts of the objects that hold a capped amount (incomes and
    // expenses return it here); without one they find nothing and set
    // nothing.
    virtual CCappedAmt* GetCappedAmt() const { return nullptr; }
    // Its amount belongs to its plan with it.
    void SetPlan(CPlanContext* plan) override;
    CIndexedAmt* GetIndexedAmt() const;
    bool LacksIndexedAmt() const { return GetIndexedAmt() == nullptr; }
    CPctOfSalary* GetPctOfSalary() const;
    // The indexed amount as of today; the salary share's percentage. True on
    // a change.
    bool SetLinkedAmount(CCell amount);
    bool SetLinkedPercent(CCell percent);

protected:
    // MarkDirty(1) on every linked object, the second list first.
    void MarkLinksDirty();
    // The duration flag alone, the dates untouched: for objects read from
    // older files that were in duration mode without saying so.
    void SetDurationFlag(uint32_t duration) { m_duration = duration; }

protected:
    // The owner's death, or End of Plan for a joint object, as a reference.
    CSDate GetOwnerLimit() const;

private:
    void Init(CSDate start, CSDate end, CEffGen* source1, CEffGen* source2);
    // After a date setter changed something.
    void DatesChanged();
    void SetFirstLink(CPercentA& links, CEffGen* source);
    void OnEventDateMoved(PlanEventData data);

    CSDate m_start;
    CSDate m_end;
    CPercentA m_firstLinks;
    CPercentA m_secondLinks;
    uint32_t m_wholeYears = 0;
    uint32_t m_duration = 0;
    CSDate m_linkedStart;
    CSDate m_linkedEnd;
    uint32_t m_datesLinked = 0;
};

// A whole-years period that ends on a plain month runs to the December before
// it, so its end is stored as January of the year after its last. The pages
// show and read that last year: WholeYearsLastYear gives it (January of it)
// for a stored end, WholeYearsEndAfter the end to store for it. An end that
// names an event is the event both ways (the period stops the month before
// it); an unset or invalid date passes unchanged.
CSDate WholeYearsLastYear(CSDate end);
CSDate WholeYearsEndAfter(CSDate lastYear);

class CFinObjA : public CEffGenA {
    DECLARE_SERIAL(CFinObjA)
public:
    static constexpr uint16_t kSchema = 0x9B;

    CFinObjA() = default;
    CFinObjA(const CFinObjA&) = default;
    CFinObjA& operator=(const CFinObjA&) = default;
    ~CFinObjA() override = default;

    CFinObj* GetFinObj(int index) const { return GetArrayElement<CFinObj>(index); }

    // Block of schema 0x9B, version 1, around the generator list's block;
    // loading refuses elements that are not financial objects.
    void Serialize(CArchive& ar) override;

protected:
    // What the Serialize of a list of one class of financial objects does: a
    // block of the list's own class (version 1) around this list's block;
    // loading refuses elements not of the element class and keeps none of
    // what it read when a block fails.
    void SerializeFinListOf(CArchive& ar, const CRuntimeClass* listClass, const CRuntimeClass* elementClass);
};
