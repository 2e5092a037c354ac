#pragma once
// What the plan's own what-if assumptions (ids 1-4) read and write of the two
// people: the document answers them from its people's record (CInfo), and
// tests may hand it a fake.
// Per-person operations take firstPerson: true for the first person, false
// for the spouse.

#include <cstdint>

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
