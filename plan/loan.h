#pragma once
// CLoan: a debt of the household: a personal loan, a home mortgage, a loan on
// another asset, or one of the two RRSP borrowing programmes (Home Buyers
// Plan, Lifelong Learning Plan). It stores the terms (opening balance, term,
// rate, payments a year, compounding, payment, a balance stated as of a date,
// an optional early payoff) and amortises them: one walk over the payments
// answers the balance at a date (BalanceAt) and builds the yearly effects
// (the year-end balance as a debt, the payments and any balloon payment as
// outflows, a future loan's proceeds as an inflow).
//
// Rates are annual fractions (0.065 is 6.5 %) compounded `compounding` times
// a year; payments fall `payments per year` times a year from the start.
// Payments, compounding and the rate are kept such that the amortisation
// never divides by zero or raises a negative base to a fraction, and the term
// and payments a year within what the loan's entry accepts: the setters
// refuse other values and a file holding them is refused.
//
// The kind set says which kind of loan it is (the first match in this order):
//   personal {2, 8}       pays {1, 20}, proceeds {0, 7, 25}
//   other asset {2, 10}   pays {1, 21}
//   mortgage {2, 9}       pays {1, 22}
//   Home Buyers {2, 12}   pays {1, 51} + owner, proceeds {0, 7, 33} + owner
//   Lifelong {2, 13}      pays {1, 52} + owner, proceeds {0, 7, 34} + owner
// RRSP loans repay into the owner's tax-deferred portfolio and file no debt.
//
// CLoanA: the plan's loans, including those homes and assets hold; removing
// one first clears its holder's reference.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/indexed_amount.h"
#include "core/rate_chg_array.h"
#include "plan/fin_obj.h"

class CAccount;
class CAsset;
class CEffect;
class CPlanDocument;
class CStrDateA;

class CLoan : public CFinObj {
    DECLARE_SERIAL(CLoan)
public:
    static constexpr uint16_t kSchema = 0x226;
    static constexpr uint8_t kVersion = 6;
    static constexpr uint16_t kDefaultTermYears = 30;
    static constexpr uint16_t kDefaultPaymentsPerYear = 12;
    static constexpr uint16_t kDefaultCompounding = 2;
    // The longest term and the most payments a year the loan's entry accepts.
    static constexpr uint16_t kMaxTermYears = 100;
    static constexpr uint16_t kMaxPaymentsPerYear = 52;

    // The defaults, the rate dated today's month (the balance date).
    CLoan();
    // The defaults, the rate dated at the start.
    CLoan(const std::string& name, CSDate start, CSDate end, CEffGen* source1, CEffGen* source2, const CFlagSet& kinds);
    // The rate list and the opening balance copied, the linked account shared.
    CLoan(const CLoan&) = default;
    CLoan& operator=(const CLoan&) = default;
    ~CLoan() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CLoan>(*this); }

    // Block of schema 0x226, version 6, after the financial object's: the
    // rate list, the opening balance's block, the current balance (8 bytes),
    // the balance date, term and payments a year (16 bits each), the payment
    // (8 bytes), early payoff (32 bits), the payoff date, the future flag (32
    // bits), the future growth rate's block, the source name, the linked
    // account (a reference), the reserved amount (8 bytes), the compounding
    // (16 bits). Older versions: 1-2 the opening balance a plain amount dated
    // 1/1995; 1 the growth rate a real; 1-3 no account; 1-4 no reserved
    // amount; 1-5 a dropped word where the compounding is, which becomes the
    // payments a year. Payments or compounding of 0, no rate, or a rate with
    // 1 + rate / compounding not above 0, a term over kMaxTermYears or more
    // than kMaxPaymentsPerYear payments are refused (archive error).
    void Serialize(CArchive& ar) override;
    void SetName(const std::string& name) override;
    // Events 1 and 2 regrow a future loan's balance; event 2 dirties every
    // loan.
    void OnPlanEvent(int event, PlanEventData data) override;
    void BuildEffects(CPlanContext& plan) override;
    // Detail rows (bit 2), and the advice (bit 32) to pay the loan off from
    // a taxable portfolio that earns less than the loan costs.
    void AddReportRows(CReportDef& report) override;

    bool IsPersonalLoan() const;
    bool IsAssetLoan() const;
    bool IsHomeLoan() const;
    bool IsHomeBuyersPlanLoan() const;
    bool IsLifelongLearningLoan() const;
    bool IsRrspLoan() const { return IsHomeBuyersPlanLoan() || IsLifelongLearningLoan(); }
    // The kinds of the payments and of the proceeds (empty: none).
    CFlagSet GetPaymentKinds() const;
    CFlagSet GetProceedsKinds() const;

    // Setters: true on a change, which marks the loan dirty. Values the
    // amortisation cannot work with are refused (false): 0 payments or
    // compounding, a rate with 1 + rate / compounding not above 0, a term or
    // payments a year over their maximum.
    bool SetOpeningBalance(CCell amount);
    bool SetOpeningBalanceGrowth(CCell amount, const RateSpec& rate);
    bool SetOpeningGrowthRate(const RateSpec& rate);
    bool SetCurrentBalance(CCell amount);
    bool SetBalanceDate(CSDate date);
    bool SetTermYears(uint16_t years);
    bool SetPaymentsPerYear(uint16_t payments);
    bool SetCompounding(uint16_t periods);
    bool SetPayment(CCell amount);
    bool SetEarlyPayoff(uint32_t on);
    bool SetPayoffDate(CSDate date);
    bool SetFutureLoan(uint32_t future);
    bool SetFutureGrowthRate(const RateSpec& rate);
    bool SetInitialRate(CCell rate);
    bool SetRateDate(CSDate date);
    // Not a change of the plan: no dirty marking.
    void SetSourceName(const std::string& name) { m_sourceName = name; }

    CCell GetFirstRate() const;
    uint16_t GetTermYears() const { return m_termYears; }
    uint16_t GetPaymentsPerYear() const { return m_paymentsPerYear; }
    uint16_t GetCompounding() const { return m_compounding; }
    CSDate GetBalanceDate() const { return m_balanceDate; }
    CCell GetCurrentBalance() const { return m_currentBalance; }
    CCell GetPayment() const { return m_payment; }
    bool GetEarlyPayoff() const { return m_earlyPayoff != 0; }
    CSDate GetPayoffDate() const { return m_payoffDate; }
    bool IsFutureLoan() const { return m_future != 0; }
    const RateSpec& GetFutureGrowthRate() const { return m_futureGrowth; }
    const std::string& GetSourceName() const { return m_sourceName; }
    CAccount* GetLinkedAccount() const { return m_account; }
    void SetLinkedAccount(CAccount* account) { m_account = account; }
    CCell GetOpeningAmount() const { return m_opening.GetAmount(); }
    // The opening balance's value at today's month, whole dollars.
    CCell GetOpeningValueToday() const { return m_opening.AmountToday(); }
    const CIndexedAmt& GetOpeningBalance() const { return m_opening; }

    // The nominal annual rate compounded once per payment that equals r
    // compounded `compounding` times a year; r itself when the converted
    // periodic step is below 0.00005.
    CCell EquivalentRate(CCell r) const;
    // The level payment that repays balance over the payments left after
    // paymentsMade (0 for a term under a year; the whole balance when none
    // are left; straight-line at a rate of about 0).
    CCell AnnuityPayment(CCell balance, int paymentsMade, CCell r) const;
    // The principal part of a payment on the balance.
    CCell PrincipalPart(CCell balance, CCell payment, CCell r) const;
    // Stores the payment of the opening balance today, to the cent (0 when
    // negative).
    void CalcPayment();
    // The start plus the term, or the payoff date when paid off earlier.
    CSDate GetEndDate() const;
    // The balance after the last payment on or before the date (today when
    // unset); ignoreStated leaves out the balance stated as of the balance
    // date. With more than one payment a month the walk ends at the balance
    // date.
    CCell BalanceAt(CSDate date, bool ignoreStated) const;
    // The home (a mortgage) or asset (a loan on another asset) holding this
    // loan; null for other loans or when none holds it.
    CAsset* FindSecuringAsset() const;

private:
    struct Walk;
    struct EffectMonths;
    // The months of this pass's effects; none when the loan has ended (or
    // is sold) before this month or ends before it would start.
    std::optional<EffectMonths> MonthsOfEffects(CPlanDocument* doc, const CStrDateA* events) const;
    // Walks the payments to the end or the plan's end: each year closed from
    // this one on gets its payments and its year-end balance, and so does
    // the year the walk ended in when it was reached.
    void RecordYears(Walk& walk, const EffectMonths& m, CEffect& payments, CEffect& balances) const;
    // A balance left where the walk ended, this year or later, is due at
    // once: the balance falls to 0 in that year (inside the plan, or at a
    // sale that settles the loan), and inside the plan, unless a sale
    // settles it, one payment of it is filed for that month.
    void FileBalloon(CPlanContext& plan, const Walk& walk, const EffectMonths& m, CEffect& balances,
                     CEffGen* taxDeferred);
    // Whether 1 + rate / compounding is above 0 (and the compounding not 0),
    // so that the amortisation raises no negative base to a fraction.
    static bool IsSoundRate(CCell rate, uint16_t compounding);
    // Whether the term and the payments a year are within their maximum (the
    // payments not 0).
    static bool IsSoundTerm(uint16_t years, uint16_t payments);
    // The payments over the whole term, counted wide: the product of the two
    // 16-bit fields does not fit an int.
    int64_t PaymentCount() const { return int64_t{m_paymentsPerYear} * m_termYears; }
    void RegrowFutureBalance();
    void SetRate(CCell rate);

    CRateChgA m_rates;
    CIndexedAmt m_opening{0.0, CSDate(), RateSpec::FixedThousandths(0), 0.0, 0.0};
    CCell m_currentBalance;
    CSDate m_balanceDate;
    uint16_t m_termYears = kDefaultTermYears;
    uint16_t m_paymentsPerYear = kDefaultPaymentsPerYear;
    CCell m_payment;
    uint32_t m_earlyPayoff = 0;
    CSDate m_payoffDate;
    uint32_t m_future = 0;
    RateSpec m_futureGrowth = RateSpec::FixedThousandths(0);
    std::string m_sourceName;
    // Not owned.
    CAccount* m_account = nullptr;
    // Stored and copied, never used.
    CCell m_reserved;
    uint16_t m_compounding = kDefaultCompounding;
};

class CLoanA : public CFinObjA {
    DECLARE_SERIAL(CLoanA)
public:
    static constexpr uint16_t kSchema = 0xA4;

    CLoanA() = default;
    CLoanA(const CLoanA&) = default;
    CLoanA& operator=(const CLoanA&) = default;
    ~CLoanA() override = default;

    CLoan* GetLoan(int index) const { return GetArrayElement<CLoan>(index); }

    // Block of schema 0xA4, version 1, around the financial-object list's
    // block; loading refuses elements that are not loans.
    void Serialize(CArchive& ar) override;
    // The home or asset holding the loan drops it (its first loan, else its
    // second), then the loan goes with its effects.
    void RemoveAt(int index) override;
};
