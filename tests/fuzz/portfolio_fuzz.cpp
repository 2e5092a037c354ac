// Portfolio records from arbitrary bytes: up to four objects of the asset
// class, allocation, planned-return, vendor-class and performance-record
// classes read one after the other through one plan archive over memory,
// inside a current document with the application's built-in classes and
// frontier sets installed, as a plan file's records are read. Each object
// that loads is put to work as the portfolios and the pages use it, then
// everything is saved again. Damaged data may raise the archive's errors;
// anything else is a fault.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "document/moxdoc.h"
#include "platform/base/clock.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/child_port.h"
#include "portfolio/class_value_array.h"
#include "portfolio/invest_perform.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "portfolio/vendor_asset_class.h"
#include "tests/fuzz/archive_round_trip.h"

namespace {

constexpr int kObjects = 4;

// The stored classes of the portfolio records. A class is found by its
// stored name only once its registration is linked in; naming each here
// links them.
const CRuntimeClass* const kPortfolioClasses[] = {
    RUNTIME_CLASS(CAssetClass),    RUNTIME_CLASS(CAssetClassA),      RUNTIME_CLASS(CClassValueA),
    RUNTIME_CLASS(CAssetAlloc),    RUNTIME_CLASS(CAssetAllocA),      RUNTIME_CLASS(CPlannedAlloc),
    RUNTIME_CLASS(CPlannedAllocA), RUNTIME_CLASS(CVendorAssetClass), RUNTIME_CLASS(CVendorAssetClassA),
    RUNTIME_CLASS(CInvestPerform), RUNTIME_CLASS(CInvestPerformA),   RUNTIME_CLASS(CPort),
    RUNTIME_CLASS(CPortA),         RUNTIME_CLASS(CInvPort),          RUNTIME_CLASS(CTaxablePort),
    RUNTIME_CLASS(CTaxDefPort),    RUNTIME_CLASS(CChildPort),
};

// Seven built-in classes with thirty years of history each, and two
// frontier sets over them.
class Tables : public CAppAssetTables {
public:
    Tables() {
        for (int k = 0; k <= 7; ++k) {
            auto assetClass =
                std::make_unique<CAssetClass>(static_cast<int16_t>(-k), "class", 0.01 * k, -0.2, 0.3, 0.0, 0.1, 0.0);
            assetClass->SetHistoryStartYear(1970 + k);
            assetClass->SetHistoryEndYear(1999 + k);
            for (int i = 0; i < assetClass->GetHistory().GetCount(); ++i)
                assetClass->GetHistory().SetAt(i, 0.01 * ((i * 7 + k) % 13) - 0.04);
            m_classes.Add(std::move(assetClass));
        }
        for (CAssetAllocA* set : {&m_unlimited, &m_limited}) {
            set->Add(std::make_unique<CAssetAlloc>(0.0, 0.0, 0.0, 0.0, 0.0, "Unknown"));
            set->GetAlloc(0)->GetMix().InsertValue({1.0, AssetClassRef(0)});
            for (int p = 1; p <= 3; ++p) {
                auto alloc = std::make_unique<CAssetAlloc>(0.02 * p, -0.1, 0.2, 0.0, 0.1, "portfolio");
                alloc->GetMix().InsertValue({0.5, AssetClassRef(static_cast<int16_t>(-p))});
                alloc->GetMix().InsertValue({0.5, AssetClassRef(static_cast<int16_t>(-p - 1))});
                set->Add(std::move(alloc));
            }
            set->SetBounds(0.02, 0.06);
        }
    }
    const CAssetClassA& GetBuiltInAssetClasses() const override { return m_classes; }
    const CAssetAllocA& GetFrontierSetUnlimitedForeign() override { return m_unlimited; }
    const CAssetAllocA& GetFrontierSetLimitedForeign() override { return m_limited; }

private:
    CAssetClassA m_classes;
    CAssetAllocA m_unlimited;
    CAssetAllocA m_limited;
};

void UseClass(const CAssetClass& assetClass) {
    assetClass.GetColor();
    assetClass.HistoricalReturn(CSDate(1990, 6), 5);
    assetClass.BestReturn(CSDate(1975, 12), 1);
    assetClass.WorstReturn(CSDate(1975, 12), 3);
}

void UseValues(const CClassValueA& values) {
    CClassValueA copy(values);
    CCell unclassified;
    copy.SharesExpectedReturn(unclassified);
    copy.ExpectedReturn(unclassified);
    copy.FindClassRaw(AssetClassRef(-3));
    copy.Add(values);
    copy.Subtract(values);
    copy.Assign(values);
    copy.Normalize();
    copy.InsertValue({1.0, AssetClassRef(-3)});
    copy.SortByClass();
}

void UseEntry(const CPlannedAlloc& entry) {
    for (bool foreign : {false, true}) {
        entry.FindFrontierAllocation(foreign);
        entry.MixHistoryStart(foreign, 5);
        entry.MixHistoryEnd(foreign);
        entry.MixHistoricalReturn(foreign, CSDate(1990, 12), 3);
        entry.MixBestReturn(foreign, CSDate(1980, 12), 1);
    }
}

// A projection of a few years over a loaded portfolio, with withdrawals and
// without; the portfolio then lets go of its effects again.
void UsePortfolio(CInvPort& port) {
    CPlanContext& plan = *CurrentPlan();
    port.GetCaption();
    port.GetShortCaption();
    port.SumHoldings(plan);
    port.CreateEffects(CSDate(2026, 1), CSDate(2040, 12));
    for (int year = 2026; year < 2031; ++year) {
        const CSDate d(year, 12);
        const bool commit = year % 2 == 0;
        if (auto* taxable = dynamic_cast<CTaxablePort*>(&port)) {
            taxable->AddAmount(100.0, 50.0);
            taxable->ProjectYear(d, 0.3, 1000.0, 5000.0, commit);
        } else if (auto* deferred = dynamic_cast<CTaxDefPort*>(&port)) {
            deferred->MinimumWithdrawal(852, 0.05, 0.3);
            deferred->ProjectYear(d, 0.3, 1000.0, 500.0, 4000.0, 1000.0, commit);
        } else if (auto* child = dynamic_cast<CChildPort*>(&port)) {
            child->ProjectYear(d, 0.3, 0.0, 1000.0, 3000.0, 0.0, commit);
        }
        port.GetPlannedReturnAt(d);
    }
    port.ReleaseEffects(plan);
    port.ValueAt(CSDate(2028, 12));
    port.ResetProjection();
}

// What the portfolios and the pages ask of a loaded record.
void PutToWork(CObject* object) {
    if (auto* assetClass = dynamic_cast<CAssetClass*>(object)) {
        UseClass(*assetClass);
    } else if (auto* classes = dynamic_cast<CAssetClassA*>(object)) {
        classes->FindById(-2);
        for (int i = 0; i < classes->GetSize(); ++i)
            if (const CAssetClass* element = classes->GetClass(i)) UseClass(*element);
    } else if (auto* values = dynamic_cast<CClassValueA*>(object)) {
        UseValues(*values);
    } else if (auto* alloc = dynamic_cast<CAssetAlloc*>(object)) {
        UseValues(alloc->GetMix());
    } else if (auto* set = dynamic_cast<CAssetAllocA*>(object)) {
        set->FindNearestByReturn(0.05);
        for (int i = 0; i < set->GetSize(); ++i)
            if (const CAssetAlloc* element = set->GetAlloc(i)) UseValues(element->GetMix());
    } else if (auto* entry = dynamic_cast<CPlannedAlloc*>(object)) {
        UseEntry(*entry);
    } else if (auto* entries = dynamic_cast<CPlannedAllocA*>(object)) {
        entries->IndexAtDate(CSDate(2030, 1), nullptr);
        for (int i = 0; i < entries->GetSize(); ++i)
            if (const CPlannedAlloc* element = entries->GetEntry(i)) UseEntry(*element);
    } else if (auto* port = dynamic_cast<CInvPort*>(object)) {
        UsePortfolio(*port);
    } else if (auto* ports = dynamic_cast<CPortA*>(object)) {
        for (int i = 0; i < ports->GetSize(); ++i)
            if (auto* element = dynamic_cast<CInvPort*>(ports->GetPort(i))) UsePortfolio(*element);
    } else if (auto* vendors = dynamic_cast<CVendorAssetClassA*>(object)) {
        vendors->FindByName("Bond Fund");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static_cast<void>(kPortfolioClasses);
    static Tables tables;
    ScopedFixedTime clock(LocalTime{2026, 1, 15});
    ScopedAppAssetTables installed(&tables);
    CMoxDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.GetEventDates().At(0).SetDate(CSDate(2031, 6));
    doc.GetSettings().SetForeignContentOption(true);

    RoundTripObjects(data, size, kObjects, PutToWork);
    return 0;
}
