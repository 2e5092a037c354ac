#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "import/model/t_import.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/core/archive_test_util.h"
#include "tests/import/model/import_fixture.h"

namespace t_import_test {

class TImport : public ImportTest {
protected:
    // Reads the fixture's current data file at each call and answers 0 on success. The fetch tests
    // assert that 0 first, since a fetch without a connection would prove nothing.
    int16_t Connect() { return import->Connect(nullptr, dataFile); }
    // Searches in list order and answers the first match. The pointer leads into the import's own
    // list, so it should be used before the next fetch. Null means that no such item was imported,
    // which some tests check on purpose.
    const CInvestment* Investment(const std::string& key) {
        for (int i = 0; i < import->GetInvestments().GetSize(); ++i) {
            const CInvestment* item = import->GetInvestments().GetInvestment(i);
            if (item->GetImportKey() == key) return item;
        }
        return nullptr;
    }
    // A plan with the retirement goal's portfolios.
    CMoxDoc& Plan() {
        // The setup runs once per test. Repeated calls hand back the same plan, so portfolio
        // pointers taken from it earlier can still be compared with those of the imported items.
        if (!m_planMade) {
            m_plan.InitPlanDefaults();
            m_plan.CreateRetirementGoal();
            m_planMade = true;
        }
        return m_plan;
    }

private:
    // Imported investments refer to portfolios of this plan by pointer; they are not copies.
    CMoxDoc m_plan;
    bool m_planMade = false;
};

TEST_F(TImport, LivingExpensesAreTopLevelTotalsAboveTheMinimum) {
    ASSERT_EQ(Connect(), 0);
    // Expenses answer 1 here, where items were found, and 0 in the fault cases without
    // transactions. Loans and investments answer 0 on success.
    EXPECT_EQ(import->FetchLivingExpenses(CSDate(2024, 3), CSDate(2024, 5), 100.0), 1);
    const CLvImDetA& items = import->GetLivingExpenseItems();
    struct Expected {
        int32_t id;
        const char* name;
        double amount;
    };
    // Restaurants fold into Épicerie, Utilities into Housing; the brokerage's
    // groceries, Salary and its Bonus, Transfers (kind 0), the days outside
    // the range and Entertainment (exactly the minimum) stay out.
    const Expected expected[] = {
        {5, "Auto", 250.0}, {10, "Épicerie", 295.75}, {20, "Housing", 1620.0}, {50, "Gifts", 200.0}};
    // An assertion, not an expectation: the loop below indexes four items and must not run on a
    // shorter list.
    ASSERT_EQ(items.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items.At(i).GetCategoryKey(), expected[i].id);
        EXPECT_EQ(items.At(i).GetName(), expected[i].name);
        // A parent key of 0 marks a top-level category; amounts of subcategories have already been
        // added to it.
        EXPECT_EQ(items.At(i).GetParentKey(), 0);
        EXPECT_DOUBLE_EQ(items.At(i).GetAnnualAmount().Get(), expected[i].amount);
    }
    // Keeps the arguments of the last call with ordinal 4, the one that opens the transaction
    // list.
    std::string range;
    for (const TConCall& call : standIn->GetCallLog())
        if (call.ordinal == 4) range = call.arguments;
    // The dates given to the fetch name only months. They widen to whole months: March 2024 begins
    // on the 1st and May 2024 ends on the 31st.
    EXPECT_EQ(range, "1 1/3/2024 31/5/2024 65535 2") << "connection, the range, every account, the list";
    EXPECT_EQ(progress.events.front(), "begin 6189");
    EXPECT_EQ(progress.steps, 12) << "a step per transaction, skipped ones too";
    EXPECT_EQ(import->Disconnect(), 0);
    EXPECT_EQ(standIn->OpenListCount(), 0);
}

TEST(TImportCalendar, FebruaryFollowsTheGregorianRule) {
    struct Case {
        int year;
        int month;
        int days;
    };
    // 2000 divides by 400 and keeps its leap day, while 1900 and 2100 divide by 100 but not by 400
    // and have 28 days. 2024 is the plain case of a year divisible by 4.
    const Case cases[] = {{2000, 2, 29}, {2024, 2, 29}, {2100, 2, 28}, {1900, 2, 28},
                          {2026, 2, 28}, {2026, 4, 30}, {2026, 12, 31}};
    for (const Case& c : cases) EXPECT_EQ(CTImport::DaysInMonth(CSDate(c.year, c.month)), c.days) << c.year;
}

TEST_F(TImport, LoansAreBuiltFromTheirAccounts) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(import->FetchLoans(), 0);
    import->Disconnect();
    // Read after disconnecting: the loans are the import's own objects and need no open list.
    CLoanA& loans = import->GetLoans();
    ASSERT_EQ(loans.GetSize(), 4) << "the 99-cent loan is skipped";

    const CLoan& car = *loans.GetLoan(0);
    EXPECT_EQ(car.GetName(), "Car Loan");
    EXPECT_EQ(car.GetSourceName(), "Car Loan");
    EXPECT_EQ(car.GetKinds(), EffKindsPersonalLoans());
    EXPECT_EQ(car.GetStartDate(), CSDate(2022, 4));
    // Terms come in hundredths of a year. 1550 is 15.5 years, of which the whole 15 are kept.
    EXPECT_EQ(car.GetTermYears(), 15) << "1550 hundredths";
    // The end follows from the cut term: 15 times 12 is 180 months after April 2022, hence April
    // 2037, without the half year. The cast has GetEndDate looked up in CFinObj instead of CLoan.
    EXPECT_EQ(static_cast<const CFinObj&>(car).GetEndDate(), CSDate(2037, 4)) << "180 months on";
    // Rates are held as fractions: 0.065 is 6.5 percent.
    EXPECT_DOUBLE_EQ(car.GetFirstRate().Get(), 0.065);
    EXPECT_EQ(car.GetBalanceDate(), CSDate(2026, 1));
    EXPECT_EQ(car.GetCurrentBalance(), 18000.0);
    EXPECT_EQ(car.GetOpeningAmount(), 25000.0);
    EXPECT_TRUE(car.GetEarlyPayoff());
    // The payoff time uses the same unit as the term: 500 hundredths are 5 years, so April 2022
    // becomes April 2027, ten years before the regular end.
    EXPECT_EQ(car.GetPayoffDate(), CSDate(2027, 4)) << "500 hundredths: 60 months on";
    EXPECT_FALSE(car.IsFutureLoan());

    const CLoan& credit = *loans.GetLoan(1);
    EXPECT_EQ(credit.GetName(), "Line of Credit");
    // Half a year has no whole year in it, so the term is 0 and the end date falls on the start
    // date.
    EXPECT_EQ(credit.GetTermYears(), 0) << "50 hundredths";
    EXPECT_EQ(static_cast<const CFinObj&>(credit).GetEndDate(), credit.GetStartDate());
    EXPECT_FALSE(credit.GetEarlyPayoff());

    const CLoan& boat = *loans.GetLoan(2);
    EXPECT_TRUE(boat.IsFutureLoan());
    EXPECT_EQ(boat.GetCurrentBalance(), 30000.0) << "a future loan without balance owes its opening amount";
    EXPECT_EQ(boat.GetBalanceDate(), CSDate(2027, 3));
    EXPECT_EQ(loans.GetLoan(3)->GetPaymentsPerYear(), 4);
    EXPECT_EQ(progress.events.front(), "begin 6269");
    // Five records against four loans: the skipped loan moves the progress on as well.
    EXPECT_EQ(progress.steps, 5) << "a step per loan record";
}

TEST_F(TImport, InvestmentsGoToThePortfolioTheirAccountFeeds) {
    ASSERT_EQ(Connect(), 0);
    CMoxDoc& plan = Plan();
    EXPECT_EQ(import->FetchInvestments(plan), 0);
    import->Disconnect();
    EXPECT_EQ(standIn->OpenListCount(), 0);
    EXPECT_EQ(import->GetInvestments().GetSize(), 7);

    struct Expected {
        const char* key;
        const char* name;
        CEffGen* portfolio;
        double value;
        double costBasis;
        int16_t type;
        int16_t assetClass;
        const char* symbol;
        const char* why;
    };
    // Two properties of the account choose the portfolio. Without the 0x40 flag it is the taxable
    // one, even with code 7712. With the flag it is a tax-deferred one: the spouse's for code
    // 7712, one's own for another code.
    CEffGen* spouseDeferred = plan.GetSpouseTaxDefPort();
    CEffGen* selfTaxable = plan.GetSelfTaxablePort();
    CEffGen* selfDeferred = plan.GetSelfTaxDefPort();
    // A key is the account's name, a colon and the holding's name. Cash is an item of its own,
    // named with a trailing blank that the key keeps, and its cost basis equals its value. A
    // holding without a market value is still imported, at 0.
    const Expected expected[] = {
        {"Spousal RRSP:Cash ", "Cash ", spouseDeferred, 1500, 1500, 4, -4, "", "cash; 0x40 and 7712: spouse"},
        {"Spousal RRSP:Maple Bank", "Maple Bank", spouseDeferred, 5230.5, 4000, 1, -1, "MPL", "a stock"},
        {"Joint Brokerage:Canada Bond 2030", "Canada Bond 2030", selfTaxable, 10250, 10000, 2, -3, "CB30",
         "7712 without 0x40: taxable"},
        {"Joint Brokerage:Balanced Fund", "Balanced Fund", selfTaxable, 3120.75, 2800, 0, 0, "BALF",
         "a mutual fund of kind 7"},
        {"Joint Brokerage:Rare Coins", "Rare Coins", selfTaxable, 900, 0, 8, -6, "COIN",
         "an unknown type; no cost basis"},
        {"My RRSP:Very Long Security Name That Fills Its Field Whole!",
         "Very Long Security Name That Fills Its Field Whole!", selfDeferred, 2000, 1500, 1, -2, "LONG",
         "0x40 with another code; a name filling its field"},
        {"My RRSP:No Price Inc", "No Price Inc", selfDeferred, 0, 250, 1, -1, "NOPR", "no market value"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.why);
        const CInvestment* item = Investment(e.key);
        // Stops before the pointer is used below; a missing item would otherwise crash the run.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetName(), e.name);
        // Compares addresses, so the fetch must have been given the very plan the expected
        // pointers came from.
        EXPECT_EQ(item->GetPortfolio(), e.portfolio);
        EXPECT_EQ(item->GetValue(), e.value);
        EXPECT_EQ(item->GetCostBasis(), e.costBasis);
        EXPECT_EQ(item->GetSecurityType(), e.type);
        // Asset classes are written as plain numbers in the table and wrapped here for the
        // comparison.
        EXPECT_EQ(item->GetAssetClass(), AssetClassRef(e.assetClass));
        EXPECT_EQ(item->GetSymbol(), e.symbol);
    }
    EXPECT_EQ(Investment("Joint Brokerage:Cash "), nullptr) << "no cash, no item";
    EXPECT_EQ(Investment("My RRSP:Sold Out Co"), nullptr) << "quantity 0";
    // The step is one ninth, for nine accounts. std::to_string prints six decimals, giving
    // 0.111111, and the event text must match that exactly.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"begin 6312", "step size " + std::to_string(1.0 / 9)}));
    EXPECT_EQ(progress.steps, 9) << "a step per account, of any type";
}

TEST(TImportRecords, AssetKindsAndTypeNames) {
    // Indexed by kind. Several kinds share a class: 1 and 8 give -1, 4 and 9 give -3. Kinds 0, 7
    // and those from 10 up give 0, which is also what the mutual fund of kind 7 gets above.
    const int16_t classes[16] = {0, -1, -6, -2, -3, -4, -7, 0, -1, -3, 0, 0, 0, 0, 0, 0};
    for (uint16_t kind = 0; kind < 16; ++kind) {
        EXPECT_EQ(ImportedAssetClass(kind), classes[kind]) << kind;
        // Setting the upper twelve bits must change nothing: kind 5 becomes 0xFFF5 and still gives
        // -4.
        EXPECT_EQ(ImportedAssetClass(static_cast<uint16_t>(kind | 0xFFF0)), classes[kind]) << "low four bits only";
    }
}

// A fault on one call of the library: what the fetch answers.
struct FaultCase {
    // Three fields: the ordinal of a library call, which of its calls fails, and the status it
    // then answers. "23 | 4 | -9" makes the fourth call of ordinal 23 answer -9.
    const char* fault;
    // What the fetch itself should answer: -1 when it gives up, 0 when it carries on in spite of
    // the fault.
    int16_t result;
    const char* why;
};

TEST_F(TImport, AFetchAnswersItsLibrarysFailures) {
    // The same status can weigh differently by call. -31 ends the fetch for accounts and holdings,
    // but a missing list of security types only leaves the items with type 8. Failures of a rewind
    // or a count are tolerated too; the other faults here end the fetch.
    const FaultCase investments[] = {
        {"36 | 1 | -31", -1, "no accounts"},
        {"36 | 1 | -9", -1, "the account list fails"},
        {"44 | 1 | -31", -1, "no holdings"},
        {"44 | 1 | -9", -1, "the holding list fails"},
        {"23 | 1 | -9", -1, "the first account record fails"},
        {"23 | 4 | -9", -1, "a holding record fails"},
        {"20 | 1 | -9", 0, "a rewind fails: the records still end"},
        {"19 | 1 | -9", 0, "a failed count counts one"},
        {"49 | 1 | -31", 0, "no security types: type 8"},
        {"49 | 1 | -9", -1, "the type list fails"},
        {"38 | 1 | -9", -1, "a quantity read fails"},
        {"17 | 1 | -9", -1, "a cost-basis read fails"},
        {"50 | 1 | -5", -1, "the cash read fails"},
        {"50 | 2 | -5", -1, "a market value read fails"},
    };
    // What each holding is worth in the data: a fetch that fails part way
    // keeps what it had, each with its own value.
    ASSERT_EQ(Connect(), 0);
    // A run without faults, whose values serve as the reference for the cases below.
    ASSERT_EQ(import->FetchInvestments(Plan()), 0);
    import->Disconnect();
    // Keyed by import key, so the comparison relies on the keys being distinct in the sample data.
    std::map<std::string, double> worth;
    for (int i = 0; i < import->GetInvestments().GetSize(); ++i)
        worth[import->GetInvestments().GetInvestment(i)->GetImportKey()] =
            import->GetInvestments().GetInvestment(i)->GetValue().Get();
    for (const FaultCase& c : investments) {
        SCOPED_TRACE(c.why);
        // The fault has to be in place before connecting. The counts of 1 below hold only because
        // each case begins with a fresh call log.
        UseData({c.fault});
        ASSERT_EQ(Connect(), 0);
        EXPECT_EQ(import->FetchInvestments(Plan()), c.result);
        import->Disconnect();
        EXPECT_EQ(standIn->OpenListCount(), 0) << "every opened list closed";
        EXPECT_EQ(CallsOf(41), 1);
        EXPECT_EQ(CallsOf(43), 1);
        // A fetch that failed early may have left no item, and then there is nothing to compare.
        // An item whose key the clean run did not have makes at() throw and fails the test.
        for (int i = 0; i < import->GetInvestments().GetSize(); ++i) {
            const CInvestment* item = import->GetInvestments().GetInvestment(i);
            EXPECT_EQ(item->GetValue().Get(), worth.at(item->GetImportKey())) << "no holding takes another's value";
        }
    }
    // For transactions both -31 and -30 mean that there is nothing to add, and the fetch answers
    // 0; without categories it cannot work and answers -1. Record reads are counted across lists:
    // the third is still a category, the twelfth already a transaction.
    const FaultCase expenses[] = {
        {"15 | 1 | -31", -1, "no categories"},
        {"15 | 1 | -9", -1, "the category list fails"},
        {"4 | 1 | -31", 0, "no transactions"},
        {"4 | 1 | -30", 0, "no transaction data"},
        {"4 | 1 | -9", -1, "the transaction list fails"},
        {"23 | 3 | -9", -1, "a category record fails"},
        {"23 | 12 | -9", -1, "a transaction record fails"},
    };
    for (const FaultCase& c : expenses) {
        SCOPED_TRACE(c.why);
        UseData({c.fault});
        ASSERT_EQ(Connect(), 0);
        EXPECT_EQ(import->FetchLivingExpenses(CSDate(2024, 3), CSDate(2024, 5), 100.0), c.result);
        import->Disconnect();
        EXPECT_EQ(standIn->OpenListCount(), 0);
    }
    // The two record cases show the order of reading: the first record read is a loan, and the
    // second belongs to an account.
    const FaultCase loans[] = {
        {"36 | 1 | -31", -1, "no accounts"},
        {"8 | 1 | -31", -1, "no loans"},
        {"8 | 1 | -9", -1, "the loan list fails"},
        {"23 | 1 | -9", -1, "a loan record fails"},
        {"23 | 2 | -9", -1, "an account record fails"},
    };
    for (const FaultCase& c : loans) {
        SCOPED_TRACE(c.why);
        UseData({c.fault});
        ASSERT_EQ(Connect(), 0);
        EXPECT_EQ(import->FetchLoans(), c.result);
        import->Disconnect();
        EXPECT_EQ(standIn->OpenListCount(), 0);
    }
}

TEST_F(TImport, AValueReadThatFailsLeavesNoOtherHoldingsValue) {
    // Reads of market value: the spousal account's cash, Maple Bank, the
    // brokerage's cash, then the bond's, which fails.
    UseData({"50 | 4 | -5"});
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(import->FetchInvestments(Plan()), -1);
    import->Disconnect();
    // Four values were asked for but only two items exist. The brokerage holds no cash, so its
    // read adds none, and the bond is not added because its value is read before the item joins
    // the list.
    ASSERT_EQ(import->GetInvestments().GetSize(), 2) << "what came before the failure stays";
    EXPECT_EQ(import->GetInvestments().GetInvestment(1)->GetImportKey(), "Spousal RRSP:Maple Bank");
    EXPECT_EQ(import->GetInvestments().GetInvestment(1)->GetValue(), 5230.5);
    EXPECT_EQ(standIn->OpenListCount(), 0);
}

TEST_F(TImport, AFailedConnectionShowsTheLibrarysTextOnlyAfterTheHandshakesFirstCall) {
    struct Case {
        const char* fault;
        const char* shown;
        const char* why;
    };
    // The three faults follow the order of connecting: challenge, connection, data file. Only from
    // the second on is there a library text to show.
    const Case cases[] = {
        {"29 | 1 | -42", nullptr, "the challenge fails: nothing shown"},
        {"16 | 1 | -42", "The program could not be verified.", "the connection fails"},
        {"12 | 1 | -44", "The data file cannot be found.", "the data file fails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The messages outlive a case, so the last one's text must go before the next is counted.
        messages.shown.clear();
        UseData({c.fault});
        EXPECT_EQ(Connect(), -1);
        // Disconnecting is valid after a failed connection and answers 0.
        EXPECT_EQ(import->Disconnect(), 0);
        EXPECT_EQ(CallsOf(41), 1) << "a failed connection is closed too";
        EXPECT_EQ(CallsOf(43), 1);
        // Checks the count first, as the text below is read from the first element.
        ASSERT_EQ(messages.shown.size(), c.shown != nullptr ? 1u : 0u);
        if (c.shown != nullptr) {
            EXPECT_EQ(messages.shown[0].text, c.shown);
        }
    }
}

TEST_F(TImport, TheProposedDataFileKeepsItsCase) {
    struct Case {
        const char* linked;
        const char* version;
        const char* proposed;
        const char* why;
    };
    // Versions 5 and 6.1 propose .tdb, version 4 .tdt and a missing version .tdf. This applies
    // only to a path without an extension: money.tdf stays as it is although version 4 would give
    // .tdt. An empty link falls back to the file the library reports as open.
    const Case cases[] = {
        {"/home/alex/Money", "5", "/home/alex/Money.tdb", "version 5"},
        {"/home/alex/Money", "6.1", "/home/alex/Money.tdb", "version 6"},
        {"/home/alex/Money", "4", "/home/alex/Money.tdt", "version 4"},
        {"/home/alex/Money", "", "/home/alex/Money.tdf", "no profile"},
        {"/home/alex/X.TDT", "5", "/home/alex/X.TDT", "an upper-case extension is kept, case and all"},
        {"/home/alex/money.tdf", "4", "/home/alex/money.tdf", "an extension is kept"},
        {"", "5", "/home/alex/Finances/Household.tdb", "the finance program's open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Changed between calls on the same import: the version is looked up at each call, not
        // remembered.
        profile.version = c.version;
        EXPECT_EQ(import->GetDataFilePath(c.linked), c.proposed);
    }
    // With neither a link nor an open file there is no name to extend, so no bare extension may
    // come back.
    UseText("[header] 1\nopen file | \n");
    EXPECT_EQ(import->GetDataFilePath(""), "") << "an empty path stays empty";
}

// Adds a small shell script as the finance program. It writes its own path and its arguments, one
// per line, to a file the tests then read.
class TImportLaunch : public TImport {
protected:
    void SetUp() override {
        // Must come first: the base prepares the folder the script is written to.
        TImport::SetUp();
        program = folder / "tovanta";
        // The arguments appear whole or not at all.
        WriteText(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"" + (folder / "arguments.tmp") + "\" && mv \"" +
                               (folder / "arguments.tmp") + "\" \"" + (folder / "arguments.txt") + "\"\n");
        ::chmod(program.c_str(), 0755);
        // Set after the script is written and made executable, since a program that cannot be run
        // is refused.
        profile.programPath = program;
    }
    // What the fake program was started with; empty when it was not started.
    std::string StartedWith() {
        // The program runs on its own; its file appears when it has run.
        for (int i = 0; i < 500 && !std::filesystem::exists(folder / "arguments.txt"); ++i) ::usleep(10000);
        // The wait above is at most 500 times 10 ms, about five seconds, and ends as soon as the
        // file is there. A program that was never started costs that whole time.
        return std::filesystem::exists(folder / "arguments.txt") ? ReadText(folder / "arguments.txt") : "";
    }
    std::string program;
};

TEST_F(TImportLaunch, StartsTheProgramWhenTheLibraryAsks) {
    std::string text = ReadText(MOX_TCONNECT_SAMPLE);
    // The lengths 9 and 17 are those of the texts searched for. If the sample no longer held one
    // of them, find would give npos and replace would throw std::out_of_range.
    text.replace(text.find("state | 0"), 9, "state | 12");
    text.replace(text.find("start program | 0"), 17, "start program | 1");
    UseText(text);
    int waits = 0;
    // Takes the place of the real pause, so the test counts waits instead of sleeping.
    const auto wait = [&waits]() { ++waits; };
    import->SetReadinessWait(wait);
    EXPECT_EQ(Connect(), 0);
    import->Disconnect();
    // Two lines exactly: the program's path and the data file as its single argument.
    EXPECT_EQ(StartedWith(), program + "\n" + dataFile + "\n");
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(progress.events, (std::vector<std::string>{"show", "close"})) << "the panel during the wait";
}

TEST_F(TImportLaunch, StartsNothingUnsafe) {
    struct Case {
        std::string program;
        std::string dataFile;
        const char* why;
    };
    // These files exist, so a refusal must come from the name or, for "plain", from the missing
    // execute permission, and not from an absent file.
    WriteText(folder / "quote\".tdb", "");
    WriteText(folder / "line\n.tdb", "");
    WriteText(folder / "notes.txt", "");
    WriteText(folder / "plain", "");
    const Case cases[] = {
        {program, folder / "quote\".tdb", "a quote in the data path"},
        {program, folder / "line\n.tdb", "a line break in the data path"},
        {program, folder / "notes.txt", "another extension"},
        {program, folder / "missing.tdb", "no such data file"},
        {"tovanta", dataFile, "a relative program path"},
        {folder / "plain", dataFile, "a program that cannot be run"},
        {folder / "", dataFile, "a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        profile.programPath = c.program;
        // Called directly, without connecting: the checks belong to the launch itself and need no
        // library.
        EXPECT_FALSE(import->LaunchFinanceProgram(c.dataFile));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "arguments.txt")) << "refused before anything started";
}

TEST_F(TImport, RoundTripsItsListsByteForByte) {
    ASSERT_EQ(Connect(), 0);
    import->FetchLivingExpenses(CSDate(2024, 3), CSDate(2024, 5), 100.0);
    import->FetchLoans();
    import->Disconnect();
    // A fresh import without a connection: loading saved lists needs no library.
    CTImport loaded;
    EXPECT_TRUE(RoundTrips(*import, loaded));
    EXPECT_EQ(loaded.GetLoans().GetSize(), 4);
    // The accented name shows that text outside ASCII survives saving and loading.
    EXPECT_EQ(loaded.GetLivingExpenseItems().At(1).GetName(), "Épicerie");
}

}  // namespace t_import_test
