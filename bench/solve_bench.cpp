// Solve It: the real search on the sample couple, and the same search over a
// fake plan whose recalculation is a small yearly projection.
//
// The real search's time is its recalculations (a few to a dozen, each a
// full recalculation of the couple); what the search itself adds around its
// trials (the values copied, the secant steps, the record of the trials) is
// well under a thousandth of it and lost in the noise of the recalculations.
// The fake plan's recalculation costs next to nothing, so only its figures
// show that share: a search that grows costly on its own shows there first.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/sample_plan.h"
#include "core/assumption_item.h"
#include "core/assumption_steps.h"
#include "tests/core/fake_what_if_plan.h"

namespace {

constexpr uint32_t kRetireAgeId = 1;
constexpr uint32_t kReturnId = 103;

class ProjectionSource : public CAssumptionSource {
public:
    AssumptionValuePtr AssumptionCurrentValue(uint32_t id) override {
        return id == kRetireAgeId ? MakeWholeValue(retireAge) : MakeCellValue(rate);
    }
    void AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) override {
        if (value == nullptr) return;
        if (id == kRetireAgeId)
            retireAge = value->GetWhole();
        else
            rate = value->GetCell().Get();
        if (record != nullptr) *record = *value;
    }
    AssumptionValuePtr AssumptionNewValue(uint32_t id) override {
        return id == kRetireAgeId ? MakeWholeValue(0) : MakeCellValue(0.0);
    }
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t id) override {
        return id == kRetireAgeId ? MakeWholeValue(90) : MakeCellValue(0.12);
    }
    AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t id) override {
        return id == kRetireAgeId ? MakeWholeValue(45) : MakeCellValue(0.0);
    }
    void AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell ra, CCell rb,
                             AssumptionValue* trial) override {
        if (id == kRetireAgeId)
            trial->SetWhole(IntegerSecantStep(a->GetWhole(), b->GetWhole(), ra, rb, false));
        else
            trial->SetCell(SecantStep(a->GetCell() * 1000.0, b->GetCell() * 1000.0, ra, rb, 5) / 1000.0);
    }
    void AssumptionCopy(uint32_t, const AssumptionValue* from, AssumptionValue* to) override { *to = *from; }
    bool AssumptionEqual(uint32_t, const AssumptionValue* a, const AssumptionValue* b) override { return *a == *b; }

    int16_t retireAge = 55;
    double rate = 0.02;
};

// The fake plan: savings grow at a planned return, the person saves until
// the retirement age and spends afterwards.
class ProjectionPlan : public FakeWhatIfPlan {
public:
    explicit ProjectionPlan(ProjectionSource& source) : source(source) { portfolios = {&source}; }

    ProjectionSource& source;
    std::vector<double> years = std::vector<double>(45);

protected:
    // Forty-five years from age 45 to 90.
    void Recalculate() override {
        double balance = 100000.0;
        double deficit = 0.0;
        for (int age = 45; age < 90; ++age) {
            balance *= 1.0 + source.rate;
            balance += age < source.retireAge ? 15000.0 : -60000.0;
            if (balance < 0.0) {
                deficit += balance;
                balance = 0.0;
            }
            years[static_cast<size_t>(age - 45)] = balance;
        }
        status = deficit < 0.0 ? 4 : 0;
        surplus = balance;
        shortfall = deficit;
    }
};

// Solve It for one assumption of the couple (5: the share of living expenses
// funded after retirement; 1: the first person's retirement age), the plan
// put back after each search; `recalcs` is the recalculations of a search.
void BM_SolveSampleCouple(benchmark::State& state) {
    SampleBenchPlan plan(kSampleCouple);
    if (!plan.Ready(state)) return;
    CountingDoc& doc = plan.doc;
    const auto id = static_cast<uint32_t>(state.range(0));
    doc.GetFacets().whatIf->RecalcPlan(false);
    doc.recalcs = 0;
    int searches = 0;
    SolveState solved = SolveState{};
    for (auto _ : state) {
        CDocAssumptions& assumptions = doc.GetAssumptions();
        CAssumptionItem item(id, 1, &assumptions, assumptions.AssumptionCurrentValue(id), true);
        solved = item.SolveForAssumption(true);
        ++searches;
    }
    state.counters["recalcs"] = searches > 0 ? static_cast<double>(doc.recalcs) / searches : 0.0;
    state.counters["state"] = static_cast<double>(solved);
}
BENCHMARK(BM_SolveSampleCouple)->Arg(5)->Arg(1)->Unit(benchmark::kMicrosecond);

void SolveFake(benchmark::State& state, uint32_t id) {
    ProjectionSource source;
    ProjectionPlan plan(source);
    ScopedCurrentPlan current(&plan);
    for (auto _ : state) {
        CAssumptionItem item(id, 1, &source, source.AssumptionCurrentValue(id), true);
        if (item.SolveForAssumption(true) != SolveState::Solved) {
            state.SkipWithError("the search found no working value");
            break;
        }
    }
}

void BM_SolveFakeRetirementAge(benchmark::State& state) { SolveFake(state, kRetireAgeId); }
void BM_SolveFakePlannedReturn(benchmark::State& state) { SolveFake(state, kReturnId); }

BENCHMARK(BM_SolveFakeRetirementAge);
BENCHMARK(BM_SolveFakePlannedReturn);

}  // namespace
