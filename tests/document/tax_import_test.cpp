/*
 * Feeds short tax export texts through ImportTaxExport and checks which changes reach the plan,
 * and in which order. The target is a recording plan that turns each setter call into one line of
 * text, so a test compares whole logs and also catches a call that should not have happened. The
 * fixture writes the text to a file in a temporary folder, imports it and hands back the log. The
 * log and the dependants last for the whole test, so a second import must clear the log first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "document/tax_import.h"
#include "tests/platform/base/temp_folder.h"

namespace {

// Records every change in order, as "Operation(person): value".
class RecordingPlan : public CTaxImportTarget {
public:
    void SetHasSpouse(bool hasSpouse) override {
        // Kept as well as logged, because HasSpouse has to answer with what the import has just
        // set.
        spouse = hasSpouse;
        Log("HasSpouse", hasSpouse ? "1" : "0");
    }
    bool HasSpouse() const override { return spouse; }
    void SetName(TaxPerson p, const std::string& name) override { Log("Name", name, p); }
    void SetBirthDate(TaxPerson p, const std::string& date) override { Log("BirthDate", date, p); }
    void SetSalary(TaxPerson p, CCell amount, bool selfEmployed, bool inUse) override {
        Log("Salary", Number(amount) + (selfEmployed ? " self" : " employed") + (inUse ? " in use" : " unused"), p);
    }
    // Regions run from 0 to 12 with this count, so 13 is the first number past the end; a test
    // below uses it.
    int GetTaxRegionCount() const override { return 13; }
    void SetProvince(TaxPerson p, int region) override { Log("Province", std::to_string(region), p); }
    void SetIncomeTax(TaxPerson p, CCell amount) override { Log("IncomeTax", Number(amount), p); }
    void SetQuebecTax(TaxPerson p, CCell amount) override { Log("QuebecTax", Number(amount), p); }
    void SetTotalIncome(TaxPerson p, CCell amount) override { Log("TotalIncome", Number(amount), p); }
    void SetAverageRate(TaxPerson p, CCell rate) override { Log("AverageRate", Number(rate), p); }
    void SetPensionAmount(TaxPerson p, CCell amount, bool inUse) override {
        Log("Pension", Number(amount) + (inUse ? " in use" : " unused"), p);
    }
    void SetPensionStartAge(TaxPerson p, int age) override { Log("PensionAge", std::to_string(age), p); }
    bool HasDependant(const std::string& name) const override {
        for (const std::string& d : dependants)
            if (d == name) return true;
        return false;
    }
    void AddDependant(const std::string& name, const std::string& birthDate) override {
        // The new name joins the list HasDependant searches, so a name added earlier in an import
        // counts as existing.
        dependants.push_back(name);
        Log("Dependant", name + " " + birthDate);
    }

    bool spouse = false;
    std::vector<std::string> dependants;
    std::vector<std::string> log;

private:
    static std::string Number(CCell value) {
        // to_string writes six decimals: 82000.5 becomes "82000.500000" and is cut to "82000.5".
        // For 61000 the cut stops at the point, which protects the zeros before it, and the next
        // line drops the point.
        std::string text = std::to_string(value.Get());
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // Entries about the household, such as HasSpouse and Dependant, use the default person and so
    // carry no suffix, just like the first person's.
    void Log(const char* what, const std::string& value, TaxPerson p = TaxPerson::self) {
        log.push_back(std::string(what) + (p == TaxPerson::spouse ? "(spouse)" : "") + ": " + value);
    }
};

class TaxImport : public ::testing::Test {
protected:
    // The string table is shared by the whole program, so TearDown empties it again. A failed load
    // ends the test before its body runs.
    void SetUp() override { ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb")); }
    void TearDown() override { ProgramStringTable().Clear(); }
    std::vector<std::string> Import(const std::string& text) {
        WriteText(m_path, text);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ImportTaxExport(m_path, plan));
        return plan.log;
    }
    TempFolder m_folder;
    // Built from m_folder, which must therefore stay declared before it.
    std::string m_path = m_folder / "export.tax";
    RecordingPlan plan;
};

TEST_F(TaxImport, EveryKeyInItsOrder) {
    // The text below gives the keys in a very different order, so this list pins the import's own
    // order. It also pins the conversions: a rate of 24 is a percentage and becomes 0.24 while
    // 0.21 stays, "12,000" loses its comma, and an income of -5 becomes 0.
    const std::vector<std::string> expected = {
        "HasSpouse: 1",
        "Name: Jeanne Tremblay",
        "Name(spouse): Luc Tremblay",
        "BirthDate: 3/15/1970",
        "BirthDate(spouse): 7/1/1968",
        "Province: 10",
        "Province(spouse): 10",
        "Salary: 82000.5 self in use",
        "Salary(spouse): 61000 employed in use",
        "IncomeTax: 9000",
        "IncomeTax(spouse): 7000",
        "QuebecTax: 8500",
        "QuebecTax(spouse): 6400",
        "TotalIncome: 85000",
        "TotalIncome(spouse): 0",
        "AverageRate: 0.24",
        "AverageRate(spouse): 0.21",
        "Pension: 12000 in use",
        "PensionAge: 60",
        "Pension(spouse): 0 unused",
        "Dependant: Anne 5/2010",
        "Dependant: Marc 9/2014",
    };
    EXPECT_EQ(Import("[TAX]\n"
                     "DEPENDANTNAME1=Anne\nDEPENDANTBDATE1=5/2010\n"
                     "SPOUSEPENSION=0\nPENSIONAGE=60\nPENSION=12,000\n"
                     "SPOUSETAXRATE=0.21\nTAXRATE=24\n"
                     "SPOUSEINCOME=-5\nINCOME=85000\nSPOUSETP1TAX=6400\nTP1TAX=8500\nSPOUSET1TAX=7000\nT1TAX=9000\n"
                     "SPOUSESALARY=61000\nSPOUSESELFEMPLOYED=0\nSALARY=82000.50\nSELFEMPLOYED=1\n"
                     "PROVINCE=10\nSPOUSEBDATE=7/1/1968\nBDATE=3/15/1970\nSPOUSENAME=Luc Tremblay\n"
                     "NAME=Jeanne Tremblay\nMARRIED=1\n"
                     "DEPENDANTNAME2=Marc\nDEPENDANTBDATE2=9/2014\n"),
              expected);
}

TEST_F(TaxImport, NotMarriedReadsNoSpouseKey) {
    // The spouse's keys are all filled in, yet none leaves an entry once MARRIED is 0.
    const std::vector<std::string> expected = {"HasSpouse: 0", "Name: Jeanne", "Province: 2",
                                               "Salary: 0 employed unused"};
    EXPECT_EQ(Import("[TAX]\nMARRIED=0\nNAME=Jeanne\nSPOUSENAME=Luc\nSPOUSEBDATE=1/1960\nPROVINCE=2\n"
                     "SALARY=-100\nSPOUSESALARY=50000\nSPOUSETAXRATE=0.3\nSPOUSEPENSION=9000\n"
                     "SPOUSEPENSIONAGE=61\n"),
              expected)
        << "a negative salary is 0 and out of use";
}

TEST_F(TaxImport, DependantsStopAtTheFirstMissingName) {
    // Put straight into the list, so Paul exists before the import without a log entry. Dependants
    // 2 and 3 are passed over but do not end the numbering: Eve, the fourth, is still added, while
    // Zoe, the sixth, lies behind the gap.
    plan.dependants = {"Paul"};
    const std::vector<std::string> expected = {"HasSpouse: 1", "Dependant: Anne 5/2010", "Dependant: Eve 2/2020"};
    EXPECT_EQ(Import("[TAX]\n"
                     "DEPENDANTNAME1=Anne\nDEPENDANTBDATE1=5/2010\n"
                     "DEPENDANTNAME2=Marc\n"
                     "DEPENDANTNAME3=Paul\nDEPENDANTBDATE3=1/2001\n"
                     "DEPENDANTNAME4=Eve\nDEPENDANTBDATE4=2/2020\n"
                     "DEPENDANTNAME6=Zoe\nDEPENDANTBDATE6=2/2022\n"),
              expected)
        << "no birth date: skipped; an existing name: skipped; the loop stops at 5";
}

TEST_F(TaxImport, ValuesThatCannotBeUsedChangeNothing) {
    // The two usable values among the bad ones still arrive: "30%" reads as 0.3, and the pension
    // is set although its age of 0 is dropped.
    const std::vector<std::string> expected = {"HasSpouse: 0", "AverageRate: 0.3", "Pension: 5000 in use"};
    EXPECT_EQ(Import("[TAX]\nMARRIED=0\nPROVINCE=13\nSALARY=lots\nT1TAX=12.3.4\nINCOME=\n"
                     "TAXRATE=30%\nPENSION=5000\nPENSIONAGE=0\n"),
              expected)
        << "a province beyond the table, amounts that do not read, an empty income";
    // Without this the entries of the first import would still stand in front of the second's.
    plan.log.clear();
    WriteText(m_path, "[TAX]\nMARRIED=0\nPROVINCE=-1\nTAXRATE=101\n");
    ASSERT_TRUE(ImportTaxExport(m_path, plan));
    EXPECT_EQ(plan.log, std::vector<std::string>{"HasSpouse: 0"}) << "a negative province, a rate above 100";
}

TEST_F(TaxImport, AMissingFileIsRefused) {
    EXPECT_FALSE(ImportTaxExport(m_folder / "absent.tax", plan));
    EXPECT_FALSE(ImportTaxExport(m_folder / "", plan)) << "a folder does not read";
    // Both refusals come before the plan is touched: not even HasSpouse was called.
    EXPECT_TRUE(plan.log.empty());
    // A file that reads but holds nothing is accepted, unlike one that cannot be read.
    WriteText(m_path, "");
    EXPECT_TRUE(ImportTaxExport(m_path, plan));
    EXPECT_EQ(plan.log, std::vector<std::string>{"HasSpouse: 1"}) << "an empty export: the defaults";
}

}  // namespace
