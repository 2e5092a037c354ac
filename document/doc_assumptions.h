#pragma once
// CDocAssumptions: the plan document's own what-if assumptions, one part of
// CMoxDoc, the collection of every assumption of the plan, and the plan as
// the what-if search works on it (CWhatIfPlan, doc_what_if.cpp).
//
// Ids 1 and 2 are the retirement ages, 3 and 4 the life expectancies, 5 the
// share of living expenses funded after retirement, 6 inflation, 7-10 the
// average tax rates before and in retirement of the first person and the
// spouse. Ids 1-4 read and write the people through CAssumptionPeople
// (assumption_people.h): the document's own (its CInfo) unless a test hands
// it others; without any (null) those ids are not offered, and the plan has
// no spouse. The items it offers name this part as their source.

#include <cstdint>
#include <string>
#include <vector>

#include "core/assumption_source.h"
#include "core/what_if_plan.h"
#include "document/assumption_people.h"

class CAssumptionList;
class CDocNamedRates;
class CDocProjection;
class CDocTaxSettings;
class CInfo;
class CPlanContext;
class CPlanSettings;
struct CDocObjectLists;

class CDocAssumptions : public CAssumptionSource, public CWhatIfPlan {
public:
    // A part of plan's document, given the parts it reads and changes: the
    // people (info), the objects whose assumptions it collects, the settings,
    // tax settings and named rates ids 5-10 stand for, and the projection the
    // search recalculates.
    CDocAssumptions(CPlanContext& plan, CInfo& info, CDocObjectLists& objects, CPlanSettings& settings,
                    CDocTaxSettings& taxSettings, CDocNamedRates& namedRates, CDocProjection& projection)
        : m_plan(plan), m_objects(objects), m_settings(settings), m_taxSettings(taxSettings), m_namedRates(namedRates),
          m_projection(projection), m_infoPeople(plan, info) {}
    CDocAssumptions(const CDocAssumptions&) = delete;
    CDocAssumptions& operator=(const CDocAssumptions&) = delete;

    // The list is emptied, then filled with the items of the document's own
    // ids (1-10), of every portfolio and of every object of the expense list,
    // in that order.
    void CollectAssumptions(CAssumptionList& list);
    // Where ids 1-4 read and write the people; null offers none of them.
    void SetPeople(CAssumptionPeople* people) { m_people = people; }
    const CAssumptionPeople* GetPeople() const { return m_people; }
    // Whether the plan includes a spouse, as the people say; without any,
    // none.
    bool HasSpouse() const { return m_people != nullptr && m_people->HasSpouse(); }

    bool AssumptionOwns(uint32_t id) const override;
    AssumptionValuePtr AssumptionCurrentValue(uint32_t id) override;
    void AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) override;
    void AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) override;
    int16_t AssumptionValueKind(uint32_t id) override;
    void AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) override;
    AssumptionValuePtr AssumptionSpinStep(uint32_t id) override;
    AssumptionValuePtr AssumptionNewValue(uint32_t id) override;
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t id) override;
    AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t id) override;
    void AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                             CCell resultB, AssumptionValue* trial) override;
    void AssumptionAddItems(CAssumptionList& list) override;
    std::string AssumptionFormat(uint32_t id, const AssumptionValue* value) override;
    std::string AssumptionName(uint32_t id) override;

    // The plan the what-if search works on: RecalcPlan is the document's
    // Recalc without a sender and without the insurance needs; the
    // retirement goal's measures are 0 in a plan without the goal.
    void RecalcPlan(bool updateViews) override;
    PlanStatus GetPlanStatus() const override;
    CSDate GetStatusDate() const override;
    bool IsRetirementAhead() const override;
    bool NobodyRetiredToday() const override;
    CCell GetResourceTotal() const override;
    CCell GetShortfallTotal() const override;
    CCell GetTaxRateAt(bool firstPerson, CSDate date) override;
    CCell GetTaxablePlannedReturnAt(bool firstPerson, CSDate date) override;
    std::vector<CAssumptionSource*> GetPortfolioSources() override;

private:
    // The document's people (CInfo) as the assumptions read them.
    class InfoPeople : public CAssumptionPeople {
    public:
        InfoPeople(CPlanContext& plan, CInfo& info) : m_plan(plan), m_info(info) {}
        bool HasSpouse() const override;
        CSDate GetBirthDate(bool firstPerson) const override;
        int16_t GetRetireAge(bool firstPerson) const override;
        int16_t GetDeathAge(bool firstPerson) const override;
        void SetRetireAge(bool firstPerson, int16_t age) override;
        void SetDeathAge(bool firstPerson, int16_t age) override;

    private:
        CPlanContext& m_plan;
        CInfo& m_info;
    };

    // Facts about one person the limits read.
    struct PersonFacts;
    PersonFacts Person(bool firstPerson) const;

    CPlanContext& m_plan;
    CDocObjectLists& m_objects;
    CPlanSettings& m_settings;
    CDocTaxSettings& m_taxSettings;
    CDocNamedRates& m_namedRates;
    CDocProjection& m_projection;
    InfoPeople m_infoPeople;
    CAssumptionPeople* m_people = &m_infoPeople;
};
