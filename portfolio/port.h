#pragma once
// CPort: the effect-generator base of every portfolio, a pool of invested
// money that the retirement projection grows, taxes and draws down year by
// year. It holds nothing of its own; it gives every portfolio the planned-
// return operations (no return, nothing set) that CInvPort answers.
//
// CPortA: the document's list of portfolios, which owns them. Removing one
// from the current plan's list (and only that) first makes the plan let go
// of it, so that nothing points at a deleted portfolio.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/eff_gen.h"
#include "core/month_date.h"

class CPort : public CEffGen {
    DECLARE_SERIAL(CPort)
public:
    static constexpr uint16_t kSchema = 300;

    CPort() = default;
    CPort(const std::string& name, const CFlagSet& kinds) : CEffGen(name, kinds) {}
    CPort(const CPort&) = default;
    CPort& operator=(const CPort&) = default;
    ~CPort() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CPort>(*this); }
    // Block of schema 300, version 1, around the generator block.
    void Serialize(CArchive& ar) override;

    // The planned annual return (a fraction) in force at the month, and of
    // the planned entry by index; 0 here.
    virtual CCell GetPlannedReturnAt(CSDate date) const;
    virtual CCell GetPlannedReturn(int index) const;
    // Set the rate of the entry in force at the month, or by index; true
    // when it changed. Nothing here.
    virtual bool SetPlannedReturnAtDate(CSDate date, CCell rate);
    virtual bool SetPlannedReturn(int index, CCell rate);
};

class CPortA : public CEffGenA {
    DECLARE_SERIAL(CPortA)
public:
    static constexpr uint16_t kSchema = 157;

    CPortA() = default;
    CPortA(const CPortA&) = default;
    CPortA& operator=(const CPortA&) = default;
    ~CPortA() override = default;

    CPort* GetPort(int index) const { return GetArrayElement<CPort>(index); }

    // Block of schema 157, version 1, around the generator list's block;
    // loading refuses elements that are not portfolios.
    void Serialize(CArchive& ar) override;
    // The plan forgets the portfolio (CPortfolioPlanContext::ForgetPortfolio)
    // before it goes.
    void RemoveAt(int index) override;
    // Empties the list and nothing else: the plan is being emptied or closed.
    void RemoveAll() override;
};
