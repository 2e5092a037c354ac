#pragma once
// CInvestPerform: a plan record of one investment's performance figures.
// Nothing in the program reads or changes them: plans carry them so that
// files holding them load and save without loss. It produces no effects.
//
// CInvestPerformA: the document's list of them.

#include <array>
#include <cstdint>
#include <string>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/eff_gen.h"
#include "core/month_date.h"

class CInvestPerform : public CEffGen {
    DECLARE_SERIAL(CInvestPerform)
public:
    static constexpr uint16_t kSchema = 280;
    static constexpr int kFigureCount = 16;
    // The mark of a figure that is not available.
    static constexpr double kNotAvailable = 99'999'999.99;

    // Empty texts, time stamps and date unset, the first built-in asset
    // class, the first three figures 0 and the others not available.
    CInvestPerform();
    CInvestPerform(const CInvestPerform&) = default;
    CInvestPerform& operator=(const CInvestPerform&) = default;
    ~CInvestPerform() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CInvestPerform>(*this); }

    // Block of schema 280, version 1: the generator part, the two texts,
    // the three time stamps (4 raw bytes each), the date (its own date
    // block), the asset class (its own reference block), the sixteen
    // figures.
    void Serialize(CArchive& ar) override;

    const std::string& GetFirstText() const { return m_firstText; }
    const std::string& GetSecondText() const { return m_secondText; }
    int32_t GetTimeStamp(int index) const { return m_timeStamps[static_cast<size_t>(index)]; }
    CSDate GetDate() const { return m_date; }
    AssetClassRef GetAssetClass() const { return m_assetClass; }
    CCell GetFigure(int index) const { return m_figures[static_cast<size_t>(index)]; }

private:
    std::string m_firstText;
    std::string m_secondText;
    std::array<int32_t, 3> m_timeStamps{};
    CSDate m_date;
    AssetClassRef m_assetClass;
    std::array<CCell, kFigureCount> m_figures{};
};

class CInvestPerformA : public CEffGenA {
    DECLARE_SERIAL(CInvestPerformA)
public:
    static constexpr uint16_t kSchema = 281;

    CInvestPerform* GetRecord(int index) const { return GetArrayElement<CInvestPerform>(index); }

    // Block of schema 281, version 1, around the generator list; loading
    // refuses elements that are not performance records.
    void Serialize(CArchive& ar) override;
};
