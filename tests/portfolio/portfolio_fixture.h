#pragma once
// The portfolio tests' world: today fixed in July 2026 (unless a test moves
// it), the plan's event dates (You Retire June 2031, Sps Retire January
// 2033, deaths 2060 and 2062, End of Plan December 2060, Start of Plan
// March 2024), application constants (RESP transfer age 21), the caption
// texts as "<n|%1>" and the asset tables, with a fake plan current.

#include <map>
#include <string>

#include "asset_tables_fake.h"
#include "core/str_date.h"
#include "platform/base/clock.h"
#include "tests/core/event_dates_fixture.h"
#include "tests/core/fake_app_constants.h"
#include "tests/core/string_db_fixture.h"

inline std::map<uint32_t, std::string> PortfolioTexts() {
    std::map<uint32_t, std::string> texts;
    for (uint32_t n : {143u, 144u, 145u, 386u, 387u, 388u, 390u})
        texts[n] = std::string("<").append(std::to_string(n)).append("|%1>");
    return texts;
}

inline CStrDateA MakePortfolioEventDates() {
    CStrDateA events = MakeEventDates();
    events.At(2).SetDate(CSDate(2060, 12));
    events.At(3).SetDate(CSDate(2062, 12));
    events.At(13).SetDate(CSDate(2031, 6));
    return events;
}

// An investment in use, of class 0 unless given, held in the portfolio.
inline PortfolioHolding Holding(double value, double basis, const CEffGen* portfolio, int16_t assetClass = 0) {
    PortfolioHolding holding;
    holding.value = value;
    holding.costBasis = basis;
    holding.assetClass = AssetClassRef(assetClass);
    holding.portfolio = portfolio;
    return holding;
}

class PortfolioTest : public ::testing::Test {
protected:
    PortfolioTest() { constants.respTransferAge = 21; }

    ScopedFixedTime time{LocalTime{2026, 7, 15}};
    CStrDateA events = MakePortfolioEventDates();
    FakeAppConstants constants;
    ScopedAppConstants installedConstants{&constants};
    ScopedStringDb texts{PortfolioTexts()};
    FakeAssetTables tables;
    ScopedAppAssetTables installed{&tables};
    FakePortfolioPlan plan{&events};
    ScopedCurrentPlan current{&plan};
};
