#pragma once
// CAssetClass: one kind of investment (large-cap stocks, bonds, money market
// ...) with its expected return, its range of probable returns and its
// yearly historical returns. The application holds the built-in classes,
// read from the constants file at start-up, with ids 0, -1, -2, ... in file
// order (0 holds whatever is not classified); a plan may add classes of its
// own, ids 1 and up. An AssetClassRef names a class by its id.
//
// CAssetClassA: an owning list of classes (the built-in table, or a plan's
// own classes).
//
// Returns are yearly fractions (0.085 for 8.5 %). Colours are Windows colour
// values, 0x00BBGGRR.

#include <cstdint>
#include <functional>
#include <string>

#include "core/cell.h"
#include "core/cell_array.h"
#include "core/gen_ptr_array.h"
#include "core/model_obj.h"
#include "core/month_date.h"

// The largest (best) or smallest of value(date) over the dates from first,
// every 12 months, through last; 0 when first lies after last. The best and
// worst n-year returns of a class and of a mix are taken this way.
CCell BestOrWorstOverYears(bool best, CSDate first, CSDate last, const std::function<CCell(CSDate)>& value);

constexpr uint32_t MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

class CAssetClass : public CModelObj {
    DECLARE_SERIAL(CAssetClass)
public:
    static constexpr uint16_t kSchema = 105;
    static constexpr uint8_t kVersion = 2;

    // Empty name, every figure 0, no history: a loader fills it.
    CAssetClass() = default;
    // A built-in class from the figures of its line in the constants file
    // (each already divided by 100), in that line's order; no history yet
    // and a historical average of 0.
    CAssetClass(int16_t id, const std::string& name, CCell expectedReturn, CCell min1YearReturn, CCell max5YearReturn,
                CCell likelyLow, CCell likelyHigh, CCell sixthStatistic);
    CAssetClass(const CAssetClass&) = default;
    CAssetClass& operator=(const CAssetClass&) = default;
    ~CAssetClass() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CAssetClass>(*this); }

    // Block of schema 105, version 2: the model-object part, the id, the
    // name, the expected return, the sixth statistic, the history (its
    // cells; the years are not stored) and its average; version 2 adds the
    // minimum 1-year and maximum 5-year returns and the likely low and high,
    // which a version-1 block reads as 0.
    void Serialize(CArchive& ar) override;

    int16_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    // The expected 5-year return.
    CCell GetExpectedReturn() const { return m_expectedReturn; }
    // The last figure of the class's line in the constants file: kept,
    // copied and saved, read by nothing.
    CCell GetSixthStatistic() const { return m_sixthStatistic; }
    // The return exceeded downwards in one year with 5 % probability, and
    // the 5-year return exceeded with 5 % probability.
    CCell GetMin1YearReturn() const { return m_min1YearReturn; }
    CCell GetMax5YearReturn() const { return m_max5YearReturn; }
    // The range the return falls in 2 years out of 3.
    CCell GetLikelyLow() const { return m_likelyLow; }
    CCell GetLikelyHigh() const { return m_likelyHigh; }

    // One return a calendar year, from January of the first year of the data
    // to December of the last.
    const CCellA& GetHistory() const { return m_history; }
    CCellA& GetHistory() { return m_history; }
    void SetHistoryStartYear(int year) { m_history.SetStart(CSDate(year, 1)); }
    void SetHistoryEndYear(int year) { m_history.SetEnd(CSDate(year, 12)); }
    // The reference line of the class's history graph.
    CCell GetHistoryAverage() const { return m_historyAverage; }
    void SetHistoryAverage(CCell average) { m_historyAverage = average; }

    // White for class 0; the built-in classes -1 to -7 and the plan classes
    // 1 to 6 each have their own colour, and further ids repeat the table.
    uint32_t GetColor() const;

    // The annualised (geometric mean) return over the n calendar years that
    // end with the date's year; 0 when that year lies outside the data or
    // the n years start before it. With n below 2 the return of that year.
    CCell HistoricalReturn(CSDate date, int years) const;
    // The best or worst n-year return over the windows ending in the first
    // end date's month and every 12 months after, up to the end of the data;
    // a window that starts before the data counts as 0. 0 when no window
    // ends within the data.
    CCell BestOrWorstReturn(bool best, CSDate firstEndDate, int years) const;
    CCell BestReturn(CSDate firstEndDate, int years) const { return BestOrWorstReturn(true, firstEndDate, years); }
    CCell WorstReturn(CSDate firstEndDate, int years) const { return BestOrWorstReturn(false, firstEndDate, years); }

private:
    int16_t m_id = 0;
    std::string m_name;
    CCell m_expectedReturn;
    CCell m_sixthStatistic;
    CCellA m_history;
    CCell m_historyAverage;
    CCell m_min1YearReturn;
    CCell m_max5YearReturn;
    CCell m_likelyLow;
    CCell m_likelyHigh;
};

class CAssetClassA : public CGenPtrA {
    DECLARE_SERIAL(CAssetClassA)
public:
    static constexpr uint16_t kSchema = 153;

    CAssetClassA() = default;
    CAssetClassA(const CAssetClassA&) = default;
    CAssetClassA& operator=(const CAssetClassA&) = default;
    ~CAssetClassA() override = default;

    CAssetClass* GetClass(int index) const { return GetArrayElement<CAssetClass>(index); }

    // The first class with the id; else the first with id 0 (the class of
    // whatever is not classified); null when the list has neither.
    CAssetClass* FindById(int16_t id) const;

    // Block of schema 153, version 1, around the pointer array; loading
    // refuses elements that are not asset classes.
    void Serialize(CArchive& ar) override;
};
