#pragma once
// What the plan's own what-if assumptions (ids 1-4 and 7-10) read and write
// of the two people and of their tax settings, which the document does not
// hold yet: the people's record and the tax records join it with their own
// libraries and then answer these. Until then a document has neither, offers
// only the assumptions it holds itself (5 and 6), and tests hand it fakes.
// Per-person operations take firstPerson: true for the first person, false
// for the spouse.

#include <cstdint>

#include "core/cell.h"
#include "core/month_date.h"

class CAssumptionPeople {
public:
    virtual ~CAssumptionPeople() = default;
    virtual bool HasSpouse() const = 0;
    virtual CSDate GetBirthDate(bool firstPerson) const = 0;
    // Whole years.
    virtual int16_t GetRetireAge(bool firstPerson) const = 0;
    // The life expectancy: the age at death.
    virtual int16_t GetDeathAge(bool firstPerson) const = 0;
    // The people's setters, which move the plan's event dates.
    virtual void SetRetireAge(bool firstPerson, int16_t age) = 0;
    virtual void SetDeathAge(bool firstPerson, int16_t age) = 0;
};

class CAssumptionTaxRates {
public:
    virtual ~CAssumptionTaxRates() = default;
    // The average rate (a fraction) of the person's tax record before or in
    // retirement.
    virtual CCell GetAverageRate(bool firstPerson, bool inRetirement) const = 0;
    virtual void SetAverageRate(bool firstPerson, bool inRetirement, CCell rate) = 0;
};
