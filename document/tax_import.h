#pragma once
// A new plan filled from a tax-preparation program's export file: a profile
// file whose one section ("TAX") holds the people, their province, incomes,
// taxes, average tax rates, pensions and dependants.
//
// The reading is separate from the plan objects it fills: CTaxImportTarget
// names each change the way the plan makes it (the people's setters, the
// salaries, the before-retirement tax records, the pensions, the dependants),
// and the document answers it over its own objects.

#include <string>

#include "core/cell.h"

enum class TaxPerson { self, spouse };

class CTaxImportTarget {
public:
    virtual ~CTaxImportTarget() = default;

    // The people (their setters broadcast their plan events).
    virtual void SetHasSpouse(bool hasSpouse) = 0;
    virtual bool HasSpouse() const = 0;
    virtual void SetName(TaxPerson person, const std::string& name) = 0;
    virtual void SetBirthDate(TaxPerson person, const std::string& date) = 0;

    // The person's first salary (kinds: inflow, taxable, employment or
    // self-employment, the person's owner bit): its amount at the plan's
    // inflation rate, in use exactly when inUse, and employment or
    // self-employment kinds.
    virtual void SetSalary(TaxPerson person, CCell amount, bool selfEmployed, bool inUse) = 0;

    // The person's tax record before retirement.
    virtual int GetTaxRegionCount() const = 0;
    virtual void SetProvince(TaxPerson person, int region) = 0;
    virtual void SetIncomeTax(TaxPerson person, CCell amount) = 0;
    virtual void SetQuebecTax(TaxPerson person, CCell amount) = 0;
    virtual void SetTotalIncome(TaxPerson person, CCell amount) = 0;
    // Both tax records of the person, before and after retirement: back to
    // their default mode, then the average rate (a fraction).
    virtual void SetAverageRate(TaxPerson person, CCell rate) = 0;

    // The person's first pension.
    virtual void SetPensionAmount(TaxPerson person, CCell amount, bool inUse) = 0;
    virtual void SetPensionStartAge(TaxPerson person, int age) = 0;

    virtual bool HasDependant(const std::string& name) const = 0;
    virtual void AddDependant(const std::string& name, const std::string& birthDate) = 0;
};

// Reads the export file into the plan, key by key in the file's documented
// order. False when the file is missing or unreadable (nothing changed).
// A missing key keeps the plan's default; an amount that does not read as
// an amount leaves its value unchanged; a province outside the tax table's
// regions is ignored; an average rate above 1 (and at most 100) is a
// percentage.
bool ImportTaxExport(const std::string& path, CTaxImportTarget& plan);
