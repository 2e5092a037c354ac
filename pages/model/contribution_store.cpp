/*
 * Writes the dialog's contribution fields into an account and one of its sources, and reads a
 * source back into the same planned form. StoreContribution accepts only a registered tax-deferred
 * source and hands it to a ContributionStore, whose Run goes through the steps that fit the
 * source's type. The steps write directly to the plan and share one result. A refusal stops the
 * run and leaves earlier writes in place, so the order of the steps decides what a refused store
 * has already changed.
 */
#include "pages/model/contribution_store.h"

#include "core/app_constants.h"
#include "core/format_number.h"
#include "pages/model/page_messages.h"
#include "plan/account.h"
#include "plan/dependent.h"
#include "plan/employer_gift.h"
#include "plan/registered_contribution.h"
#include "tax/dpsp_contrib.h"
#include "tax/rpp_defined_benefit.h"
#include "tax/rpp_defined_contrib.h"
#include "tax/tax_def_contrib.h"

namespace {

constexpr uint32_t kBeforeChildBorn = 50178;
constexpr uint32_t kAfterChildAge = 50179;
constexpr uint32_t kAfterRrspAge = 50213;
constexpr uint32_t kRespAboveLimit = 50197;

// Guards the period steps: dates left as they were are neither checked nor stored again, so
// editing only an amount is not refused for an old period.
bool DatesChanged(const CFinObj& source, CSDate start, CSDate until) {
    return !(source.GetStartDate() == start) || !(source.GetEndDate() == until);
}

// The store of one kind of contribution: the account, its source and the
// fields, and the result the first refusal ends.
class ContributionStore {
public:
    // The source, registered and contribution references are views of one object, so a write
    // through one is seen through the others. Nothing is copied, so the arguments must outlive the
    // object.
    ContributionStore(CAccount& account, CFinObj& source, CRegisteredContribution& registered,
                      CTaxDefContrib& contribution, const ContributionFields& fields, const CStrDateA* events)
        : m_account(account), m_source(source), m_registered(registered), m_contribution(contribution),
          m_fields(fields), m_events(events) {}

    // A refused RPP period ends the run before the employer's match is written. The RRSP, RESP and
    // DPSP steps come after StoreMatching, so a refusal there leaves the match or grant stored.
    ContributionStoreResult Run() {
        if (dynamic_cast<CRppDefinedContrib*>(&m_source) || dynamic_cast<CRppDefinedBenefit*>(&m_source))
            if (!StoreRpp()) return m_result;
        StoreMatching();
        if (m_registered.AsRrsp()) {
            StoreRrsp();
            return m_result;
        }
        if (m_registered.AsResp() && !StoreResp()) return m_result;
        if (dynamic_cast<CDpspContrib*>(&m_source)) StoreDpsp();
        return m_result;
    }

private:
    // The result is always false, which lets a step record the refusal and leave in a single
    // return statement.
    bool Refuse(uint32_t message, ContributionField field, std::string fill = {}) {
        m_result.refusal = ContributionRefusal{message, field, std::move(fill)};
        return false;
    }

    // The source's dates set from start and until; a start after the last
    // year until names (a contribution counts in whole years) is refused on
    // the field the user changed (until when the start is kept).
    bool StorePeriod(CSDate start, CSDate until, ContributionField startField, ContributionField untilField) {
        // Tested before either date is written, so a refusal keeps the old period and the source's
        // start can still tell which entry changed. If both were changed, the start entry takes
        // the focus.
        if (MonthBefore(WholeYearsLastYear(until), start, m_events))
            return Refuse(kDateOrderMessage, m_source.GetStartDate() == start ? untilField : startField);
        m_source.SetStartDate(start);
        m_source.SetEndDate(until);
        return true;
    }

    // A percent of salary (choice 0) or an indexed amount (1); switching
    // between them replaces the account's other sources, so the one shown
    // stays the account's only one.
    void StoreAmount(const PlannedContribution& planned) {
        // The present form has to be read before the setters below store the new one. A source at
        // a percent of salary with choice 1 compares true with false, so the other sources are
        // replaced; with choice 0 they stay.
        if (m_registered.IsPercentOfSalary() != (planned.choice == 0)) m_account.ReplaceSources(&m_source);
        if (planned.choice == 1) {
            m_contribution.SetIndexedAmount(planned.amount, planned.rate);
            // Only the amount form carries a rate to the account; a percent of salary leaves the
            // account's growth rate as it is.
            m_account.SetGrowthRate(planned.rate);
        } else {
            m_contribution.SetPercentOfSalary(planned.percent, m_fields.owner | m_fields.salaryOwners);
        }
    }

    bool StoreRpp() {
        // The amount goes in before the period is checked, so a refused period still leaves the
        // new amount stored.
        StoreAmount(m_fields.rpp);
        if (DatesChanged(m_source, m_fields.rpp.start, m_fields.rpp.until)) {
            if (!StorePeriod(m_fields.rpp.start, m_fields.rpp.until, ContributionField::kRppStart,
                             ContributionField::kRppUntil))
                return false;
            m_account.ResolveSourceOverlaps(&m_source);
        }
        if (auto* benefit = dynamic_cast<CRppDefinedBenefit*>(&m_source)) {
            benefit->SetPensionAdjustment(m_fields.pensionAdjustment);
            benefit->SetPensionAdjustmentRate(m_fields.pensionAdjustmentRate);
            // The adjustment starts with the contribution. It is written even when the dates did
            // not change, but not after a refused period.
            benefit->SetPensionAdjustmentStart(m_fields.rpp.start);
        }
        return true;
    }

    // The employer's match of an RRSP or a defined-contribution RPP; an
    // RESP's grant (every period of the account) is a match of its percent
    // up to that percent of the first dollars.
    void StoreMatching() {
        if (m_registered.AsResp()) {
            // Each RESP source holds its own grant, so the loop visits them all and not only the
            // one shown.
            for (CFinObj* source : m_account.GetSources())
                if (CRegisteredContribution* each = AsRegisteredContribution(source); each && each->AsResp())
                    each->AsResp()->SetGrant(m_fields.grantPercent, m_fields.grantFirstDollars);
        } else if (m_registered.AsRrsp() || dynamic_cast<CRppDefinedContrib*>(&m_source)) {
            // The same argument carries either a fraction of salary or a dollar cap, and
            // percentCap tells the account which one it is getting.
            const bool percentCap = m_fields.limitChoice == 0;
            m_account.SetEmployerMatching(m_fields.match, percentCap ? m_fields.limitPercent : m_fields.limitDollars,
                                          0.0, 0.0, percentCap, m_fields.owner, m_fields.employerShare);
        }
    }

    void StoreRrsp() {
        CRrspContribution& rrsp = *m_registered.AsRrsp();
        // Must be read before the loop below, which overwrites the switch on the shown source too;
        // the period step needs to know later that it changed.
        const bool maximizeChanged = m_fields.maximize != rrsp.IsMaximised();
        // Spousal and maximise hold for every RRSP period of the account.
        if (m_fields.spousal != rrsp.IsSpousal() || maximizeChanged)
            for (CFinObj* source : m_account.GetSources())
                if (CRegisteredContribution* each = AsRegisteredContribution(source); each && each->AsRrsp()) {
                    each->AsRrsp()->SetSpousal(m_fields.spousal);
                    each->AsRrsp()->SetMaximise(m_fields.maximize);
                }
        StoreAmount(m_fields.rrsp);
        // A changed maximise switch runs the period step even when the dates are the same, because
        // it affects all the account's RRSP periods.
        if (maximizeChanged || DatesChanged(m_source, m_fields.rrsp.start, m_fields.rrsp.until)) {
            if (MonthBefore(m_registered.GetLatestEnd(), m_fields.rrsp.until, m_events)) {
                const CAppConstants* constants = GetAppConstants();
                // The message names the first age of minimum distributions, or 0 when no constants
                // are loaded. By now the switches and the amount are already stored.
                Refuse(kAfterRrspAge, ContributionField::kRrspUntil,
                       std::to_string(constants ? constants->GetMinDistribution().firstAge : 0));
                return;
            }
            if (!StorePeriod(m_fields.rrsp.start, m_fields.rrsp.until, ContributionField::kRrspStart,
                             ContributionField::kRrspUntil))
                return;
            // A changed switch touched every period, so the whole account is clamped; a changed
            // date only needs the other sources fitted around the one shown.
            if (maximizeChanged) {
                m_account.ClampSourcePeriods(CSDate(), CSDate(), false);
            } else {
                m_account.ResolveSourceOverlaps(&m_source);
            }
        }
        // Set even when no date changed, since StoreAmount may have replaced the account's other
        // sources.
        m_result.sourcesMoved = true;
    }

    // The RESP's period within the child's years; another child takes that
    // child's whole period unchecked. The amount stays within the limit.
    bool StoreResp() {
        const CDependent* child = m_fields.beneficiary;
        // The child is recognised by name. For the same child, changed dates must lie within that
        // child's years, with both end months allowed; when no child is given there are no years
        // to check against and the dates are not stored.
        if (m_fields.beneficiaryName == m_account.GetBeneficiaryName()) {
            if (DatesChanged(m_source, m_fields.respStart, m_fields.respUntil) && child) {
                if (MonthBefore(m_fields.respStart, child->GetRespStartDate(), m_events))
                    return Refuse(kBeforeChildBorn, ContributionField::kRespStart);
                if (MonthBefore(child->GetRespEndDate(), m_fields.respUntil, m_events)) {
                    const CAppConstants* constants = GetAppConstants();
                    return Refuse(kAfterChildAge, ContributionField::kRespUntil,
                                  std::to_string(constants ? constants->GetRespMaxContribAge() : 0));
                }
                if (!StorePeriod(m_fields.respStart, m_fields.respUntil, ContributionField::kRespStart,
                                 ContributionField::kRespUntil))
                    return false;
                m_account.ResolveSourceOverlaps(&m_source);
            }
        } else {
            // Set before the maximum contribution is read below, so the account is asked for its
            // limit with the new child in place.
            m_account.SetBeneficiaryName(m_fields.beneficiaryName);
            if (child) {
                // The dates are also returned, so the caller can show the period that replaced the
                // one entered. Without a child only the name changes.
                m_result.childStart = child->GetRespStartDate();
                m_result.childUntil = child->GetRespEndDate();
                m_source.SetStartDate(*m_result.childStart);
                m_source.SetEndDate(*m_result.childUntil);
            }
        }
        // An amount equal to the maximum is accepted. A refusal here comes after the child and
        // period are stored, but leaves the amount and its rate unchanged.
        if (m_fields.respAmount > m_account.GetMaxContribution().Get()) {
            const CAppConstants* constants = GetAppConstants();
            return Refuse(kRespAboveLimit, ContributionField::kRespAmount,
                          AmountToString(constants ? constants->GetRespAnnualLimit().Get() : 0.0));
        }
        m_contribution.SetIndexedAmount(m_fields.respAmount, m_fields.respRate);
        m_account.SetGrowthRate(m_fields.respRate);
        return true;
    }

    void StoreDpsp() {
        // The share is written only where the source already has an employer gift; none is created
        // here.
        if (CMatchingContribution* matching = m_registered.AsMatching(); matching && matching->GetEmployerGift())
            matching->GetEmployerGift()->SetPercent(m_fields.dpspPercent);
        // StorePeriod's false skips the overlap step, so the other sources are not moved around a
        // refused period. The share set above remains.
        if (DatesChanged(m_source, m_fields.dpspStart, m_fields.dpspUntil) &&
            StorePeriod(m_fields.dpspStart, m_fields.dpspUntil, ContributionField::kDpspStart,
                        ContributionField::kDpspUntil))
            m_account.ResolveSourceOverlaps(&m_source);
    }

    CAccount& m_account;
    CFinObj& m_source;
    CRegisteredContribution& m_registered;
    CTaxDefContrib& m_contribution;
    const ContributionFields& m_fields;
    // The plan's event dates, which named dates in the fields resolve against.
    const CStrDateA* m_events;
    ContributionStoreResult m_result;
};

}  // namespace

// The default choice of 0 stands for the percent form: a source at 5 percent of salary gives
// choice 0, percent 0.05 and amount 0. An indexed source sets choice 1 and leaves the percent at
// 0.
PlannedContribution PlannedContributionOf(const CRegisteredContribution& registered, const CFinObj& source) {
    PlannedContribution planned;
    if (registered.IsPercentOfSalary()) {
        planned.percent = registered.GetPercent().Get();
    } else {
        planned.amount = registered.GetAmount().Get();
        planned.rate = registered.GetIndexationRate();
        planned.choice = 1;
    }
    planned.start = source.GetStartDate();
    planned.until = source.GetEndDate();
    return planned;
}

ContributionStoreResult StoreContribution(CAccount& account, CFinObj& source, const ContributionFields& fields,
                                          const CStrDateA* events) {
    CRegisteredContribution* registered = AsRegisteredContribution(&source);
    auto* contribution = dynamic_cast<CTaxDefContrib*>(&source);
    // The empty result has no refusal, so the caller cannot tell a source that was passed over
    // from one that was stored.
    if (!account.IsTaxDeferred() || !registered || !contribution) return {};
    return ContributionStore(account, source, *registered, *contribution, fields, events).Run();
}
