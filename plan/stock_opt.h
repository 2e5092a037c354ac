#pragma once
// CStockOpt: a grant of stock options, exercised as a whole at its end date
// in a same-day sale: the shares are bought at the option price and sold at
// their market value. Built on the asset: its value is number x market value
// (dated and growing like an asset's), its purchase price number x option
// price; the exercise is the sale. A grant starts in the month it is entered,
// so it never makes a down payment, and its value series is the intrinsic
// value, max(value - cost, 0).
//
// Its class record names CSuperFinObj as base: to a class-record test it is
// no CAsset (a loan it holds is not settled by the exercise). Grants live in
// the plan's asset list.

#include <cstdint>
#include <memory>
#include <string>

#include "plan/asset.h"

class CStockOpt : public CAsset {
    DECLARE_SERIAL(CStockOpt)
public:
    static constexpr uint16_t kSchema = 0x195;
    static constexpr uint8_t kVersion = 1;

    CStockOpt() = default;
    // A grant entered today, exercised at exerciseDate, growing at the
    // plan's inflation rate.
    CStockOpt(const std::string& name, const CFlagSet& kinds, CSDate exerciseDate, CCell marketValue, CSDate valueDate,
              CCell optionPrice, uint32_t number);
    CStockOpt(const CStockOpt& other);
    CStockOpt& operator=(const CStockOpt&) = delete;
    ~CStockOpt() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CStockOpt>(*this); }
    // The asset's values and, from another grant, its own fields.
    void CopyFrom(const CAsset& other) override;

    // Block of schema 0x195, version 1: the asset's block, the number of
    // options (32 bits), the option price and the market value (8 bytes).
    void Serialize(CArchive& ar) override;
    // The cost of exercising is deducted too.
    CCell GetNetSaleProceeds() const override;

    // Each rewrites the value and the purchase price on a change.
    bool SetNumOptions(uint32_t number);
    bool SetOptionPrice(CCell price);
    bool SetMarketValue(CCell value);
    uint32_t GetNumOptions() const { return m_number; }
    CCell GetOptionPrice() const { return m_optionPrice; }
    CCell GetMarketValue() const { return m_marketValue; }

protected:
    void BuildValueEffect(CPlanContext& plan) override;
    void AddDetailRows(CReportDef& report) const override;

private:
    void UpdateValueAndCost();

    uint32_t m_number = 0;
    CCell m_optionPrice;
    CCell m_marketValue;
};
