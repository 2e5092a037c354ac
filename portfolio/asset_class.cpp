#include "portfolio/asset_class.h"

#include <cmath>
#include <optional>

#include "core/archive_block.h"
#include "core/eff_gen.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CAssetClass, CModelObj, CAssetClass::kSchema)
IMPLEMENT_SERIAL(CAssetClassA, CGenPtrA, CAssetClassA::kSchema)

namespace {

constexpr uint32_t kBuiltInColors[] = {
    MakeColorRef(0, 0, 255),   MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0), MakeColorRef(255, 0, 255),
    MakeColorRef(255, 255, 0), MakeColorRef(0, 0, 128), MakeColorRef(0, 128, 0),
};
constexpr uint32_t kPlanColors[] = {
    MakeColorRef(0, 255, 255), MakeColorRef(255, 0, 128),   MakeColorRef(128, 128, 0),
    MakeColorRef(128, 0, 128), MakeColorRef(255, 255, 128), MakeColorRef(0, 0, 0),
};
constexpr uint32_t kUnclassifiedColor = MakeColorRef(255, 255, 255);

// Entry k (1 and up) of a colour table; a k beyond the table starts it over.
template <size_t N>
uint32_t ColorAt(const uint32_t (&table)[N], int k) {
    return table[static_cast<size_t>(k - 1) % N];
}

}  // namespace

CAssetClass::CAssetClass(int16_t id, const std::string& name, CCell expectedReturn, CCell min1YearReturn,
                         CCell max5YearReturn, CCell likelyLow, CCell likelyHigh, CCell sixthStatistic)
    : m_id(id), m_name(name), m_expectedReturn(expectedReturn), m_sixthStatistic(sixthStatistic),
      m_min1YearReturn(min1YearReturn), m_max5YearReturn(max5YearReturn), m_likelyLow(likelyLow),
      m_likelyHigh(likelyHigh) {}

void CAssetClass::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CAssetClass));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_id << m_name << m_expectedReturn << m_sixthStatistic;
        m_history.Serialize(ar);
        ar << m_historyAverage << m_min1YearReturn << m_max5YearReturn << m_likelyLow << m_likelyHigh;
        return;
    }
    ar >> m_id >> m_name >> m_expectedReturn >> m_sixthStatistic;
    m_history.Serialize(ar);
    ar >> m_historyAverage;
    if (block.GetVersion() >= 2) {
        ar >> m_min1YearReturn >> m_max5YearReturn >> m_likelyLow >> m_likelyHigh;
    } else {
        m_min1YearReturn = m_max5YearReturn = m_likelyLow = m_likelyHigh = 0.0;
    }
}

uint32_t CAssetClass::GetColor() const {
    if (m_id == 0) return kUnclassifiedColor;
    return m_id < 0 ? ColorAt(kBuiltInColors, -m_id) : ColorAt(kPlanColors, m_id);
}

CCell CAssetClass::HistoricalReturn(CSDate date, int years) const {
    // A history read from a plan file has its returns but not its years.
    if (m_history.IsEmpty() || m_history.GetStart().IsUnsetOrInvalid()) return 0.0;
    const int first = m_history.GetStart().GetYear();
    const int last = m_history.GetEnd().GetYear();
    const int year = date.GetYear();
    if (year < first || year > last) return 0.0;
    if (years < 2) return m_history.GetAtOrZero(year - first);
    const int start = year - years + 1;
    if (start < first) return 0.0;
    double growth = 1.0;
    for (int y = start; y <= year; ++y) growth *= 1.0 + m_history.GetAtOrZero(y - first).Get();
    return std::pow(growth, 1.0 / years) - 1.0;
}

CCell CAssetClass::BestOrWorstReturn(bool best, CSDate firstEndDate, int years) const {
    return BestOrWorstOverYears(best, firstEndDate, m_history.GetEnd(),
                                [&](CSDate date) { return HistoricalReturn(date, years); });
}

CCell BestOrWorstOverYears(bool best, CSDate first, CSDate last, const std::function<CCell(CSDate)>& value) {
    std::optional<CCell> kept;
    // Month numbers as int, so that stepping past the last month a date can
    // hold ends the walk instead of wrapping round. A history runs over
    // calendar months, which name no event: no plan is asked.
    const int end = last.Resolve(nullptr).GetRaw();
    for (int month = first.Resolve(nullptr).GetRaw(); month <= end; month += 12) {
        const CCell v = value(CSDate(static_cast<int16_t>(month)));
        if (!kept || (best ? v > *kept : v < *kept)) kept = v;
    }
    return kept.value_or(0.0);
}

CAssetClass* CAssetClassA::FindById(int16_t id) const {
    CAssetClass* unclassified = nullptr;
    for (int i = 0; i < GetSize(); ++i) {
        CAssetClass* assetClass = GetClass(i);
        if (assetClass == nullptr) continue;
        if (assetClass->GetId() == id) return assetClass;
        if (unclassified == nullptr && assetClass->GetId() == 0) unclassified = assetClass;
    }
    return unclassified;
}

// A list whose block fails to load keeps none of what it read.
void CAssetClassA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CAssetClassA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CAssetClass));
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}
