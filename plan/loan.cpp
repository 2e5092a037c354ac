#include "plan/loan.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/fixed_format_number.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/plan_error.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "core/store_if_changed.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/account.h"
#include "plan/asset.h"
#include "plan/plan_document.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CLoan, CFinObj, CLoan::kSchema)
IMPLEMENT_SERIAL(CLoanA, CFinObjA, CLoanA::kSchema)

namespace {

constexpr uint32_t kDefaultRateTextId = 6113;  // "0.065"
constexpr uint32_t kBalloonTextId = 6398;      // "Balloon pmt from %1"
constexpr double kDefaultRate = 0.065;

// Database texts of the report rows.
constexpr uint32_t kStartLabelId = 202;
constexpr uint32_t kOpeningLabelId = 203;
constexpr uint32_t kBalanceAsOfLabelId = 204;        // "%1": the balance date
constexpr uint32_t kFutureBalanceAsOfLabelId = 205;  // "%1": the balance date
constexpr uint32_t kRateLabelId = 206;
constexpr uint32_t kTermLabelId = 207;
constexpr uint32_t kPaymentsLabelId = 208;
constexpr uint32_t kCompoundingLabelId = 209;
constexpr uint32_t kCompoundingUnitId = 210;
constexpr uint32_t kPaymentLabelId = 211;
constexpr uint32_t kPayOffAdviceId = 287;  // "%1": the loan, "%2" its rate, "%3" the portfolio's
constexpr uint32_t kAdviceHeadingId = 621;

// Old files dated an opening balance given as a plain amount January 1995.
constexpr CSDate kOldOpeningDate = CSDate(1995, 1);

// A rate as the other rates of a report read, one decimal, with the two
// further decimals a loan's rate may have when it was entered with them.
std::string LoanRateText(double rate) {
    const double percent = rate * 100;
    int decimals = 3;
    while (decimals > 1) {
        const double scaled = percent * std::pow(10.0, decimals - 1);
        if (std::fabs(scaled - std::round(scaled)) > 1e-6) break;
        --decimals;
    }
    return FormatDecimals(percent, decimals) + "%";
}

CCell DefaultRate() {
    std::string text;
    if (!LoadResString(text, kDefaultRateTextId)) return kDefaultRate;
    return ReadFixedNumber(text).value_or(kDefaultRate);
}

// To the cent, halves away from zero.
CCell ToCents(CCell amount) { return CCell(amount.Get() * 100.0).Rounded() / 100.0; }

// Month numbers of the walk as plain integers: payments of a long term lie
// beyond the range of a stored month.
int YearOfMonth(int month) { return month >= 1 ? (month - 1) / 12 + 1900 : 1900 - (12 - month) / 12; }
// Its inverse: the month number of January of the year.
int FirstMonthOfYear(int year) { return (year - 1900) * 12 + 1; }

// The principal part of a payment at the periodic rate rn / n.
double PrincipalOf(double balance, double payment, double rn, int n) {
    return payment - (balance / 10000.0) * (10000.0 * rn / n);
}

}  // namespace

CLoan::CLoan() : m_balanceDate(TodaySDate()) {
    m_rates.SetRateAt(RateChange(m_balanceDate, DefaultRate()), ObjectEventDates(*this));
}

CLoan::CLoan(const std::string& name, CSDate start, CSDate end, CEffGen* source1, CEffGen* source2,
             const CFlagSet& kinds)
    : CFinObj(name, kinds, start, end, source1, source2), m_balanceDate(TodaySDate()) {
    m_rates.SetRateAt(RateChange(start, DefaultRate()), ObjectEventDates(*this));
}

bool CLoan::IsSoundTerm(uint16_t years, uint16_t payments) {
    return years <= kMaxTermYears && payments != 0 && payments <= kMaxPaymentsPerYear;
}

bool CLoan::IsSoundRate(CCell rate, uint16_t compounding) {
    return compounding != 0 && 1.0 + rate.Get() / compounding > 0.0;
}

void CLoan::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CLoan));
    CFinObj::Serialize(ar);
    if (ar.IsStoring()) {
        m_rates.Serialize(ar);
        m_opening.Serialize(ar);
        ar << m_currentBalance.Get() << m_balanceDate << m_termYears << m_paymentsPerYear << m_payment.Get()
           << m_earlyPayoff << m_payoffDate << m_future;
        m_futureGrowth.Serialize(ar);
        ar << m_sourceName;
        ar.WriteObject(m_account);
        ar << m_reserved.Get() << m_compounding;
        return;
    }
    const uint8_t version = block.GetVersion();
    m_rates.Serialize(ar);
    if (version >= 3) {
        m_opening.Serialize(ar);
    } else {
        double amount = 0.0;
        ar >> amount;
        m_opening.AssignParams(amount, kOldOpeningDate, RateSpec::FixedThousandths(0), RateSpec::FixedThousandths(0),
                               CSDate(), 0.0, 0.0);
    }
    double current = 0.0;
    double payment = 0.0;
    ar >> current >> m_balanceDate >> m_termYears >> m_paymentsPerYear >> payment >> m_earlyPayoff >> m_payoffDate >>
        m_future;
    m_currentBalance = current;
    m_payment = payment;
    if (version >= 2) {
        m_futureGrowth.Serialize(ar);
    } else {
        double growth = 0.0;
        ar >> growth;
        m_futureGrowth = RateSpec(CCell(growth));
    }
    ar >> m_sourceName;
    m_account = version >= 4 ? static_cast<CAccount*>(ar.ReadObject(RUNTIME_CLASS(CAccount))) : nullptr;
    double reserved = 0.0;
    if (version >= 5) ar >> reserved;
    m_reserved = reserved;
    if (version >= 6) {
        ar >> m_compounding;
    } else {
        uint16_t dropped = 0;
        ar >> dropped;
        m_compounding = m_paymentsPerYear;
    }
    if (version <= 2 && m_future != 0) m_opening.SetRates(m_futureGrowth);
    if (!IsSoundTerm(m_termYears, m_paymentsPerYear) || m_rates.GetCount() == 0 ||
        !IsSoundRate(GetFirstRate(), m_compounding))
        throw CArchiveException(CArchiveException::generic);
}

void CLoan::SetName(const std::string& name) {
    if (name == GetName()) return;
    CFinObj::SetName(name);
    MarkDirty(kFlagRebuild);
}

bool CLoan::IsPersonalLoan() const { return HasAllKinds(GetKinds(), CFlagSet::Of({2, 8})); }
bool CLoan::IsAssetLoan() const { return HasAllKinds(GetKinds(), CFlagSet::Of({2, 10})); }
bool CLoan::IsHomeLoan() const { return HasAllKinds(GetKinds(), CFlagSet::Of({2, 9})); }
bool CLoan::IsHomeBuyersPlanLoan() const { return HasAllKinds(GetKinds(), CFlagSet::Of({2, 12})); }
bool CLoan::IsLifelongLearningLoan() const { return HasAllKinds(GetKinds(), CFlagSet::Of({2, 13})); }

CFlagSet CLoan::GetPaymentKinds() const {
    if (IsPersonalLoan()) return EffKindsPersonalLoanPayments();
    if (IsAssetLoan()) return EffKindsAssetLoanPayments();
    if (IsHomeLoan()) return EffKindsHomeLoanPayments();
    if (IsHomeBuyersPlanLoan()) return EffKindsHomeBuyersRepaymentOrOptionCost() | GetOwnerKinds();
    if (IsLifelongLearningLoan()) return EffKindsLifelongLearningRepayments() | GetOwnerKinds();
    return {};
}

CFlagSet CLoan::GetProceedsKinds() const {
    if (IsPersonalLoan()) return EffKindsPersonalLoanProceeds();
    if (IsAssetLoan() || IsHomeLoan()) return {};
    if (IsHomeBuyersPlanLoan()) return EffKindsHomeBuyersPlanWithdrawals() | GetOwnerKinds();
    if (IsLifelongLearningLoan()) return EffKindsLifelongLearningWithdrawals() | GetOwnerKinds();
    return {};
}

bool CLoan::SetOpeningBalance(CCell amount) {
    if (amount == m_opening.GetAmount()) return false;
    m_opening.SetAmount(amount);
    m_opening.SetStartDate(GetStartDate());
    m_opening.SetRates(RateSpec::FixedThousandths(0));
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetOpeningBalanceGrowth(CCell amount, const RateSpec& rate) {
    if (amount == m_opening.ValueAt(TodaySDate()) && rate == m_opening.GetFirstRate()) return false;
    // The rate first: the amount is today's under the new rate, and dated
    // today even when it equals the old rate's value today.
    m_opening.SetRates(rate);
    m_opening.SetAmountToday(amount);
    m_opening.SetStartDate(TodaySDate());
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetOpeningGrowthRate(const RateSpec& rate) {
    if (rate == m_opening.GetFirstRate()) return false;
    m_opening.SetRates(rate);
    MarkDirty(kFlagRebuild);
    return true;
}

#define MOX_LOAN_SETTER(Name, Type, field)               \
    bool CLoan::Name(Type value) {                       \
        if (!StoreIfChanged(field, value)) return false; \
        MarkDirty(kFlagRebuild);                         \
        return true;                                     \
    }

MOX_LOAN_SETTER(SetCurrentBalance, CCell, m_currentBalance)
MOX_LOAN_SETTER(SetPayment, CCell, m_payment)
MOX_LOAN_SETTER(SetEarlyPayoff, uint32_t, m_earlyPayoff)
MOX_LOAN_SETTER(SetFutureLoan, uint32_t, m_future)
MOX_LOAN_SETTER(SetFutureGrowthRate, const RateSpec&, m_futureGrowth)
#undef MOX_LOAN_SETTER

// Dates compare by their stored values: a reference and its month differ.
bool CLoan::SetBalanceDate(CSDate date) {
    if (date.GetRaw() == m_balanceDate.GetRaw()) return false;
    m_balanceDate = date;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetPayoffDate(CSDate date) {
    if (date.GetRaw() == m_payoffDate.GetRaw()) return false;
    m_payoffDate = date;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetTermYears(uint16_t years) {
    if (!IsSoundTerm(years, m_paymentsPerYear) || !StoreIfChanged(m_termYears, years)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetPaymentsPerYear(uint16_t payments) {
    if (!IsSoundTerm(m_termYears, payments) || !StoreIfChanged(m_paymentsPerYear, payments)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetCompounding(uint16_t periods) {
    if (!IsSoundRate(GetFirstRate(), periods) || !StoreIfChanged(m_compounding, periods)) return false;
    MarkDirty(kFlagRebuild);
    return true;
}

CCell CLoan::GetFirstRate() const { return m_rates.GetCount() > 0 ? m_rates.EntryAt(0).GetRate() : CCell(); }

void CLoan::SetRate(CCell rate) {
    if (m_rates.GetCount() == 0) m_rates.SetRateAt(RateChange(m_balanceDate, rate), ObjectEventDates(*this));
    static_cast<RateChange*>(m_rates.GetAt(0))->SetRate(rate);
}

bool CLoan::SetInitialRate(CCell rate) {
    if (!IsSoundRate(rate, m_compounding) || (m_rates.GetCount() > 0 && rate == GetFirstRate())) return false;
    SetRate(rate);
    MarkDirty(kFlagRebuild);
    return true;
}

bool CLoan::SetRateDate(CSDate date) {
    if (m_rates.GetCount() == 0) SetRate(DefaultRate());
    auto* entry = static_cast<RateChange*>(m_rates.GetAt(0));
    if (entry->GetDate().GetRaw() == date.GetRaw()) return false;
    entry->SetDate(date);
    MarkDirty(kFlagRebuild);
    return true;
}

CCell CLoan::EquivalentRate(CCell r) const {
    const double n = m_paymentsPerYear;
    const double m = m_compounding;
    if (n == 0.0 || m == 0.0) return r;
    const double x = std::pow(1.0 + r.Get() / m, m / n) - 1.0;
    if (!(x >= 0.00005)) return r;
    return x * n;
}

CCell CLoan::AnnuityPayment(CCell balance, int paymentsMade, CCell r) const {
    if (m_termYears < 1) return 0.0;
    const int64_t remaining = PaymentCount() - paymentsMade;
    if (remaining < 1) return balance;
    const double rn = EquivalentRate(r).Get();
    if (rn < 0.0000005) return balance / static_cast<double>(remaining);
    const double i = rn / m_paymentsPerYear;
    const double d = 1.0 - std::pow(1.0 + i, -static_cast<double>(remaining));
    if (d < 0.00005) return balance / static_cast<double>(remaining);
    return balance.Get() * i / d;
}

CCell CLoan::PrincipalPart(CCell balance, CCell payment, CCell r) const {
    if (m_paymentsPerYear == 0) return 0.0;
    return PrincipalOf(balance.Get(), payment.Get(), EquivalentRate(r).Get(), m_paymentsPerYear);
}

void CLoan::CalcPayment() {
    const CCell payment = ToCents(AnnuityPayment(GetOpeningValueToday(), 0, GetFirstRate()));
    SetPayment(payment >= 0.0 ? payment : CCell(0.0));
}

CSDate CLoan::GetEndDate() const {
    const CStrDateA* events = ObjectEventDates(*this);
    const CSDate start = GetStartDate().Resolve(events);
    const CSDate end = start.PlusMonths(12 * m_termYears);
    const CSDate payoff = m_payoffDate.Resolve(events);
    if (m_earlyPayoff != 0 && payoff >= start && payoff < end) return payoff;
    return end;
}

// The amortisation walk: the payments from the start, with the balance
// stated as of the balance date taking over once, until a stop.
struct CLoan::Walk {
    // The loan's dates resolve through the event dates given, its plan's.
    Walk(const CLoan& loan, const CStrDateA* events)
        : loan(loan), events(events), r(loan.GetFirstRate()), rn(loan.EquivalentRate(r)), n(loan.m_paymentsPerYear),
          count(loan.PaymentCount()), step(12.0 / loan.m_paymentsPerYear), wholeStep(n > 0 && 12 % n == 0 ? 12 / n : 0),
          start(loan.GetStartDate().Resolve(events).GetRaw()) {
        balance = loan.IsFutureLoan() ? loan.m_currentBalance : loan.GetOpeningAmount();
        payment = loan.AnnuityPayment(balance, 0, r);
        const CCell rounded = ToCents(payment);
        extra = loan.m_payment > rounded ? loan.m_payment - rounded : CCell(0.0);
    }

    // The month of payment j. Where a whole number of months lies between
    // payments (12 divided by the payments a year), the product is that of
    // the floor below, read without the floating point.
    int MonthOf(int64_t j) const {
        if (j <= 0) return start;
        if (wholeStep != 0) return start + static_cast<int>(j) * wholeStep;
        return start + static_cast<int>(std::floor(static_cast<double>(j) * step + 0.000001));
    }

    // One payment's arithmetic, with what the payments of a run share.
    struct Instalment {
        explicit Instalment(const Walk& walk)
            : due(walk.payment), extra(walk.extra), periodic(10000.0 * walk.rn.Get() / walk.n),
              lastPaymentFactor(1.0 + walk.rn.Get() / walk.n), paysExtra(walk.extra != 0.0) {}

        // One payment in the month off the balance; false, paying nothing,
        // once the balance is below a cent.
        template <class OnPaid>
        bool Pay(CCell& owed, int month, OnPaid& onPaid) const {
            if (owed < 0.01) return false;
            if (owed >= due) {
                owed -= due.Get() - (owed.Get() / 10000.0) * periodic;
                onPaid(month, due.Get());
                if (paysExtra || owed < 0.0) {
                    const CCell applied = owed < extra ? owed : extra;
                    owed -= applied;
                    if (applied > 0.0) onPaid(month, applied.Get());
                }
            } else {
                const double paid = owed.Get() * lastPaymentFactor;
                owed = 0.0;
                onPaid(month, paid);
            }
            return true;
        }

        const CCell due;
        const CCell extra;
        // The periodic rate as the principal part reads it, the same product
        // and quotient for every payment.
        const double periodic;
        const double lastPaymentFactor;
        // Without an extra payment the part of it applied is 0 (the balance
        // less 0 is itself) unless the balance went below 0.
        const bool paysExtra;
    };

    // Runs the payments up to the stop month (the last one a payment may
    // fall in). Hooks: a year closed (the month of the year's last payment
    // and the balance then), a payment made (its month and the amount paid).
    // Called for every payment of the term, so the hooks are inlined, the
    // walk's state stays in locals until it ends, and one test passes most
    // payments straight on to the arithmetic: they close no year, reach no
    // stop and take no stated balance.
    template <class OnYearClosed, class OnPaid>
    void Run(int stopMonth, bool ignoreStated, bool endAtSync, OnYearClosed&& onYearClosed, OnPaid&& onPaid) {
        // The stated balance takes over at the first payment whose previous
        // one fell on or after the balance date: never once it has.
        const int balanceDate = loan.m_balanceDate.Resolve(events).GetRaw();
        int syncFrom = !loan.IsFutureLoan() && !synced ? balanceDate : INT_MAX;
        const Instalment instalment(*this);
        CCell owed = balance;
        const auto pay = [&](int month) { return instalment.Pay(owed, month, onPaid); };
        bool closed = closedYear;
        int previous = MonthOf(0);
        int nextYear = FirstMonthOfYear(YearOfMonth(previous) + 1);
        // The first month a payment closes a year or passes the stop month.
        const auto quietUntil = [&] { return std::min(nextYear, stopMonth < INT_MAX ? stopMonth + 1 : INT_MAX); };
        int quietEnd = quietUntil();
        const auto stop = [&](int month, int64_t j) {
            ended = month;
            closedYear = closed;
            balance = owed;
            made = j - 1 > 0 ? j - 1 : made;
            stopped = true;
        };
        for (int64_t j = 1; j <= count; ++j) {
            int month = MonthOf(j);
            closed = false;
            if (month >= quietEnd || previous >= syncFrom) {
                closed = month >= nextYear;
                if (closed) {
                    onYearClosed(previous, owed);
                    nextYear = FirstMonthOfYear(YearOfMonth(month) + 1);
                    quietEnd = quietUntil();
                }
                if (previous >= syncFrom) {
                    syncFrom = INT_MAX;
                    synced = true;
                    const bool keep =
                        owed == loan.m_currentBalance ||
                        (j == 2 && loan.m_currentBalance == loan.GetOpeningAmount() && previous > balanceDate) ||
                        ignoreStated;
                    if (!keep) owed = loan.m_currentBalance;
                    if (endAtSync) {
                        stop(month, j);
                        return;
                    }
                }
                if (month > stopMonth) {
                    stop(month, j);
                    return;
                }
            }
            if (!pay(month)) {
                stop(month, j);
                return;
            }
            // With a whole number of months between payments, the next ones
            // that close no year, reach no stop and follow no payment on or
            // after the balance date still due are counted out, and made
            // without those tests.
            if (wholeStep != 0) {
                const int64_t limit = std::min<int64_t>(quietEnd, int64_t{syncFrom} + wholeStep);
                const int64_t last = j + std::min<int64_t>(count - j, (limit - 1 - month) / wholeStep);
                if (last > j) closed = false;
                while (j < last) {
                    ++j;
                    month += wholeStep;
                    if (!pay(month)) {
                        stop(month, j);
                        return;
                    }
                }
            }
            previous = month;
        }
        if (count >= 1) {
            made = count;
            closedYear = closed;
        }
        balance = owed;
        ended = MonthOf(count);
    }

    const CLoan& loan;
    const CStrDateA* events;
    const CCell r;
    const CCell rn;
    const int n;
    const int64_t count;
    const double step;
    const int wholeStep;  // months between payments when whole, else 0
    const int start;
    CCell balance;
    CCell payment;
    CCell extra;
    bool synced = false;
    // Where the walk ended: the month of the first payment not made when a
    // stop ended it, else of the last payment.
    int ended = 0;
    bool stopped = false;
    // Whether the step to the month it ended at closed a year.
    bool closedYear = false;
    int64_t made = 0;
};

CCell CLoan::BalanceAt(CSDate date, bool ignoreStated) const {
    const CSDate end = GetEndDate();
    const CSDate start = GetStartDate();
    const CStrDateA* events = ObjectEventDates(*this);
    if ((!date.IsUnset() && MonthBefore(end, date, events)) || MonthBefore(end, start, events)) return 0.0;
    const CSDate target = date.IsUnset() ? TodaySDate() : date;
    const int stop = std::min({static_cast<int>(end.Resolve(events).GetRaw()),
                               static_cast<int>(CSDate::EndOfPlan().Resolve(events).GetRaw()),
                               static_cast<int>(target.Resolve(events).GetRaw())});
    Walk walk(*this, events);
    walk.Run(
        stop, ignoreStated, m_paymentsPerYear > 12, [](int, CCell) {}, [](int, double) {});
    return walk.balance;
}

namespace {

// The home or asset of the plan holding the loan (first or second); null when none does.
CAsset* SecuringAssetIn(CPlanDocument& doc, const CLoan& loan) {
    if (loan.IsHomeLoan()) return doc.GetHomeList().FindByLoan(&loan);
    if (loan.IsAssetLoan()) return doc.GetAssetList().FindByLoan(&loan);
    return nullptr;
}

}  // namespace

CAsset* CLoan::FindSecuringAsset() const {
    CPlanDocument* doc = ObjectDocument(*this);
    return doc != nullptr ? SecuringAssetIn(*doc, *this) : nullptr;
}

namespace {

void SetYear(CEffect& effect, int year, double value) { effect.SetAtDate(CSDate(year, 1), value); }

}  // namespace

// The months one pass of BuildEffects works with, resolved through the
// plan's event dates.
struct CLoan::EffectMonths {
    CSDate today;
    CSDate start;
    // The last payment's month, brought forward to the sale of a home or
    // asset that settles its loans when sold.
    CSDate end;
    bool settledBySale = false;
    // The first month of the balances (this month or the opening, whichever
    // is later) and of the payments (the month after).
    CSDate from;
    CSDate first;
    // The plan's last month as a plain month.
    int endOfPlan = 0;
};

std::optional<CLoan::EffectMonths> CLoan::MonthsOfEffects(CPlanDocument* doc, const CStrDateA* events) const {
    EffectMonths m;
    m.today = TodaySDate();
    m.start = GetStartDate().Resolve(events);
    m.end = GetEndDate();
    if (const CAsset* holder = doc != nullptr ? SecuringAssetIn(*doc, *this) : nullptr;
        holder != nullptr && holder->SettlesLoansAtSale()) {
        const CSDate sale = holder->GetEndDate().Resolve(events);
        if (sale <= m.end) {
            m.end = sale;
            m.settledBySale = true;
        }
    }
    m.from = m.today > m.start ? m.today : m.start;
    m.first = m.from.PlusMonths(1);
    if (m.from > m.end || m.end < m.today) return std::nullopt;
    m.endOfPlan = CSDate::EndOfPlan().Resolve(events).GetRaw();
    return m;
}

void CLoan::RecordYears(Walk& walk, const EffectMonths& m, CEffect& payments, CEffect& balances) const {
    // The months are resolved: their raw values are plain months.
    const int todayMonth = m.today.GetRaw();
    const int todayYear = m.today.GetYear();
    double yearTotal = 0.0;
    const auto closeYear = [&](int previous, CCell balance) {
        const int year = YearOfMonth(previous);
        if (year >= todayYear) {
            if (previous >= m.first.GetRaw()) SetYear(payments, year, yearTotal);
            if (previous >= m.from.GetRaw()) SetYear(balances, year, balance.Get());
        }
        yearTotal = 0.0;
    };
    const auto paid = [&](int month, double amount) {
        if (month > todayMonth) yearTotal += amount;
    };
    walk.Run(std::min(static_cast<int>(m.end.GetRaw()), m.endOfPlan), false, false, closeYear, paid);

    const int endedYear = YearOfMonth(walk.ended);
    const int before = walk.MonthOf(walk.stopped ? walk.made : walk.made - 1);
    const bool recordEndYear =
        YearOfMonth(before) == endedYear || walk.count == 1 || (walk.closedYear && !walk.stopped);
    if (recordEndYear && endedYear >= todayYear && endedYear <= m.end.GetYear()) {
        if (walk.balance >= 0.01) SetYear(balances, endedYear, walk.balance.Get());
        SetYear(payments, endedYear, yearTotal);
    }
}

void CLoan::FileBalloon(CPlanContext& plan, const Walk& walk, const EffectMonths& m, CEffect& balances,
                        CEffGen* taxDeferred) {
    const int ended = walk.ended;
    const int endedYear = YearOfMonth(ended);
    const CSDate balloonMonth = endedYear > m.end.GetYear() ? m.end : CSDate(static_cast<int16_t>(ended));
    const bool withinPlan = ended <= m.endOfPlan;
    if (withinPlan || m.settledBySale) SetYear(balances, balloonMonth.GetYear(), 0.0);
    if (!withinPlan || m.settledBySale) return;
    std::string pattern;
    LoadResString(pattern, kBalloonTextId);
    CPlanDocument* doc = plan.GetFacets().document;
    auto balloon = SpareOrNewEffect(RecalcContextOf(&plan));
    balloon->Create(FormatTemplate(pattern, GetName()), GetPaymentKinds(), balloonMonth, balloonMonth, this,
                    taxDeferred, doc != nullptr ? doc->GetRetirementGoal() : nullptr);
    SetYear(*balloon, balloonMonth.GetYear(), walk.balance.Get());
    FileEffect(plan, std::move(balloon));
}

void CLoan::BuildEffects(CPlanContext& plan) {
    RemoveEffects();
    CPlanDocument* doc = plan.GetFacets().document;
    const CStrDateA* events = plan.GetEventDateSource();
    const std::optional<EffectMonths> months =
        IsSpouseOutOfPlan(plan, *this) ? std::nullopt : MonthsOfEffects(doc, events);
    if (!months) {
        ClearFlags(kFlagRebuild);
        return;
    }
    const EffectMonths& m = *months;

    // From the plan's spares, and what is not filed goes back to them.
    CRecalcContext* const context = RecalcContextOf(&plan);
    auto payments = SpareOrNewEffect(context);
    payments->Create(GetName(), GetPaymentKinds(), m.first, m.end, this, nullptr, nullptr);
    auto balances = SpareOrNewEffect(context);
    balances->Create(GetName(), GetKinds(), m.from, m.end, this, nullptr, nullptr);
    std::unique_ptr<CEffect> proceeds;
    if (const CFlagSet proceedsKinds = GetProceedsKinds(); m.start > m.today && proceedsKinds.IsNotEmpty()) {
        proceeds = SpareOrNewEffect(context);
        proceeds->Create(GetName(), proceedsKinds, m.start, m.start, this, nullptr, nullptr);
    }

    Walk walk(*this, events);
    RecordYears(walk, m, *payments, *balances);
    const bool rrsp = IsRrspLoan();
    CEffGen* taxDeferred = rrsp && doc != nullptr ? doc->GetTaxDefPort(IsSpouseOwner()) : nullptr;
    if (walk.balance >= 0.01 && YearOfMonth(walk.ended) >= m.today.GetYear())
        FileBalloon(plan, walk, m, *balances, taxDeferred);

    if (m.end > m.today) {
        if (rrsp)
            payments->SetCounterpart(taxDeferred);
        else
            FileEffect(plan, std::move(balances));
        FileEffect(plan, std::move(payments));
    }
    if (proceeds != nullptr) {
        SetYear(*proceeds, m.start.GetYear(), m_currentBalance.Get());
        FileEffect(plan, std::move(proceeds));
    }
    if (payments != nullptr) KeepSpareEffect(context, std::move(payments));
    if (balances != nullptr) KeepSpareEffect(context, std::move(balances));
    ClearFlags(kFlagRebuild);
}

void CLoan::RegrowFutureBalance() {
    const double amount = GetOpeningAmount().Get();
    const double growth = m_futureGrowth.GetRate();
    const int years = GetStartDate().Resolve(ObjectEventDates(*this)).GetYear() - TodaySDate().GetYear();
    double grown = amount;
    if (years != 0) grown = growth <= -1.0 ? 0.0 : amount * std::pow(1.0 + growth, years);
    SetCurrentBalance(CCell(grown).Rounded());
}

void CLoan::OnPlanEvent(int event, PlanEventData data) {
    CFinObj::OnPlanEvent(event, data);
    if (event == kEventDateMoved) {
        if (IsFutureLoan() && m_balanceDate.GetRaw() == CSDate::MakeSymbolic(EventDateNumber(data)).GetRaw())
            RegrowFutureBalance();
    } else if (event == kInflationChanged) {
        if (IsFutureLoan()) RegrowFutureBalance();
        MarkDirty(kFlagRebuild);
    } else if (event == kSpouseIncludedChanged && IsSpouseOwner()) {
        MarkDirty(kFlagRebuild);
    }
}

void CLoan::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) CFinObj::AddReportRows(report);
    if (m_account != nullptr && m_account->IsSpouseOwner() && !OwnPlanHasSpouse(*this)) return;
    if (report.TestBuildFlags(kReportDetailRows)) {
        report.NewRow(kRowColumnHeading);
        report.AddTextCell(GetName());
        const auto label = [&report](uint32_t id) {
            report.NewRow(kRowDetail);
            report.AddDbTextCell(id);
        };
        const CStrDateA* events = ObjectEventDates(*this);
        label(kStartLabelId);
        report.AddDateCell(GetStartDate(), events);
        if (!IsFutureLoan()) {
            label(kOpeningLabelId);
            report.AddMoneyCell(GetOpeningAmount().Get(), true, 0, false);
        }
        report.NewRow(kRowDetail);
        report.AddDbFormatCell(IsFutureLoan() ? kFutureBalanceAsOfLabelId : kBalanceAsOfLabelId,
                               {FormatSDate(m_balanceDate, events)});
        report.AddMoneyCell(m_currentBalance.Get(), true, 0, false);
        label(kRateLabelId);
        report.AddTextCell(LoanRateText(GetFirstRate().Get()));
        label(kTermLabelId);
        report.AddNumberCell(m_termYears);
        label(kPaymentsLabelId);
        report.AddNumberCell(m_paymentsPerYear);
        label(kCompoundingLabelId);
        report.AddNumberCell(m_compounding);
        report.AddDbTextCell(kCompoundingUnitId);
        label(kPaymentLabelId);
        report.AddMoneyCell(m_payment.Get(), true, 0, false);
        report.NewRow(kRowPlain);
    }
    if (!report.TestBuildFlags(kReportAdvice)) return;
    // The advice weighs the plan's savings: a loan alone has none to give.
    CPlanDocument* doc = ObjectDocument(*this);
    if (!HeldByPlan(doc)) return;
    const CSDate today = TodaySDate();
    const CCell balance = BalanceAt(today, false);
    const CCell joint = doc->GetTaxablePortValue(CPlanDocument::TaxablePort::Joint);
    for (const bool spouse : {false, true}) {
        // A plan without a spouse has one person to advise, not two.
        if (spouse && !OwnPlanHasSpouse(*this)) break;
        const CCell own =
            doc->GetTaxablePortValue(spouse ? CPlanDocument::TaxablePort::Spouse : CPlanDocument::TaxablePort::Self);
        const CCell available = own + joint * 0.5;
        const CCell earns = doc->GetTaxablePortReturnAt(spouse, today);
        if (!(available > balance) || !(GetFirstRate() > earns)) continue;
        report.AddBlueTextRow(kAdviceHeadingId);
        report.AddDbFormatRow(kPayOffAdviceId,
                              {GetName(), RateString(RateSpec(GetFirstRate())), RateString(RateSpec(earns))});
        // The sentence names the loan, not whose investments would pay it:
        // one is enough.
        return;
    }
}

void CLoanA::Serialize(CArchive& ar) { SerializeFinListOf(ar, RUNTIME_CLASS(CLoanA), RUNTIME_CLASS(CLoan)); }

void CLoanA::RemoveAt(int index) {
    const CLoan* loan = GetLoan(index);
    CPlanDocument* doc = GetPlan() != nullptr ? GetPlan()->GetFacets().document : nullptr;
    if (loan != nullptr && doc != nullptr && (loan->IsHomeLoan() || loan->IsAssetLoan())) {
        const CAssetA& holders = loan->IsHomeLoan() ? doc->GetHomeList() : doc->GetAssetList();
        // The first holder of it as first loan, else the first as second.
        CAsset* byFirst = nullptr;
        CAsset* bySecond = nullptr;
        for (int i = 0; i < holders.GetSize() && byFirst == nullptr; ++i) {
            CAsset* holder = holders.GetAsset(i);
            if (holder == nullptr) continue;
            if (holder->GetFirstLoan() == loan) byFirst = holder;
            if (bySecond == nullptr && holder->GetSecondLoan() == loan) bySecond = holder;
        }
        if (byFirst != nullptr)
            byFirst->ClearLoanSlot(loan);
        else if (bySecond != nullptr)
            bySecond->ClearLoanSlot(loan);
    }
    CFinObjA::RemoveAt(index);
}
