/*
 * Keeps the household's children and tells the plan when they change. A new name or birth date is
 * stored first and then broadcast with the dependant, whose current and previous names let
 * receivers tell a rename from a new date. The birth date stays as typed and is parsed on each
 * use, so ages and RESP dates follow it at once. Removing a child from a list the plan holds also
 * clears the objects that name it, before the event goes out.
 */
#include "plan/dependent.h"

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/plan_error.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CDependent, CEffGen, CDependent::kSchema)
IMPLEMENT_SERIAL(CDependentA, CEffGenA, CDependentA::kSchema)

namespace {

constexpr uint32_t kToBeBornTextId = 6920;  // "To be born in %1"
// Database texts of the list's heading row.
constexpr uint32_t kNameHeadingId = 77;
constexpr uint32_t kAgeHeadingId = 78;

}  // namespace

CDependent::CDependent() : CEffGen(EffKindsDependants()) {}

CDependent::CDependent(const std::string& name, const std::string& birthDate)
    : CEffGen(name, EffKindsDependants()), m_birthDate(birthDate) {}

void CDependent::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CDependent));
    CEffGen::Serialize(ar);
    if (ar.IsStoring())
        ar << m_birthDate;
    else
        ar >> m_birthDate;
}

void CDependent::Changed() {
    MarkDirty(kFlagRebuild);
    BroadcastToOwnPlan(*this, kDependantChanged, DependantChange{this});
}

void CDependent::SetName(const std::string& name) {
    if (name == GetName()) return;
    // Saved before the base call overwrites the name; the broadcast comes last so that receivers
    // see both names.
    m_previousName.value = GetName();
    CEffGen::SetName(name);
    Changed();
}

bool CDependent::SetBirthDate(const std::string& birthDate) {
    if (birthDate == m_birthDate) return false;
    m_birthDate = birthDate;
    // Receivers read equal names as a new birth date. Left alone, the previous name from an
    // earlier rename, say Ann to Anna, would make this change look like that rename again.
    m_previousName.value = GetName();
    Changed();
    return true;
}

CSDate CDependent::ParseDateMember() const { return CSDate::FromText(m_birthDate); }

// Integer division drops the unfinished year: for a birth in June 2010 the age is 9 in May 2020
// (119 months) and 10 in June (120).
int CDependent::GetAge() const { return TodaySDate().MonthsSince(ParseDateMember()) / 12; }

bool CDependent::IsBornAfterToday() const {
    return MonthBefore(TodaySDate(), ParseDateMember(), ObjectEventDates(*this));
}

CSDate CDependent::GetRespStartDate() const {
    const CAppConstants* constants = GetAppConstants();
    const int16_t age = constants != nullptr ? constants->GetRespMinContribAge() : 0;
    return CSDate(ParseDateMember().PlusMonths(12 * age).GetYear(), 1);
}

// For a birth in September 2010 and age 17 the child gets there in September 2027, so the result
// is January 2027; a plan ending in 2025 gives January 2025 instead.
CSDate CDependent::RespEndAtAge(int16_t age) const {
    const CSDate atAge = ParseDateMember().PlusMonths(12 * age);
    const CStrDateA* events = ObjectEventDates(*this);
    return CSDate(EarlierMonth(atAge, CSDate::EndOfPlan(), events).Resolve(events).GetYear(), 1);
}

CSDate CDependent::GetRespEndDate() const {
    const CAppConstants* constants = GetAppConstants();
    return RespEndAtAge(constants != nullptr ? constants->GetRespMaxContribAge() : 0);
}

CSDate CDependent::GetRespMatchEndDate() const {
    const CAppConstants* constants = GetAppConstants();
    return RespEndAtAge(constants != nullptr ? constants->GetRespMaxMatchAge() : 0);
}

void CDependent::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) return;
    report.NewRow(kRowDetail);
    report.AddTextCell(GetName());
    if (IsBornAfterToday()) {
        std::string pattern;
        LoadResString(pattern, kToBeBornTextId);
        report.AddTextCell(FormatTemplate(pattern, m_birthDate));
    } else {
        report.AddNumberCell(GetAge());
    }
}

void CDependentA::Serialize(CArchive& ar) {
    SerializeListOf(ar, RUNTIME_CLASS(CDependentA), RUNTIME_CLASS(CDependent));
}

void CDependentA::RemoveAt(int index) {
    const CDependent* dependent = GetDependent(index);
    const bool named = dependent != nullptr;
    // Copied before the removal, since the dependant may not outlive it and the name is needed to
    // find its objects.
    const std::string name = named ? dependent->GetName() : std::string();
    const int count = GetSize();
    CEffGenA::RemoveAt(index);
    // A list no plan holds (a copy, one being read) has nothing else to clear.
    CPlanDocument* doc = ListDocument(*this);
    if (!HeldByPlan(doc)) return;
    if (named) {
        for (CEffGenA* list : doc->GetDependantObjectLists()) {
            // Walked from the start; after a removal the same index holds the
            // next object.
            for (int i = 0; i < list->GetSize(); ++i) {
                const CEffGen* object = list->GetGenerator(i);
                if (object != nullptr && object->BelongsToDependant(name)) list->RemoveAt(i--);
            }
        }
    }
    // A count that did not fall means nothing was removed, so nothing is announced. The child's
    // objects are cleared by now, so receivers see the plan without them.
    if (GetSize() < count) doc->BroadcastEvent(kDependantChanged, DependantChange{});
}

// Names the base RemoveAt to bypass the override above, which would clear the children's objects
// from the plan and broadcast an event for each child.
void CDependentA::RemoveAll() {
    while (GetSize() > 0) CEffGenA::RemoveAt(GetUpperBound());
}

void CDependentA::AddReportRows(CReportDef& report) {
    if (report.TestBuildFlags(kReportHeadingCells)) {
        report.NewRow(kRowColumnHeading);
        report.AddDbTextCell(kNameHeadingId);
        report.AddDbTextCell(kAgeHeadingId);
    }
    if (!report.TestBuildFlags(kReportDetailRows)) return;
    for (int i = 0; i < GetSize(); ++i)
        if (CDependent* dependent = GetDependent(i)) dependent->AddReportRows(report);
}
