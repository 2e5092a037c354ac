/*
 * Holds the rules behind the special income and expense dialogs. The expense side cuts the item's
 * span at the plan's end and words its total. The income side maps between a recipient and the
 * owner kinds, and StoreRecipient sets the owner and the portfolio link together so that the two
 * agree.
 */
#include "pages/model/special_items.h"

#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "portfolio/taxable_port.h"

namespace {
constexpr uint32_t kPastExpenseSentence = 6650;

std::string MonthText(CSDate date) {
    std::string text;
    date.Format(text);
    return text;
}
}  // namespace

bool EndsBefore(const CFinObj& item, CSDate month, const CStrDateA* events) {
    return MonthBefore(item.GetEndDate(), month, events);
}

std::string SpecialExpenseTotalSentence(CSpecialExp& expense, CMoxDoc& doc, const std::string& pattern, CSDate today) {
    const CSDate planEnd = CSDate::EndOfPlan().Resolve(&doc.GetEventDates());
    const CSDate itemEnd = expense.GetEndDate().Resolve(&doc.GetEventDates());
    const CSDate end = itemEnd < planEnd ? itemEnd : planEnd;
    // An end equal to today is not past, so the total is still worded for it.
    if (end < today) return ResText(kPastExpenseSentence);
    CSDate first;
    // The call comes before the sentence is built because the first month shown is read from the
    // variable handed to it here.
    const CCell total = expense.GetTotalCost(doc, first);
    return FormatTemplate(pattern, MonthText(first), MonthText(end), FormatAmount(total.Get(), 0, true, false));
}

Recipient RecipientOf(const CSpecialInc& income) {
    if (income.IsFirstPersonOwner()) return Recipient::You;
    if (income.IsSpouseOwner()) return Recipient::Spouse;
    return Recipient::Both;
}

void StoreRecipient(CSpecialInc& income, CMoxDoc& doc, Recipient recipient, bool invest) {
    // This must precede the switch, which would otherwise file the income under a spouse the plan
    // does not have.
    if (!doc.HasSpouse()) recipient = Recipient::You;
    CEffGen* portfolio = nullptr;
    switch (recipient) {
    case Recipient::You:
        income.UpdateOwnerKinds(EffKindsOwnerSelf());
        portfolio = doc.GetSelfTaxablePort();
        break;
    case Recipient::Spouse:
        income.UpdateOwnerKinds(EffKindsOwnerSpouse());
        portfolio = doc.GetSpouseTaxablePort();
        break;
    case Recipient::Both:
        income.UpdateOwnerKinds(CFlagSet());
        portfolio = doc.GetJointTaxablePort();
        break;
    }
    // The link is written in both cases, so an income that is no longer invested loses its earlier
    // portfolio.
    income.SetSource1(invest ? portfolio : nullptr);
}
