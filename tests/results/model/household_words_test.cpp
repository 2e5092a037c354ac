// What the results say of the household's own people and years: a plan
// without a spouse is not spoken of as two people, a portfolio it never
// opened is not told empty; and what a death ends and adds, on the sample
// family with Priya dying at 50 (September 2030): her RRSP limit ends with
// her, the What If list names the years her contributions still run, and
// Daniel's CPP row names the death benefit his survivor's benefit starts
// with.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/assumption_item.h"
#include "core/assumption_list.h"
#include "core/display_options.h"
#include "core/doc_series.h"
#include "document/desk_top_book.h"
#include "document/doc_assumptions.h"
#include "portfolio/inv_port.h"
#include "results/model/ef_report_model.h"
#include "tests/results/model/sample_texts_fixture.h"
#include "tests/results/model/summary_sentences_fixture.h"

namespace household_words_test {

using summary_sentences::ReportInPlanDollars;

bool Holds(const Lines& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

template <const SampleHousehold& kHousehold>
class WordsOf : public SampleTextsTest<kHousehold> {
protected:
    // The analyses' sentences on retirement name one person or two, as the
    // plan has them, and the joint portfolio by the word its caption takes.
    void ExpectTheirPeople() {
        CMoxDoc& doc = this->doc;
        const bool two = doc.HasSpouse();
        struct Case {
            int16_t report;
            int couple, single;
        };
        for (const Case& c : {Case{86, 395, 627}, Case{87, 436, 628}}) {
            SCOPED_TRACE(c.report);
            const Lines lines = ReportInPlanDollars(doc, c.report);
            EXPECT_EQ(Holds(lines, "<" + std::to_string(c.couple) + "|"), two);
            EXPECT_EQ(Holds(lines, "<" + std::to_string(c.single) + "|"), !two);
        }
        const std::string joint = two ? "shared" : "additional";
        const Lines values = ReportInPlanDollars(doc, 86);
        const auto taxed = std::find_if(values.begin(), values.end(),
                                        [](const std::string& line) { return line.rfind("4:<416|", 0) == 0; });
        ASSERT_NE(taxed, values.end());
        EXPECT_NE(taxed->find("|" + joint + "|"), std::string::npos) << *taxed;
    }

    // The summary's and the analysis's empty-portfolio sentences name only
    // portfolios that held money at some time; one never opened is left out.
    void ExpectNoNeverOpenedPortfolio() {
        CMoxDoc& doc = this->doc;
        for (int16_t report : {int16_t{105}, int16_t{86}}) {
            SCOPED_TRACE(report);
            const Lines lines = ReportInPlanDollars(doc, report);
            for (CInvPort* portfolio : doc.GetProjection().ListedPortfolios()) {
                const CCellA* values = portfolio->GetValueEffect();
                bool held = false;
                for (int i = 0; values != nullptr && i < values->GetCount(); ++i) held = held || (*values)[i] > 1e-7;
                if (held) continue;
                const std::string caption = portfolio->GetCaption(true);
                EXPECT_FALSE(Holds(lines, "<402|" + caption + "|") || Holds(lines, "<622|" + caption + "|"))
                    << caption << " never holds money";
            }
        }
    }
};

using WordsOfSingle = WordsOf<kSampleSingle>;
using WordsOfFamily = WordsOf<kSampleFamily>;

TEST_F(WordsOfSingle, OnePersonRetiresAndTheJointPortfolioIsAdditional) { ExpectTheirPeople(); }
TEST_F(WordsOfFamily, EachOfTwoRetiresAndTheJointPortfolioIsShared) { ExpectTheirPeople(); }

TEST_F(WordsOfSingle, HerTaxableAccountSheNeverOpenedIsNotToldEmpty) {
    // Camille saves in her RRSP and the sweep fills the additional
    // portfolio: her own taxable portfolio never holds a dollar.
    const CCellA* own = doc.GetSelfTaxablePort()->GetValueEffect();
    for (int i = 0; own != nullptr && i < own->GetCount(); ++i) ASSERT_EQ((*own)[i].Get(), 0.0);
    ExpectNoNeverOpenedPortfolio();
}
TEST_F(WordsOfFamily, OnlyPortfoliosThatHeldMoneyAreToldEmpty) { ExpectNoNeverOpenedPortfolio(); }

// Priya dies at 50, in September 2030, years before retiring.
class FamilyAfterADeath : public SampleTextsTest<kSampleFamily> {
protected:
    static constexpr int kDeathYear = 2030;
    void SetUp() override {
        SampleTextsTest<kSampleFamily>::SetUp();
        doc.GetInfo().SetSpouseDeathAge(50);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
        ASSERT_EQ(CSDate::MakeSymbolic(event_date::kSpouseDeath).Resolve(&doc.GetEventDates()).GetYear(), kDeathYear);
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
        options.totalsOnly = false;
    }
    // A year table's rows as the table builds them.
    std::unique_ptr<CEFReportModel> Table(int16_t reportId) {
        auto model = std::make_unique<CEFReportModel>(doc, options);
        model->SetReportId(reportId);
        model->BuildReport();
        return model;
    }
    int Column(const CEFReportModel& model, int year) const {
        for (int c = 0; c < model.GetColumnCount(); ++c)
            if (model.ColumnDate(c).GetYear() == year) return c;
        return -1;
    }
    CDisplayOptions options;
};

TEST_F(FamilyAfterADeath, HerRrspLimitEndsWithTheYearSheDies) {
    CSumEff& hers = doc.GetSeries(DocSeries::RrspLimitSpouse);
    CSumEff& his = doc.GetSeries(DocSeries::RrspLimitSelf);
    hers.RecalcIfDirty();
    his.RecalcIfDirty();
    EXPECT_GT(hers.GetAtDate(CSDate(kDeathYear, 12)).Get(), 0.0) << "her room in the year she dies";
    // Her last salary's room would reach 2031; she is gone by then.
    for (int year = kDeathYear + 1; year <= 2050; ++year)
        EXPECT_EQ(hers.GetAtDate(CSDate(year, 12)).Get(), 0.0) << year;
    EXPECT_GT(his.GetAtDate(CSDate(kDeathYear + 1, 12)).Get(), 0.0) << "his own limit runs on";

    // The savings table's limit row shows what the series holds.
    const auto savings = Table(4);
    const std::string label = "Priya's RRSP limit";
    const std::vector<CEFRow> rows = savings->Rows();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const CEFRow& r) { return savings->LabelText(r, 0).text == label; });
    ASSERT_NE(row, rows.end());
    for (int year : {kDeathYear + 1, kDeathYear + 10}) {
        const int column = Column(*savings, year);
        ASSERT_GE(column, 0);
        const std::string cell = savings->CellText(*row, column).text;
        EXPECT_TRUE(cell.empty() || cell == "0") << year << ": " << cell;
    }
}

TEST_F(FamilyAfterADeath, WhatIfNamesTheYearsHerContributionsStillRun) {
    CAssumptionList list;
    doc.GetAssumptions().CollectAssumptions(list);
    struct Case {
        const char* name;
        const char* years;
    };
    const Case cases[] = {
        {"Priya's RRSP: Employee share", "(2026-2030)"},
        {"Priya's group pension: Employee share", "(2026-2030)"},
        {"Daniel's RRSP: Employee share", "(2026-2048)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (int i = 0; i < list.GetSize(); ++i) {
            const std::string name = list.GetAt(i)->GetName();
            if (name.rfind(c.name, 0) == 0) found.push_back(name);
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found[0].find(c.years), std::string::npos) << found[0];
    }
}

TEST_F(FamilyAfterADeath, HisCppRowNamesTheDeathBenefitOfHerYear) {
    const auto income = Table(2);
    std::vector<std::string> people;
    bool inside = false;
    for (const CEFRow& row : income->Rows()) {
        const std::string label = income->LabelText(row, 0).text;
        if (row.kind == ef_item::kSubHeading) inside = label == "CPP Benefits";
        if (inside && row.kind == ef_item::kDetail) people.push_back(label);
    }
    // Priya, gone before her CPP would start, has no row of her own.
    const std::vector<std::string> expected = {"Daniel (with the CPP death benefit in 2030)"};
    EXPECT_EQ(people, expected);
}

}  // namespace household_words_test
