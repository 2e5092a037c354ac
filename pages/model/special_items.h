#pragma once
// The special income and special expense dialogs' rules: whether an item
// ends before a month, the expense's total sentence, and to whom an income
// belongs and where it goes (its owner bit and its taxable portfolio).

#include <string>

#include "core/month_date.h"

class CFinObj;
class CMoxDoc;
class CSpecialExp;
class CSpecialInc;

// The item's end, resolved through the plan's event dates, lies before the month.
bool EndsBefore(const CFinObj& item, CSDate month, const CStrDateA* events);

// The expense's total in today's dollars from the first month it counts to
// its end or the End of Plan, whichever is earlier, through the template
// ("%1" first month, "%2" end, "%3" money); the past sentence (6650) when
// that end is before today.
std::string SpecialExpenseTotalSentence(CSpecialExp& expense, CMoxDoc& doc, const std::string& pattern, CSDate today);

// Who receives an income.
enum class Recipient { You = 0, Spouse = 1, Both = 2 };
// You for the first person's owner bit, Spouse for the spouse's, else Both.
Recipient RecipientOf(const CSpecialInc& income);
// The owner bit of the recipient (none for both), and the first source link
// the recipient's taxable portfolio when the income is invested, none when it
// pays expenses. A plan without a spouse files every income as the first
// person's: there is no spouse's portfolio to link.
void StoreRecipient(CSpecialInc& income, CMoxDoc& doc, Recipient recipient, bool invest);
