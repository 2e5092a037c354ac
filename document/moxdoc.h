#pragma once
// CMoxDoc: the plan document, one per open plan. It composes its parts,
// each with its own header and each given only what it reads (the plan as
// core sees it, CPlanContext, and the sibling parts), and holds what they
// share:
//
// - the object lists (doc_object_lists.h): the plan objects, the pointer
//   members naming some of them, the insurance-needs records;
// - the projection (doc_projection.h): the effect lists, the computed series
//   with their calculations, the recalculation, the status and the views;
//   the plan as the benefit series read it (CBenefitPlanContext);
// - the plan file (plan_file.h): header, path, title, load and save;
// - the assumptions (doc_assumptions.h): its own what-if assumptions, the
//   source their items name, and the plan the what-if search works on
//   (CWhatIfPlan);
// - the plan settings (plan_settings.h): the plan-wide settings, and the
//   plan the insurance-needs analysis changes (CInsurancePlan);
// - the tax settings (doc_tax_settings.h): the people's tax records, and
//   the plan the tax code reads (CTaxPlanContext);
// - the portfolios (doc_portfolios.h): the plan the portfolios read
//   (CPortfolioPlanContext);
// - the change word (doc_change_word.h): dirty bits, modified flag and the
//   RapidoPlan flags;
// - the named rates (doc_named_rates.h).
//
// Itself it holds the plan-event broadcast, the people, the event dates and
// the lifecycle (doc_lifecycle.h), and it is the plan every effect
// and date reaches (CPlanContext) and the plan objects' document
// (CPlanDocument). It hands out itself and its parts once, as PlanFacets, so
// no work on the plan finds them by a cast. Callers name the part they need;
// the forwards left are the interfaces it implements and those the windows
// still call.
//
// Every operation that works on the plan's objects (a broadcast, a rebuild,
// a recalculation, a load and a save) runs with this document current for
// its whole length and then restores the plan that was current before
// (ScopedCurrentPlan). Windows are given the document they work on; none
// looks up a current one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/current_plan.h"
#include "core/detail.h"
#include "core/doc_dirty.h"
#include "core/eff_gen.h"
#include "core/flag_set.h"
#include "core/month_date.h"
#include "core/plan_event.h"
#include "core/str_date.h"
#include "document/desk_top_list.h"
#include "document/doc_assumptions.h"
#include "document/doc_change_word.h"
#include "document/doc_named_rates.h"
#include "document/doc_object_lists.h"
#include "document/doc_portfolios.h"
#include "document/doc_projection.h"
#include "document/doc_tax_settings.h"
#include "document/online_access.h"
#include "document/plan_file.h"
#include "document/plan_settings.h"
#include "plan/fpi_info.h"
#include "plan/info.h"
#include "plan/plan_document.h"
#include "platform/base/runtime_class.h"
#include "portfolio/asset_class.h"
#include "portfolio/invest_perform.h"
#include "portfolio/plan_asset_classes.h"

class CArchive;
class CAssumptionList;
class CDocLifecycleHooks;
class CDocUserInterface;
class CFile;
class CPlanSummarySink;
class CPlanSummarySource;
class CPlanView;
class CRetire;
class CTaxablePort;
class CTaxDefPort;
class CTaxImportTarget;
struct ImportedInvestment;

class CMoxDoc : public CObject, public CPlanContext, public CPlanDocument, public CPlanContents {
    DECLARE_SERIAL(CMoxDoc)
public:
    static constexpr uint16_t kSchema = 1;
    static constexpr int kEventDateCount = CSDate::kEventCount;

    // Members at their initial values, effect lists empty, series stale.
    // Every document made without a table (new, open, and by class name as
    // loading does) computes its series with PlanSeriesCalculations (the tax
    // code's and the plan totals, plan_totals.h); a test may give its own
    // table. Constructing a document leaves no plan current.
    CMoxDoc();
    explicit CMoxDoc(const DocSeriesCalculations& calculations);
    // Empties the effect lists and the object lists; a current document
    // stops being current. A document is never destroyed while a scope of
    // its own is open.
    ~CMoxDoc() override;
    CMoxDoc(const CMoxDoc&) = delete;
    CMoxDoc& operator=(const CMoxDoc&) = delete;

    // The change word, the modified flag and the RapidoPlan flags
    // (doc_change_word.h).
    CDocChangeWord& GetChanges() { return m_changes; }
    const CDocChangeWord& GetChanges() const { return m_changes; }
    void SetDirty(DocDirtyFlags bits) override { m_changes.SetDirty(bits); }
    bool IsRapidoPlan() const override { return m_changes.IsRapidoPlan(); }
    bool GetAutoRecalc() const { return m_autoRecalc != 0; }
    void SetAutoRecalc(bool on) { m_autoRecalc = on ? 1 : 0; }

    // The document block's layout as written (doc_contents_storage.cpp).
    static constexpr uint8_t kContentsVersion = 6;
    // The document block's fields (its frame is the caller's): storing
    // always writes the current layout; loading reads a block of the given
    // version (1-6, anything else is a damaged file), converts an older plan
    // and checks that every pointer member is an element of its list and
    // that no object read is left without an owner. A load that fails
    // leaves the document emptied.
    void SerializeContents(CArchive& ar, uint8_t version) override;
    // Empties the plan (doc_contents.cpp): the effect lists, every object
    // list, the plan-file information record; the pointer members become
    // null. The embedded records (people, tax and RRSP limit records, named
    // rates, event dates) stay; the series stay usable.
    void DeleteContents() override;
    // What every new and every opened plan starts from: the 17 event dates
    // unset but Start of Plan (today), the people's dates derived, the
    // effect lists empty, the series titled and given their calculations.
    void InitPlanDefaults();
    // A new plan's objects (doc_defaults.cpp), after its defaults: the lists
    // emptied, the settings and inflation, the constants loaded, the
    // retirement goal, the two rough living expenses in use, out of use two
    // salaries, three accounts with a holding and a contribution each and
    // two pensions, the two CPP benefits, a spouse, both insurance-needs
    // records, a frame placement and a book, and imports due every 3 months
    // from today.
    void CreateDefaultObjects();
    // The desk tops a new plan has, for whichever the plan lacks (an older
    // file may hold none): the frame placement first, at the notebook's
    // size, and a book with the default options and the printed plan's
    // default sections for the plan's mode.
    void AddMissingDeskTops();
    // The projection (doc_projection.h): effect lists, computed series, the
    // recalculation, the plan status and the windows showing the plan.
    CDocProjection& GetProjection() { return m_projection; }
    void Recalc(const CPlanView* sender, bool includeInsurance, bool updateViews) {
        m_projection.Recalc(sender, includeInsurance, updateViews);
    }
    // The reference to the person's retirement date: 0 the first person's,
    // 1 the spouse's when there is one; 0x7FFF (invalid) otherwise.
    CSDate GetRetirementDateRef(int person) const;

    // A new plan from a tax program's export file: the people, salaries,
    // tax records, pensions and dependants it gives, set through plan, which
    // answers over the plan's objects (tax_import.h). False when the file is
    // missing or unreadable.
    bool ImportTaxData(const std::string& path, CTaxImportTarget& plan);
    // After a successful save of the plan to path: its summary, with what
    // the plan's objects answer through source, to the profile library's
    // sink (plan_summary.h). Whatever the sink does, the save stands.
    void ExportPlanSummary(const std::string& path, const CPlanSummarySource& source, CPlanSummarySink& sink) const;

    // Every generator of every list hears the event, lists in the order of
    // GenList; a moved event date then requests a recalculation.
    void BroadcastEvent(int event, PlanEventData data) override;

    // The object lists (doc_object_lists.h).
    CDocObjectLists& GetObjectLists() { return m_objects; }
    const CDocObjectLists& GetObjectLists() const { return m_objects; }
    CAssetA& GetAssetList() override { return m_objects.assets; }
    CLoanA& GetLoanList() override { return m_objects.loans; }
    CIncomeA& GetIncomeList() { return m_objects.incomes; }
    CExpenseA& GetExpenseArray() override { return m_objects.expenses; }
    CHomeA& GetHomeList() override { return m_objects.homes; }
    CAccountA& GetAccountList() override { return m_objects.accounts; }
    CInvestmentA& GetInvestmentList() override { return m_objects.investments; }
    CDependentA& GetDependents() override { return m_objects.dependants; }
    // Expenses, accounts and portfolios: the lists a dependant's objects lie in.
    std::vector<CEffGenA*> GetDependantObjectLists() override { return m_objects.GetDependantObjectLists(); }

    // Each person's CPP retirement benefit, an element of the income list:
    // made with the document, null only while the document is emptied.
    CCppBenefits* GetCppBenefitsSelf() const { return m_objects.cppSelf; }
    CCppBenefits* GetCppBenefitsSpouse() const { return m_objects.cppSpouse; }
    // The rough living estimates before and after retirement, elements of
    // the expense list; null when the plan has none.
    CExpense* GetLivingExpensesAfter() const { return m_objects.livingAfter; }
    // Both rough estimates are in use (doc_queries.cpp).
    bool RoughEstimatesInUse() const;
    // Living expenses planned roughly (the two rough estimates in use, every
    // other living expense out of use) or item by item (the reverse).
    void SelectLivingExpenseMode(bool rough);
    // The saved window and notebook state: the first frame placement and
    // the notebook's book; null when the plan has none.
    CDeskTopA& GetDeskTops() { return m_deskTops; }
    CDeskTopBook* GetDeskTopBook() const { return m_deskTops.GetBook(); }
    // The online-access records and the plan-file information record (null
    // when the file had none), carried from load to save.
    COnlineAccessA& GetOnlineAccessList() { return m_onlineAccess; }
    const CFPIInfo* GetFpiInfo() const { return m_fpiInfo.get(); }
    // The plan-wide settings (plan_settings.h); each setter compares first.
    CPlanSettings& GetSettings() { return m_settings; }

    // The people of the plan.
    CInfo& GetInfo() override { return m_info; }
    const CInfo& GetInfo() const { return m_info; }
    bool IsEveryoneRetired() const override;

    // Effect lists.
    CEffectA& GetEffectList(EffectList list) override { return m_projection.GetEffectList(list); }

    // Sums over the effect lists for the reports (doc_queries.cpp); flags
    // are the selection sum's (kSumRounded, kSumTodaysDollars,
    // kSumWholeYear). Net worth at a month: the asset balances less the
    // loans.
    CCell NetWorthAt(CSDate date, int flags);
    // The same at the month within its year, as the tables at a retirement
    // show it (EffectSelector::SumThroughYear).
    CCell NetWorthThroughYear(CSDate date, int flags);
    // What the estate holds when the plan ends: the asset balances and the
    // loans in the last projected month (event date 13), the insurance
    // benefits paid at End of Plan, and the tax on what the assets leave
    // after the loans at the top marginal rate of the first person's
    // province (none when the loans exceed the assets).
    struct EstateSummary {
        CCell estate;
        CCell assets;
        CCell insuranceBenefits;
        CCell estateTax;
        CCell loans;
    };
    EstateSummary EstateAtPlanEnd(int flags);

    // Computed series.
    CSumEff& GetSeries(DocSeries series) override { return m_projection.GetSeries(series); }

    // Event dates: 17 entries, the first six named; every date unset.
    void InitEventDates();
    CStrDateA& GetEventDates() { return m_eventDates; }
    const CStrDateA& GetEventDates() const { return m_eventDates; }
    // Stores event date k (1-17) resolved; on a change broadcasts event 1
    // with the old month, which requests a recalculation. False when nothing
    // changed or k is out of range.
    bool SetEventDate(int k, CSDate date) override;

    // The named rates (doc_named_rates.h): entry 0 is inflation.
    CDocNamedRates& GetNamedRates() { return m_namedRates; }
    const CDocNamedRates& GetNamedRates() const { return m_namedRates; }

    // Tax settings (doc_tax_settings.h): each person's average income-tax
    // rate before and in retirement and starting RRSP deduction limit.
    CDocTaxSettings& GetTaxSettings() { return m_taxSettings; }
    CTaxInfo& GetTaxInfo(bool firstPerson, TaxPeriod period) { return m_taxSettings.GetTaxInfo(firstPerson, period); }
    CCell GetTaxRateSelfAt(CSDate date) override { return m_taxSettings.GetTaxRateAt(true, date); }
    CCell GetTaxRateSpouseAt(CSDate date) override { return m_taxSettings.GetTaxRateAt(false, date); }
    CCell GetTopMarginalRateSelf() override { return m_taxSettings.GetTopMarginalRateSelf(); }

    // Whether the plan includes a spouse, as the people say (the document's
    // own, unless the assumptions part was given others); without them none.
    bool HasSpouse() const { return m_assumptions.HasSpouse(); }

    // What the insurance-needs analysis changes (plan_settings.h), as the
    // projection and the plan objects read it.
    const CFlagSet& GetExcludedKinds() const override { return m_settings.GetExcludedKinds(); }
    CSDate GetLivingExpenseStopDate() const override { return m_settings.GetLivingExpenseStopDate(); }
    bool GetSellInvestmentsForShortfalls() const override { return m_settings.GetSellInvestmentsForShortfalls(); }
    // The plan status, held by the projection.
    PlanStatus GetPlanStatus() const override { return m_projection.GetPlanStatus(); }
    void SetPlanStatus(PlanStatus status) override { m_projection.SetPlanStatus(status); }
    void SetStatusDate(CSDate date) override { m_projection.SetStatusDate(date); }
    void SetStatusAmount(CCell amount) override { m_projection.SetStatusAmount(amount); }
    CCell GetRetirementExpenseFactor() const override { return m_settings.GetRetirementExpenseFactor(); }
    CCell GetSurvivorExpenseFactor() const override { return m_settings.GetSurvivorExpenseFactor(); }

    // What expenses and loans ask of the plan: the rough living estimate
    // before retirement (a pointer member) and the retirement goal, the
    // first of the goals, whose portfolios answer through the portfolio
    // interface.
    CExpense* GetLivingExpenses() const override { return m_objects.livingBefore; }
    CEffGen* GetRetirementGoal() override {
        return m_objects.goals.GetSize() > 0 ? m_objects.goals.GetGenerator(0) : nullptr;
    }
    // A new plan's retirement goal ("Retirement", with its five portfolios),
    // appended to the goals.
    void CreateRetirementGoal();
    CEffGen* GetTaxDefPort(bool spouse) override;
    // The retirement goal's portfolios by their classes (doc_queries.cpp);
    // null without the goal.
    CTaxDefPort* GetSelfTaxDefPort() const;
    CTaxDefPort* GetSpouseTaxDefPort() const;
    CTaxablePort* GetSelfTaxablePort() const;
    CTaxablePort* GetSpouseTaxablePort() const;
    CTaxablePort* GetJointTaxablePort() const;
    CEffGen* GetTaxablePort(TaxablePort port) override;
    CCell GetTaxablePortValue(TaxablePort port) override;
    CCell GetTaxablePortReturnAt(bool spouse, CSDate date) override;
    std::string GetAssetClassName(AssetClassRef assetClass) override;
    // A taxable portfolio returning the rate before and from the month
    // (doc_portfolios.cpp).
    std::unique_ptr<CEffGen> NewTaxablePortfolio(const std::string& name, CCell rate, CSDate from) override;
    std::unique_ptr<CEffGen> NewTaxDefPortfolio(const std::string& name, CCell rate, CSDate from) override;
    // A CChildPort, for an RESP contribution whose beneficiary has none.
    std::unique_ptr<CEffGen> NewChildPortfolio(CCell rate, const std::string& childName) override;
    // The contribution class of the plan type, made with the document
    // current (doc_contributions.cpp).
    std::unique_ptr<CFinObj> NewRegisteredContribution(int16_t planType, const CFlagSet& owner, CSDate start,
                                                       CSDate end, CEffGen* portfolio) override;

    // What the value types read of this plan: an asset-class reference
    // resolves through the application's built-in classes and the plan's own.
    const CStrDateA* GetEventDateSource() const override { return &m_eventDates; }
    const CNamedRateSource* GetNamedRateSource() const override { return &m_namedRates; }
    const CAssetClassSource* GetAssetClassSource() const override { return &m_assetClassSource; }
    const PlanFacets& GetFacets() const override { return m_facets; }
    CRecalcContext& GetRecalcContext() override { return m_projection.GetRecalcContext(); }

    // The plan's own asset classes (ids 1 and up) and its investment
    // performance records, which it carries unchanged.
    CAssetClassA& GetAssetClasses() { return m_assetClasses; }
    CInvestPerformA& GetInvestPerforms() { return m_investPerforms; }
    // The lowest and highest expected return of the application's
    // efficient-frontier set the option chooses, and the name of the set's
    // portfolio whose return lies nearest the rate (doc_queries.cpp); 0 and
    // an empty name without the application's tables.
    CCell GetFrontierLowerBound() const;
    CCell GetFrontierUpperBound() const;
    std::string LookupByForeignContentOption(CCell rate) const;
    // What the portfolios read of this plan (doc_portfolios.h).
    CDocPortfolios& GetPortfolios() { return m_portfolios; }
    CEffGenA& GetPortfolioList() override { return m_objects.portfolios; }

    // The what-if assumptions (doc_assumptions.h): the document's own, ids
    // 1-10, the collection of every assumption of the plan, and the plan as
    // the what-if search works on it.
    CDocAssumptions& GetAssumptions() { return m_assumptions; }

    // The plan file (plan_file.h): its header, path and title, the user
    // interface the document reports through, and the load and save.
    CPlanFile& GetPlanFile() { return m_file; }
    void Serialize(CArchive& ar) override { m_file.Serialize(ar); }

    // The document's lifecycle (doc_lifecycle.cpp); what it needs of the
    // application and of the windows comes through the hooks.
    void SetLifecycleHooks(CDocLifecycleHooks* hooks) { m_hooks = hooks; }
    CDocLifecycleHooks& GetLifecycleHooks() const;
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // Before the plan closes: true when closing may go on.
    bool SaveModified();
    // The Save command on this plan: to its file, or where the user chooses
    // for a plan without one.
    bool DoFileSave();
    // The values of the plan investments whose import key an imported item
    // has (the first such investment for each item); the keys of the others
    // are listed to the user in text 7012. True when any value was updated,
    // which marks the plan changed and imported today.
    bool MergeImportedInvestments(const std::string& dataFilePath, const std::vector<ImportedInvestment>& imported);

private:
    // The document's block of one version (doc_contents_storage.cpp).
    void StoreContents(CArchive& ar);
    void LoadContents(CArchive& ar, uint8_t version);
    // The RRSP limit records and the lists, in both directions: the part
    // of the block both directions share, fields a version lacks left out.
    void SerializeLists(CArchive& ar, uint8_t version);
    // A version-1 plan kept its pensions among the incomes and is read as
    // a Full Plan.
    void ConvertVersion1Plan();
    // Loading: no object read may be left without an owner.
    void CheckEveryObjectOwned(CArchive& ar, const std::vector<CObject*>& dropped);

    const PlanFacets m_facets{this, &m_taxSettings, &m_projection, &m_portfolios, &m_settings, &m_assumptions};
    CDocChangeWord m_changes;
    CDocNamedRates m_namedRates{*this};
    CDocTaxSettings m_taxSettings{m_objects, m_eventDates, m_assumptions};
    CInfo m_info;
    CDocObjectLists m_objects;
    CPlanSettings m_settings{*this, m_changes, m_objects, m_info, m_assumptions};
    CStrDateA m_eventDates;
    // Declared after the object lists: the effects go before the objects
    // that made them.
    CDocProjection m_projection;
    uint32_t m_autoRecalc = 1;
    CAssetClassA m_assetClasses;
    CPlanAssetClasses m_assetClassSource{m_assetClasses};
    CInvestPerformA m_investPerforms;
    CDeskTopA m_deskTops;
    COnlineAccessA m_onlineAccess;
    std::unique_ptr<CFPIInfo> m_fpiInfo;
    CDocAssumptions m_assumptions{*this, m_info, m_objects, m_settings, m_taxSettings, m_namedRates, m_projection};
    CDocPortfolios m_portfolios{*this, m_settings, m_assumptions, m_info, m_objects, m_deskTops};
    CPlanFile m_file{*this, *this, m_changes};
    CDocLifecycleHooks* m_hooks = nullptr;
};
