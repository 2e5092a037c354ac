// The plan document's own what-if assumptions, ids 1-10, and the collection
// of every assumption of the plan.

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/assumption_list.h"
#include "core/assumption_steps.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/text_string_table.h"
#include "document/doc_assumptions.h"
#include "document/doc_named_rates.h"
#include "document/doc_object_lists.h"
#include "document/doc_tax_settings.h"
#include "document/plan_settings.h"
#include "plan/info.h"

namespace {

// The numbering carries meaning: the range tests below rely on ages being 1-4 and tax rates 7-10
// without gaps, and the table of names is indexed by id - 1. A new or moved id must keep these
// runs and its table row in step.
enum AssumptionId : uint32_t {
    kYourRetireAge = 1,
    kSpouseRetireAge = 2,
    kYourDeathAge = 3,
    kSpouseDeathAge = 4,
    kExpensesFunded = 5,
    kInflation = 6,
    kYourTaxBefore = 7,
    kYourTaxAfter = 8,
    kSpouseTaxBefore = 9,
    kSpouseTaxAfter = 10,
};

struct DocAssumption {
    uint32_t nameId;
    int16_t sortKey;
    bool solvable;
};

// Names (string-table texts), sort keys and whether Solve It may search
// them, by id - 1.
constexpr DocAssumption kAssumptions[] = {
    {6624, 1, true},     // "Your retirement age"
    {6626, 2, true},     // "Spouse's retirement age"
    {6623, 70, false},   // "Your life expectancy"
    {6625, 71, false},   // "Your spouse's life expectancy"
    {6621, 60, true},    // "After retirement living expenses funded"
    {6620, 92, false},   // "Inflation"
    {50100, 80, false},  // "Your tax rate before retirement"
    {50101, 81, false},  // "Your tax rate after retirement"
    {50102, 82, false},  // "Spouse's tax rate before retirement"
    {50103, 83, false},  // "Spouse's tax rate after retirement"
};

// The highest tax rate the what-if page accepts, string-table text 6414 (".60").
constexpr uint32_t kHighestTaxRateId = 6414;
// Serves twice: as the upper limit of all four ages, and as the unfavourable end of the search for
// the life expectancies.
constexpr int16_t kHighestAge = 125;
// The lowest retirement age, as the people's pages take it.
constexpr int16_t kLowestRetireAge = 1;

// Guards the table lookups by id - 1: id 0 would wrap around to a huge index, and 11 would read
// past the last row.
bool IsDocumentId(uint32_t id) { return id >= kYourRetireAge && id <= kSpouseTaxAfter; }
// Ages in whole years; the others fractions.
bool IsAgeId(uint32_t id) { return id >= kYourRetireAge && id <= kSpouseDeathAge; }
bool IsTaxRateId(uint32_t id) { return id >= kYourTaxBefore && id <= kSpouseTaxAfter; }
// The first person's ids of each pair: 1, 3, 7, 8.
bool IsFirstPersonId(uint32_t id) {
    return id == kYourRetireAge || id == kYourDeathAge || id == kYourTaxBefore || id == kYourTaxAfter;
}
// Any id other than 8 and 10 falls to the period before retirement, so callers first make sure
// that the id is a tax rate.
TaxPeriod TaxPeriodOf(uint32_t id) {
    return id == kYourTaxAfter || id == kSpouseTaxAfter ? TaxPeriod::InRetirement : TaxPeriod::BeforeRetirement;
}

// Fractions of a year are dropped, and the result is clamped before the cast because converting a
// double outside the range of int16_t is undefined. So 64.9 gives 64 and 40000 gives 32767.
int16_t ToAge(double years) {
    const double whole = std::trunc(years);
    return static_cast<int16_t>(
        std::clamp(whole, double{std::numeric_limits<int16_t>::min()}, double{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

bool CDocAssumptions::AssumptionOwns(uint32_t id) const { return IsDocumentId(id); }

bool CDocAssumptions::InfoPeople::HasSpouse() const { return m_info.HasSpouse(); }

CSDate CDocAssumptions::InfoPeople::GetBirthDate(bool firstPerson) const {
    return firstPerson ? m_info.GetBirthDate() : m_info.GetSpouseBirthDate();
}

int16_t CDocAssumptions::InfoPeople::GetRetireAge(bool firstPerson) const {
    return firstPerson ? m_info.GetYourRetireAge() : m_info.GetSpouseRetireAge();
}

int16_t CDocAssumptions::InfoPeople::GetDeathAge(bool firstPerson) const {
    return firstPerson ? m_info.GetYourDeathAge() : m_info.GetSpouseDeathAge();
}

void CDocAssumptions::InfoPeople::SetRetireAge(bool firstPerson, int16_t age) {
    // The people move this plan's event dates.
    ScopedCurrentPlan current(&m_plan);
    if (firstPerson)
        m_info.SetYourRetireAge(age);
    else
        m_info.SetSpouseRetireAge(age);
}

void CDocAssumptions::InfoPeople::SetDeathAge(bool firstPerson, int16_t age) {
    // Moving a death age can shift event dates just as a retirement age does, so this plan has to
    // be the current one while the setter runs.
    ScopedCurrentPlan current(&m_plan);
    if (firstPerson)
        m_info.SetYourDeathAge(age);
    else
        m_info.SetSpouseDeathAge(age);
}

// What the limits of ids 1-4 read of one person.
struct CDocAssumptions::PersonFacts {
    int16_t retireAge = 0;
    int16_t deathAge = 0;
    // Whole years from the birth month to today, rounded up.
    int16_t ageToday = 0;
    // In the plan (the first person always), alive today and retiring
    // before death.
    bool retiresAlive = false;
};

// Without people every fact stays 0 or false, which the limits then work with as it is.
CDocAssumptions::PersonFacts CDocAssumptions::Person(bool firstPerson) const {
    PersonFacts facts;
    if (m_people == nullptr) return facts;
    const CSDate birth = m_people->GetBirthDate(firstPerson);
    const CSDate today = TodaySDate();
    facts.retireAge = m_people->GetRetireAge(firstPerson);
    facts.deathAge = m_people->GetDeathAge(firstPerson);
    // Adding 11 before dividing by 12 rounds a started year up: 480 months give 40, 481 months
    // give 41.
    facts.ageToday = ToAge((today.MonthsSince(birth) + 11) / 12);
    const CSDate retirement = birth.PlusMonths(12 * facts.retireAge);
    const CSDate death = birth.PlusMonths(12 * facts.deathAge);
    const bool present = firstPerson || HasSpouse();
    // The two comparisons differ at their edges: a death date equal to today still counts as
    // alive, while a retirement date equal to the death date does not count as retiring.
    facts.retiresAlive = present && !(death < today) && retirement < death;
    return facts;
}

// Null means that the plan has no such value at present, and AssumptionAddItems leaves the id out
// on that ground. This happens to the ages without people and to inflation while the rate table is
// empty.
AssumptionValuePtr CDocAssumptions::AssumptionCurrentValue(uint32_t id) {
    const bool self = IsFirstPersonId(id);
    if (IsAgeId(id)) {
        if (m_people == nullptr) return nullptr;
        const bool retireAge = id == kYourRetireAge || id == kSpouseRetireAge;
        return MakeWholeValue(retireAge ? m_people->GetRetireAge(self) : m_people->GetDeathAge(self));
    }
    if (id == kExpensesFunded) return MakeCellValue(m_settings.GetRetirementExpenseFactor());
    if (id == kInflation) {
        // Inflation is the first value of the first row of the named rates, so the row count is
        // checked before reading it.
        const CDetailA& rates = m_namedRates.GetRates();
        return rates.GetCount() > 0 ? MakeCellValue(rates.At(0).GetFirst()) : nullptr;
    }
    if (IsTaxRateId(id)) return MakeCellValue(m_taxSettings.GetTaxInfo(self, TaxPeriodOf(id)).GetAverageRate());
    return nullptr;
}

// Typed text for the fractions is taken as a percentage, so 5 becomes 0.05, while 64.9 typed for
// an age becomes 64. Text that does not parse leaves both the plan and the record as they were.
void CDocAssumptions::AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) {
    if (!IsDocumentId(id)) return;
    const ParsedAmount parsed = ParseAmount(text);
    if (!parsed) return;
    const AssumptionValue value =
        IsAgeId(id) ? AssumptionValue(ToAge(parsed.value)) : AssumptionValue(CCell(parsed.value / 100.0));
    AssumptionSetValue(id, &value, record);
}

// The value must be of the kind AssumptionValueKind reports for the id, since ages are read from
// it as whole numbers and the rest as cells.
void CDocAssumptions::AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) {
    if (!IsDocumentId(id) || value == nullptr) return;
    const bool self = IsFirstPersonId(id);
    switch (id) {
    case kYourRetireAge:
    case kSpouseRetireAge:
        if (m_people == nullptr) return;
        m_people->SetRetireAge(self, value->GetWhole());
        break;
    case kYourDeathAge:
    case kSpouseDeathAge:
        if (m_people == nullptr) return;
        m_people->SetDeathAge(self, value->GetWhole());
        break;
    case kExpensesFunded: m_settings.SetRetirementExpenseFactor(value->GetCell()); break;
    case kInflation: m_namedRates.SetInflationRate(value->GetCell()); break;
    // The check at the top has turned away foreign ids, so what arrives here is one of the tax
    // rates, 7-10.
    default: {
        // The record tells this plan's income-tax series and objects.
        ScopedCurrentPlan current(&m_plan);
        m_taxSettings.GetTaxInfo(self, TaxPeriodOf(id)).SetAverageRate(value->GetCell());
        break;
    }
    }
    // Reached once the plan has taken the value; each early return above leaves the caller's
    // record unchanged.
    if (record != nullptr) *record = *value;
}

int16_t CDocAssumptions::AssumptionValueKind(uint32_t id) {
    if (!IsDocumentId(id)) return kValueKindNone;
    return IsAgeId(id) ? kValueKindWhole : kValueKindFraction;
}

// For an id outside 1-10, low and high keep whatever the caller passed in.
void CDocAssumptions::AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) {
    if (IsAgeId(id)) {
        int16_t lowest = 0;
        if (id == kYourRetireAge || id == kSpouseRetireAge) lowest = kLowestRetireAge;
        // The age today is rounded up, so a first person of 40 years and one month cannot enter
        // less than 41.
        if (id == kYourDeathAge) lowest = Person(true).ageToday;
        low = MakeWholeValue(lowest);
        high = MakeWholeValue(kHighestAge);
    } else if (id == kExpensesFunded) {
        low = MakeCellValue(0.0);
        high = MakeCellValue(2.0);
    } else if (id == kInflation) {
        low = MakeCellValue(0.0);
        high = MakeCellValue(0.2);
    } else if (IsTaxRateId(id)) {
        double highest = 0.0;
        LoadNumberString(highest, kHighestTaxRateId);
        low = MakeCellValue(0.0);
        high = MakeCellValue(highest);
    }
}

// The steps are fractions: 5 percentage points for expenses, a tenth of a point for inflation and
// one point for the tax rates. Ages get null, meaning no step of their own.
AssumptionValuePtr CDocAssumptions::AssumptionSpinStep(uint32_t id) {
    if (id == kExpensesFunded) return MakeCellValue(0.05);
    if (id == kInflation) return MakeCellValue(0.001);
    if (IsTaxRateId(id)) return MakeCellValue(0.01);
    return nullptr;
}

AssumptionValuePtr CDocAssumptions::AssumptionNewValue(uint32_t id) {
    if (!IsDocumentId(id)) return nullptr;
    return IsAgeId(id) ? MakeWholeValue(0) : MakeCellValue(0.0);
}

// The end of the search range that eases the plan: late retirement, early death, low expenses or
// low inflation. Tax rates are not searched and get null.
AssumptionValuePtr CDocAssumptions::AssumptionFavourableLimit(uint32_t id) {
    if (IsAgeId(id)) {
        const bool self = IsFirstPersonId(id);
        const PersonFacts person = Person(self);
        // The other person keeps the plan going after this one's death.
        const bool otherRetiresAlive = Person(!self).retiresAlive;
        if (id == kYourRetireAge || id == kSpouseRetireAge) {
            int16_t limit = std::max(person.retireAge, person.deathAge);
            // With nobody else to carry the plan on, retirement has to come at least a year before
            // death. For retirement at 65 and death at 85 the limit is 84, or 85 if the other
            // person retires alive. A retirement age already beyond the death age, say 90 against
            // 85, stands as the limit.
            if (limit == person.deathAge && !otherRetiresAlive) --limit;
            return MakeWholeValue(limit);
        }
        // Death may come down to the age today if the other person retires alive, otherwise to one
        // year after retirement. At 50 today, retiring at 65, that is 50 or 66.
        const int16_t age = otherRetiresAlive ? person.ageToday : static_cast<int16_t>(person.retireAge + 1);
        // The limit must not lie above the present life expectancy: with death at 60 and
        // retirement at 65, the 66 found above gives way to 60.
        return MakeWholeValue(std::min(age, person.deathAge));
    }
    if (id == kExpensesFunded || id == kInflation) return MakeCellValue(0.0);
    return nullptr;
}

AssumptionValuePtr CDocAssumptions::AssumptionUnfavourableLimit(uint32_t id) {
    if (id == kYourRetireAge || id == kSpouseRetireAge) {
        const PersonFacts person = Person(IsFirstPersonId(id));
        // Retiring at once is the worst case, unless the retirement age has already passed: at 50
        // with retirement at 65 the limit is 50, at 70 it is 65.
        return MakeWholeValue(std::min(person.ageToday, person.retireAge));
    }
    if (id == kYourDeathAge || id == kSpouseDeathAge) return MakeWholeValue(kHighestAge);
    if (id == kExpensesFunded) return MakeCellValue(2.0);
    if (id == kInflation) return MakeCellValue(0.2);
    return nullptr;
}

// Derives the next value to try from two earlier values, a and b, and the results the plan gave
// for them.
void CDocAssumptions::AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b,
                                          CCell resultA, CCell resultB, AssumptionValue* trial) {
    if (!IsDocumentId(id) || a == nullptr || b == nullptr || trial == nullptr) return;
    if (IsAgeId(id)) {
        // Life expectancies take the midpoint only.
        const bool midpointOnly = id == kYourDeathAge || id == kSpouseDeathAge;
        trial->SetWhole(IntegerSecantStep(a->GetWhole(), b->GetWhole(), resultA, resultB, midpointOnly));
    } else if (id == kExpensesFunded) {
        // In whole percents, on steps of 5 %, kept within 0 % to 200 %.
        const CCell share = SecantStep(a->GetCell() * 100.0, b->GetCell() * 100.0, resultA, resultB, 5) / 100.0;
        // A secant step can land beyond the two values it starts from, so the share is cut back to
        // the ends the limits use for this id: -0.1 becomes 0 and 2.3 becomes 2.
        trial->SetCell(share <= 0.0 ? CCell(0.0) : share >= 2.0 ? CCell(2.0) : share);
    } else {
        // Never searched: the first value stands.
        *trial = *a;
    }
}

void CDocAssumptions::AssumptionAddItems(CAssumptionList& list) {
    const bool spouse = HasSpouse();
    const CSDate today = TodaySDate();
    // An id without a current value is skipped. The others go in with this object as their source,
    // so later reads and changes of the item come back to the methods here.
    auto add = [&](uint32_t id) {
        AssumptionValuePtr value = AssumptionCurrentValue(id);
        if (value == nullptr) return;
        const DocAssumption& assumption = kAssumptions[id - 1];
        list.AddSorted(
            std::make_unique<CAssumptionItem>(id, assumption.sortKey, this, std::move(value), assumption.solvable));
    };
    ScopedCurrentPlan current(&m_plan);
    add(kYourRetireAge);
    if (spouse) add(kSpouseRetireAge);
    add(kYourDeathAge);
    if (spouse) add(kSpouseDeathAge);
    add(kExpensesFunded);
    add(kInflation);
    // The retirement dates compared below are named events rather than fixed dates, so the
    // comparison needs this plan's own event dates.
    const CStrDateA* events = m_plan.GetEventDateSource();
    // The rate before retirement is offered while that retirement is still ahead; the rate after
    // it is offered in either case.
    if (MonthBefore(today, CSDate::YouRetire(), events)) add(kYourTaxBefore);
    add(kYourTaxAfter);
    if (spouse) {
        if (MonthBefore(today, CSDate::SpouseRetire(), events)) add(kSpouseTaxBefore);
        add(kSpouseTaxAfter);
    }
}

std::string CDocAssumptions::AssumptionFormat(uint32_t id, const AssumptionValue* value) {
    if (!IsDocumentId(id) || value == nullptr) return {};
    if (IsAgeId(id)) return FormatLong(value->GetWhole());
    // Inflation moves in tenths of a percent and needs one decimal; the other fractions step by
    // whole percents.
    return FormatPercent(value->GetCell().Get(), id == kInflation ? 1 : 0);
}

std::string CDocAssumptions::AssumptionName(uint32_t id) {
    std::string name;
    if (IsDocumentId(id)) LoadResString(name, kAssumptions[id - 1].nameId);
    return name;
}

void CDocAssumptions::CollectAssumptions(CAssumptionList& list) {
    ScopedCurrentPlan current(&m_plan);
    // Emptying first lets the same list be collected again without duplicates.
    list.DeleteAll();
    AssumptionAddItems(list);
    for (GenList sources : {GenList::Portfolios, GenList::Expenses}) {
        const CEffGenA& generators = m_objects.GetGeneratorList(sources);
        // Each object adds its own items to the shared list, and empty places in the generator
        // list are passed over.
        for (int i = 0; i < generators.GetSize(); ++i)
            if (CEffGen* generator = generators.GetGenerator(i)) generator->AssumptionAddItems(list);
    }
}
