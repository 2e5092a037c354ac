#pragma once
// CLoanHolder: what a loan needs of the home or asset that holds it as its
// first or second loan. The loan lies in the plan's loan list and is only
// referenced by its holder; a loan finds its holder by walking the plan's
// homes (a mortgage) or assets (a loan on another asset) for the one that
// references it.

#include "core/month_date.h"

class CLoan;

class CLoanHolder {
public:
    virtual ~CLoanHolder() = default;

    virtual CLoan* GetFirstLoan() const = 0;
    virtual CLoan* GetSecondLoan() const = 0;
    // Drops the holder's reference (the loan is being removed from the plan).
    virtual void ClearFirstLoan() = 0;
    virtual void ClearSecondLoan() = 0;
    // Whether the holder is an asset (a home is one too) that is sold at its
    // end date: only such a sale settles what remains of its loans. A holder
    // kept to the end of the plan, or one that is no asset (a stock option
    // grant), settles nothing.
    virtual bool IsSoldAtEnd() const = 0;
    // The month the holder ends (and is sold at), resolved.
    virtual CSDate GetHolderEndDate() const = 0;
};
