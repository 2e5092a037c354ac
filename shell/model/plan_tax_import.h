#pragma once
// CPlanTaxImport: a new plan's own objects, as a tax program's export fills
// them. The people through their setters; the first salary and the first
// pension of each person, found by the person's kinds as a new plan makes
// them; the before-retirement tax records (both records for the average
// rate); and the plan's dependants.

#include <string>

#include "document/tax_import.h"

class CMoxDoc;
class CPension;
class CSalary;
class CTaxInfo;

class CPlanTaxImport : public CTaxImportTarget {
public:
    explicit CPlanTaxImport(CMoxDoc& plan) : m_plan(plan) {}

    void SetHasSpouse(bool hasSpouse) override;
    bool HasSpouse() const override;
    void SetName(TaxPerson person, const std::string& name) override;
    void SetBirthDate(TaxPerson person, const std::string& date) override;
    void SetSalary(TaxPerson person, CCell amount, bool selfEmployed, bool inUse) override;
    int GetTaxRegionCount() const override;
    void SetProvince(TaxPerson person, int region) override;
    void SetIncomeTax(TaxPerson person, CCell amount) override;
    void SetQuebecTax(TaxPerson person, CCell amount) override;
    void SetTotalIncome(TaxPerson person, CCell amount) override;
    void SetAverageRate(TaxPerson person, CCell rate) override;
    void SetPensionAmount(TaxPerson person, CCell amount, bool inUse) override;
    void SetPensionStartAge(TaxPerson person, int age) override;
    bool HasDependant(const std::string& name) const override;
    void AddDependant(const std::string& name, const std::string& birthDate) override;

private:
    // Null when the plan has none of the person's (the user removed it).
    CSalary* FindSalary(TaxPerson person) const;
    CPension* FindPension(TaxPerson person) const;
    CTaxInfo& BeforeRetirement(TaxPerson person) const;

    CMoxDoc& m_plan;
};
