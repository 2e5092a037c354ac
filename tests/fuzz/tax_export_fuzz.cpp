// A tax program's export file from arbitrary bytes, read into a plan whose
// objects a fake stands for: every value handed on must be usable.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "core/text_string_table.h"
#include "document/tax_import.h"
#include "tests/fuzz/scratch_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

class CheckingPlan : public CTaxImportTarget {
public:
    void SetHasSpouse(bool hasSpouse) override { m_spouse = hasSpouse; }
    bool HasSpouse() const override { return m_spouse; }
    void SetName(TaxPerson person, const std::string&) override { CheckPerson(person); }
    void SetBirthDate(TaxPerson person, const std::string&) override { CheckPerson(person); }
    void SetSalary(TaxPerson person, CCell amount, bool, bool inUse) override {
        CheckPerson(person);
        Check(std::isfinite(amount.Get()) && amount >= 0.0 && inUse == (amount != 0.0));
    }
    int GetTaxRegionCount() const override { return 13; }
    void SetProvince(TaxPerson person, int region) override { Check(region >= 0 && region < 13), CheckPerson(person); }
    void SetIncomeTax(TaxPerson person, CCell amount) override { CheckAmount(person, amount); }
    void SetQuebecTax(TaxPerson person, CCell amount) override { CheckAmount(person, amount); }
    void SetTotalIncome(TaxPerson person, CCell amount) override { CheckAmount(person, amount), Check(amount >= 0.0); }
    void SetAverageRate(TaxPerson person, CCell rate) override {
        CheckAmount(person, rate), Check(rate >= 0.0 && rate <= 1.0);
    }
    void SetPensionAmount(TaxPerson person, CCell amount, bool) override { CheckAmount(person, amount); }
    void SetPensionStartAge(TaxPerson person, int) override { CheckPerson(person); }
    bool HasDependant(const std::string& name) const override { return m_dependants.count(name) != 0; }
    void AddDependant(const std::string& name, const std::string&) override { Check(m_dependants.insert(name).second); }

private:
    void CheckPerson(TaxPerson person) const { Check(person == TaxPerson::self || m_spouse); }
    void CheckAmount(TaxPerson person, CCell amount) const { CheckPerson(person), Check(std::isfinite(amount.Get())); }

    bool m_spouse = false;
    std::set<std::string> m_dependants;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Keys are string-table texts; the runtime folder holds the table.
    static const bool loaded = ProgramStringTable().Load("moxres.rdb");
    Check(loaded);
    static const FuzzScratchFile scratch("tax_export_fuzz.tax");
    scratch.Write(data, size);
    CheckingPlan plan;
    Check(ImportTaxExport(scratch.Path(), plan));
    return 0;
}
