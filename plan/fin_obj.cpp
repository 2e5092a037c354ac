/*
 * Keeps the life span of a plan object consistent and turns it into months in effect. The setters
 * store raw dates, which may name events, and pass their changes through one step that marks the
 * object and its linked objects for rebuild. The getters resolve those dates against the object's
 * event dates, then clip them to today at one end and to the owner's death or the end of the plan
 * at the other. When an event moves, the object re-lays a duration that starts on it and decides
 * whether it must be rebuilt. Loading, date warnings and the amount shortcuts build on the same
 * state.
 */
#include "plan/fin_obj.h"

#include <algorithm>

#include "core/archive_block.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "plan/report_texts.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CFinObj, CEffGen, CFinObj::kSchema)
IMPLEMENT_SERIAL(CFinObjA, CEffGenA, CFinObjA::kSchema)

namespace {

// Database texts of the date checks.
constexpr uint32_t kEndedTextId = 266;           // "%1 ended in %2"
constexpr uint32_t kStartsAfterEndTextId = 267;  // "%1 starts in %2, after its end in %3"
constexpr uint32_t kEndedWarningId = 594;
constexpr uint32_t kStartsAfterEndWarningId = 595;

constexpr uint16_t kFullShare = 100;

}  // namespace

CFinObj::CFinObj(const CFlagSet& kinds) : CEffGen(kinds) { Init(CSDate(), CSDate(), nullptr, nullptr); }

CFinObj::CFinObj(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
                 CEffGen* source2)
    : CEffGen(name, kinds) {
    Init(start, end, source1, source2);
}

CFinObj::CFinObj(const std::string& name, const CFlagSet& kinds, CSDate start, uint16_t years, CEffGen* source1,
                 CEffGen* source2)
    : CEffGen(name, kinds) {
    // Init must come first: it clears the duration flag and sets the start, and SetDuration
    // measures from that start. The end passed here is a placeholder that SetDuration replaces,
    // except for 0 years, where the end stays the start month.
    Init(start, start, source1, source2);
    SetDuration(years);
}

// Appends to the link lists without clearing them, so it suits only a new object whose lists are
// still empty.
void CFinObj::Init(CSDate start, CSDate end, CEffGen* source1, CEffGen* source2) {
    m_wholeYears = 0;
    m_start = start;
    m_end = end;
    m_duration = 0;
    m_linkedStart = CSDate();
    m_linkedEnd = CSDate();
    m_datesLinked = 0;
    m_firstLinks.Add(kFullShare, source1);
    m_secondLinks.Add(kFullShare, source2);
}

void CFinObj::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CFinObj));
    CEffGen::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_start << m_end;
        m_firstLinks.Serialize(ar);
        m_secondLinks.Serialize(ar);
        // The load below reads these fields in the same order; a change here needs a matching
        // change there and a version check for older blocks.
        ar << m_wholeYears << m_duration << m_linkedStart << m_linkedEnd << m_datesLinked;
        return;
    }
    const uint8_t version = block.GetVersion();
    if (version == 1) {
        uint32_t inUse = 1;
        ar >> inUse;
        // The qualified call stores the flag without running this class's override, which would
        // mark the object dirty while it is being read.
        CModelObj::SetInUse(inUse);
    }
    ar >> m_start >> m_end;
    m_firstLinks.Serialize(ar);
    m_secondLinks.Serialize(ar);
    ar >> m_wholeYears;
    if (version >= 2) {
        ar >> m_duration >> m_linkedStart >> m_linkedEnd >> m_datesLinked;
    } else {
        m_duration = 0;
        m_linkedStart = m_linkedEnd = CSDate();
        m_datesLinked = 0;
    }
    m_firstLinks.CheckGenerators();
    m_secondLinks.CheckGenerators();
}

void CFinObj::SetInUse(uint32_t inUse) {
    if (inUse == GetInUse()) return;
    CEffGen::SetInUse(inUse);
    MarkDirty(kFlagRebuild);
}

void CFinObj::DatesChanged() {
    MarkDirty(kFlagRebuild);
    MarkLinksDirty();
}

// Entries with a null object are normal, since the constructors add one even for a null source;
// they are skipped.
void CFinObj::MarkLinksDirty() {
    for (const CPercentA* links : {&m_secondLinks, &m_firstLinks})
        for (int i = 0; i < links->GetCount(); ++i)
            if (CEffGen* linked = links->GetGenerator(i)) linked->MarkDirty(kFlagRebuild);
}

bool CFinObj::HasZeroDuration() const { return m_duration != 0 && GetYears() == 0; }

void CFinObj::SetStartDate(CSDate start) {
    if (m_datesLinked != 0 || start.GetRaw() == m_start.GetRaw()) return;
    if (m_duration != 0) {
        // The length is measured on the old span and laid after the new start.
        const int years = GetYears();
        // The years must be taken before this line. A span from March 2030 to February 2035 is 5
        // years; with a new start of June 2031, SetDuration(5) puts the end in May 2036.
        m_start = start;
        SetDuration(static_cast<uint16_t>(years));
    } else {
        m_start = start;
    }
    // Needed in duration mode too: SetDuration reports nothing when the end comes out the same, as
    // when an event reference is replaced by the month it resolves to.
    DatesChanged();
}

void CFinObj::SetEndDate(CSDate end) {
    if (m_datesLinked != 0) return;
    // Leaving duration mode counts as a change even when the end keeps its value, because the end
    // no longer follows the start.
    bool changed = m_duration != 0;
    m_duration = 0;
    if (end.GetRaw() != m_end.GetRaw()) {
        m_end = end;
        changed = true;
    }
    if (changed) DatesChanged();
}

void CFinObj::SetDuration(uint16_t years) {
    if (m_datesLinked != 0) return;
    bool changed = m_duration == 0;
    m_duration = 1;
    // The end is the last month included, hence the minus 1: 5 years from January 2030 add 59
    // months and end in December 2034. The result is a plain month even if the start names an
    // event, so it does not move with that event by itself; OnEventDateMoved lays it again.
    const CSDate end = m_start.Resolve(ObjectEventDates(*this)).PlusMonths(years == 0 ? 0 : 12 * years - 1);
    if (end.GetRaw() != m_end.GetRaw()) {
        m_end = end;
        changed = true;
    }
    if (changed) DatesChanged();
}

// Changes the object of the first entry and keeps its share; further entries are untouched. The
// previous object is fetched before it is overwritten because it must be rebuilt as well.
void CFinObj::SetFirstLink(CPercentA& links, CEffGen* source) {
    // A list read empty from a file gets its first entry here.
    if (links.GetCount() == 0) links.Add(kFullShare, nullptr);
    if (links.At(0).object == source) return;
    CEffGen* previous = links.GetGenerator(0);
    links.At(0).object = source;
    MarkDirty(kFlagRebuild);
    if (previous != nullptr) previous->MarkDirty(kFlagRebuild);
    if (source != nullptr) source->MarkDirty(kFlagRebuild);
}

void CFinObj::SetSource1(CEffGen* source) { SetFirstLink(m_firstLinks, source); }

void CFinObj::SetSource2(CEffGen* source) { SetFirstLink(m_secondLinks, source); }

void CFinObj::SetLinkedStart(CSDate start) {
    if (start.GetRaw() == m_linkedStart.GetRaw()) return;
    m_linkedStart = start;
    // Assigned directly, since SetStartDate does nothing while the dates are linked. With linking
    // off the date is only remembered, and SetDatesLinked picks it up later.
    if (m_datesLinked != 0) m_start = start;
    DatesChanged();
}

void CFinObj::SetLinkedEnd(CSDate end) {
    if (end.GetRaw() == m_linkedEnd.GetRaw()) return;
    m_linkedEnd = end;
    if (m_datesLinked != 0) m_end = end;
    DatesChanged();
}

// Unlinking restores nothing: start and end keep the linked dates, and duration mode stays off.
void CFinObj::SetDatesLinked(uint32_t linked) {
    if (linked == m_datesLinked) return;
    m_datesLinked = linked;
    if (linked != 0) {
        m_duration = 0;
        m_start = m_linkedStart;
        m_end = m_linkedEnd;
    }
    DatesChanged();
}

CEffGen* CFinObj::GetSource1() const { return m_firstLinks.GetCount() > 0 ? m_firstLinks.GetGenerator(0) : nullptr; }

CEffGen* CFinObj::GetSource2() const { return m_secondLinks.GetCount() > 0 ? m_secondLinks.GetGenerator(0) : nullptr; }

int CFinObj::GetYears() const {
    const CStrDateA* events = ObjectEventDates(*this);
    // The end month counts as part of the span, hence the plus 1. January 2030 to December 2034 is
    // 59 months apart and gives 5; an end equal to the start gives 1 / 12 = 0.
    return (m_end.Resolve(events).MonthsSince(m_start.Resolve(events)) + 1) / 12;
}

bool CFinObj::StartsAfterToday() const { return MonthBefore(TodaySDate(), m_start, ObjectEventDates(*this)); }

CSDate CFinObj::GetEffectiveStart() const {
    const CStrDateA* events = ObjectEventDates(*this);
    CSDate start = m_start;
    // A start of March 2030 becomes January 2030. This mode therefore yields a plain month even
    // when the start names an event.
    if (m_wholeYears != 0) start = CSDate(start.Resolve(events).GetYear(), 1);
    const CSDate today = TodaySDate();
    return MonthBefore(start, today, events) ? today : start;
}

CSDate CFinObj::GetOwnerLimit() const {
    if (IsFirstPersonOwner()) return CSDate::MakeSymbolic(event_date::kYourDeath);
    if (IsSpouseOwner()) return CSDate::MakeSymbolic(event_date::kSpouseDeath);
    return CSDate::EndOfPlan();
}

bool CFinObj::EndsAtOwnersDeath() const {
    if (!IsFirstPersonOwner() && !IsSpouseOwner()) return false;
    return !MonthBefore(m_end, GetOwnerLimit(), ObjectEventDates(*this));
}

CSDate CFinObj::GetEffectiveEnd() const {
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate limit = GetOwnerLimit();
    // Each looked up once: the choice and the month before an event read
    // the same months.
    const CSDate endMonth = m_end.Resolve(events);
    const CSDate limitMonth = limit.Resolve(events);
    // Strictly before, so a tie goes to the limit. An end that names the owner's own death then
    // runs through that month instead of stopping the month before.
    const bool ownEnd = endMonth < limitMonth;
    // A person's object that runs until (or past) that person's death runs
    // through the month of death, as the salary, the pensions, CPP and OAS
    // are paid in it: what the salary pays for runs its months too.
    if (!ownEnd && (IsFirstPersonOwner() || IsSpouseOwner())) return limitMonth;
    const CSDate end = ownEnd ? m_end : limit;
    const CSDate month = ownEnd ? endMonth : limitMonth;
    // An object that runs until another event stops the month before it,
    // also in whole years: a contribution that ends at a retirement runs for
    // the months of that year the salary is paid. A plain end of a
    // whole-years period is the year after its last: it stops in December
    // of the year before.
    if (end.IsNamedDate()) return month.MinusMonths(1);
    // A plain end of January 2041 gives December 2040. The event case above has to be tested
    // first, or an event end would be cut back to the previous December.
    if (m_wholeYears != 0) return CSDate(month.GetYear() - 1, 12);
    return end;
}

int CFinObj::GetLastYear() const {
    const CSDate end = m_wholeYears != 0 ? WholeYearsLastYear(m_end) : m_end;
    return end.Resolve(ObjectEventDates(*this)).GetYear();
}

int CFinObj::GetLastYearInEffect() const {
    const int last = GetLastYear();
    if (!IsFirstPersonOwner() && !IsSpouseOwner()) return last;
    const CSDate death = GetOwnerLimit().Resolve(ObjectEventDates(*this));
    // An unset or invalid death month has no usable year, so it must not enter the minimum.
    return death.IsUnsetOrInvalid() ? last : std::min(last, death.GetYear());
}

std::string CFinObj::GetDateRangeText() const {
    const CStrDateA* events = ObjectEventDates(*this);
    std::string text;
    LoadDbFormat(text, report_text::kDateRange, GetName(), std::to_string(m_start.Resolve(events).GetYear()),
                 std::to_string(GetLastYear()));
    return text;
}

// WholeYearsEndAfter undoes this up to the month, which both set to January: June 2041 becomes
// January 2040 here, and January 2041 on the way back.
CSDate WholeYearsLastYear(CSDate end) {
    if (end.IsNamedDate() || end.IsUnsetOrInvalid()) return end;
    return CSDate(end.GetYear() - 1, 1);
}

CSDate WholeYearsEndAfter(CSDate lastYear) {
    if (lastYear.IsNamedDate() || lastYear.IsUnsetOrInvalid()) return lastYear;
    return CSDate(lastYear.GetYear() + 1, 1);
}

void CFinObj::OnPlanEvent(int event, PlanEventData data) {
    CEffGen::OnPlanEvent(event, data);
    if (event == kExcludedKindsChanged) MarkDirty(kFlagRebuild);
    if (event == kEventDateMoved) OnEventDateMoved(data);
}

// Runs after the move: references already resolve to the new month, and the old one is available
// only from the event data.
void CFinObj::OnEventDateMoved(PlanEventData data) {
    const int k = EventDateNumber(data);
    const CSDate old(EventDateOldMonth(data));
    const CSDate ref = CSDate::MakeSymbolic(k);
    // SetStartDate returns at once if the raw start is unchanged, and would measure the years from
    // the moved month. Putting the old month in first avoids both. With a start moving from June
    // 2040 to January 2042 and an end of May 2045, the 5 years are kept and the end becomes
    // December 2046. Without an old month there is no span to measure.
    if (m_duration != 0 && m_datesLinked == 0 && m_start.GetRaw() == ref.GetRaw() && !old.IsUnset()) {
        // Measure the whole years on the old span, then let the end follow.
        m_start = old;
        SetStartDate(ref);
    }
    if (m_start.GetRaw() == ref.GetRaw() || m_end.GetRaw() == ref.GetRaw()) {
        MarkDirty(kFlagRebuild);
        return;
    }
    if (IsFirstPersonOwner()) {
        if (k == event_date::kYourDeath) MarkDirty(kFlagRebuild);
        return;
    }
    if (IsSpouseOwner()) {
        if (k == event_date::kSpouseDeath) MarkDirty(kFlagRebuild);
        return;
    }
    // A joint object ends at End of Plan, so a death (or the end itself)
    // matters to it only up to its own end.
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate end = m_end.Resolve(events);
    const CSDate moved = ref.Resolve(events);
    // For a death, reaching either month is enough. If it moves from 2050 to 2060, an object
    // ending in 2055 was affected by the old date and is rebuilt; one ending in 2045 is not.
    const bool reaches =
        (k == event_date::kYourDeath || k == event_date::kSpouseDeath) ? (end >= old || end >= moved) : end >= moved;
    if (reaches) MarkDirty(kFlagRebuild);
}

void CFinObj::AddReportRows(CReportDef& report) {
    // At most one warning is added per object, and having ended before today takes precedence. The
    // checks use the stored end, not the effective one.
    if (!report.TestBuildFlags(kReportDateChecks)) return;
    const CSDate today = TodaySDate();
    const CStrDateA* events = ObjectEventDates(*this);
    // An object whose owner dies before it would start is the plan's own
    // consequence, not a date to mend.
    if (MonthBefore(m_end, today, events)) {
        report.AddRedTextRow(kEndedWarningId);
        report.AddDbFormatRow(kEndedTextId, {GetName(), FormatSDate(m_end, events)});
    } else if (MonthBefore(m_end, m_start, events) && !EndsAtOwnersDeath()) {
        report.AddRedTextRow(kStartsAfterEndWarningId);
        report.AddDbFormatRow(kStartsAfterEndTextId,
                              {GetName(), FormatSDate(m_start, events), FormatSDate(m_end, events)});
    }
}

CIndexedAmt* CFinObj::GetIndexedAmt() const {
    const CCappedAmt* amount = GetCappedAmt();
    return amount != nullptr ? amount->AsIndexedAmt() : nullptr;
}

CPctOfSalary* CFinObj::GetPctOfSalary() const {
    const CCappedAmt* amount = GetCappedAmt();
    return amount != nullptr ? amount->AsPctOfSalary() : nullptr;
}

// False means either that the amount did not change or that the object holds no indexed amount; a
// share of salary is never converted into one.
bool CFinObj::SetLinkedAmount(CCell amount) {
    CIndexedAmt* indexed = GetIndexedAmt();
    return indexed != nullptr && indexed->SetAmountToday(amount);
}

bool CFinObj::SetLinkedPercent(CCell percent) {
    CPctOfSalary* share = GetPctOfSalary();
    return share != nullptr && share->SetPercent(percent);
}

void CFinObjA::Serialize(CArchive& ar) { SerializeListOf(ar, RUNTIME_CLASS(CFinObjA), RUNTIME_CLASS(CFinObj)); }

// The try covers the whole body, including opening and ending the block. A failed load empties the
// list, with whatever it held before, and passes the exception on; a failed save leaves the
// elements in place.
void CFinObjA::SerializeFinListOf(CArchive& ar, const CRuntimeClass* listClass, const CRuntimeClass* elementClass) try {
    CArchiveBlock block(ar, 1, listClass);
    SerializeListOf(ar, RUNTIME_CLASS(CFinObjA), elementClass);
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}

// GetCappedAmt is virtual, so derived classes that return their amount there have it attached to
// the plan without overriding this.
void CFinObj::SetPlan(CPlanContext* plan) {
    CEffGen::SetPlan(plan);
    if (CCappedAmt* amount = GetCappedAmt()) amount->SetPlan(plan);
}
