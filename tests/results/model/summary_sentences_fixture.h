#pragma once
// The plan summary (report 105) read back sentence by sentence through the
// fixture string database, whose entry n reads "<n|%1|...|%5>", and each
// year list, count and amount checked against the plan's own projection:
// its computed series (the command-line tool's record), its effects and
// its portfolios' values. Nothing here is a recorded figure, so the checks
// hold whatever the projection gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "document/moxdoc.h"
#include "plan/info.h"
#include "portfolio/inv_port.h"
#include "results/model/report_dispatcher.h"
#include "results/model/retirement_tables.h"
#include "results/model/topic_frame.h"
#include "tests/plan/report_lines.h"

namespace summary_sentences {

// A sentence row: its entry and the texts that filled its placeholders.
struct Sentence {
    int entry = 0;
    std::vector<std::string> fields;
};

// "4:<n|f1|...|f5>/" split at the top level only: a field may hold entries
// of its own ("<21|2026|2030|||>").
inline std::optional<Sentence> ParseSentence(const std::string& line) {
    if (line.rfind("4:<", 0) != 0) return std::nullopt;
    Sentence sentence;
    std::string field;
    int depth = 0;
    bool first = true;
    for (size_t i = 2; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '<' && ++depth == 1) continue;
        if (c == '>' && --depth == 0) {
            sentence.fields.push_back(field);
            return sentence;
        }
        if (c == '|' && depth == 1) {
            if (first)
                sentence.entry = std::atoi(field.c_str());
            else
                sentence.fields.push_back(field);
            first = false;
            field.clear();
            continue;
        }
        field += c;
    }
    return std::nullopt;
}

// The years a year list names: runs "<21|first|last|||>" and single years.
inline std::set<int> YearsOf(const std::string& list) {
    std::set<int> years;
    static const std::regex run(R"(<21\|(\d{4})\|(\d{4})\|[^>]*>)");
    std::string rest;
    std::sregex_iterator it(list.begin(), list.end(), run), end;
    size_t from = 0;
    for (; it != end; ++it) {
        for (int y = std::stoi((*it)[1]); y <= std::stoi((*it)[2]); ++y) years.insert(y);
        rest += list.substr(from, static_cast<size_t>(it->position()) - from);
        from = static_cast<size_t>(it->position() + it->length());
    }
    rest += list.substr(from);
    static const std::regex single(R"((^|[^0-9])(\d{4})(?![0-9]))");
    for (std::sregex_iterator s(rest.begin(), rest.end(), single); s != end; ++s) years.insert(std::stoi((*s)[2]));
    return years;
}

// An amount as the sentences write it, grouped, without decimals.
inline double AmountOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || (c == '-' && digits.empty())) digits += c;
    return digits.empty() ? 0.0 : std::stod(digits);
}

// A report as its page builds it, in the plan's own dollars.
inline Lines ReportInPlanDollars(CMoxDoc& doc, int16_t id) {
    CReportDef report(id);
    report.GetOptions().todaysDollars = false;
    report.Build([&](CReportDef& store) { BuildReport(doc, store); });
    return ReportLines(report);
}

class SummarySentences {
public:
    explicit SummarySentences(CMoxDoc& doc) : m_doc(doc), m_dates(TopicDates::Of(doc)) {}

    // Report 105 as its page builds it, in the plan's own dollars.
    Lines Build() const { return ReportInPlanDollars(m_doc, 105); }

    // Every sentence of the summary that states years, a count or an
    // amount, against the projection; how many such sentences were read.
    int ExpectTrue() const {
        int checked = 0;
        bool afterRetirement = false;
        for (const std::string& line : Build()) {
            if (line == "2:" + Db(256) + "/") afterRetirement = true;
            SCOPED_TRACE(line);
            if (line.rfind("4:<471|", 0) == 0) {
                ExpectEstateTrue(line);
                ++checked;
                continue;
            }
            const std::optional<Sentence> sentence = ParseSentence(line);
            if (!sentence) continue;
            checked += ExpectSentenceTrue(*sentence, afterRetirement) ? 1 : 0;
        }
        return checked;
    }

    // The calendar years first..last (both counted).
    static std::set<int> Years(int first, int last, const std::function<bool(int)>& holds) {
        std::set<int> years;
        for (int y = first; y <= last; ++y)
            if (holds(y)) years.insert(y);
        return years;
    }
    double Series(DocSeries which, int year) const { return m_doc.GetSeries(which).GetAtDate(CSDate(year, 1)).Get(); }
    double Sum(EffectList list, const CFlagSet& kinds, int year) const {
        EffectSelector selector;
        selector.AttachKinds(&m_doc.GetEffectList(list), kinds);
        return selector.SumAtDate(CSDate(year, 1), 0).Get();
    }
    bool Saves(int year) const { return Sum(EffectList::Outflows, EffKindsSavings(), year) > 0.0; }
    bool Withdraws(int year) const { return Sum(EffectList::Inflows, EffKindsWithdrawals(), year) > 0.0; }
    // Whether the plan's investments paid something in the year: the
    // withdrawals but an RESP's, which pays its child's education before
    // any shortfall is measured and hands the rest to the child at its end.
    bool InvestmentsPay(int year) const {
        EffectSelector selector;
        selector.AttachKinds(&m_doc.GetEffectList(EffectList::Inflows), EffKindsWithdrawals());
        double paid = 0.0;
        for (selector.Reset(); !selector.AtEnd(); selector.Step(1)) {
            const CEffect* effect = selector.Current();
            if (effect->GetGenerator() != nullptr && effect->GetGenerator()->ChildPortfolioSide() != nullptr) continue;
            paid += effect->GetAtDate(CSDate(year, 1)).Get();
        }
        return paid > 0.0;
    }
    bool CashShort(int year) const { return Series(DocSeries::CashFlow, year) <= -1.0; }
    bool Rose(DocSeries which, int year) const { return Series(which, year) > Series(which, year - 1); }

private:
    bool ExpectSentenceTrue(const Sentence& s, bool after) const {
        const int start = m_dates.planStart.GetYear();
        const int beforeEnd = m_dates.beforeEnd.GetYear();
        const int from = after ? m_dates.afterStart.GetYear() : start;
        const int to = after ? m_dates.lastMonth.GetYear() : beforeEnd;
        const int last = m_dates.lastMonth.GetYear();
        auto field = [&](size_t i) { return i < s.fields.size() ? s.fields[i] : std::string(); };
        switch (s.entry) {
        case 469:
            EXPECT_EQ(YearsOf(field(0)), Years(start, beforeEnd, [&](int y) { return !Saves(y); }))
                << "the years nothing is saved, the sweep counted";
            return true;
        case 470: EXPECT_TRUE(Years(start, beforeEnd, [&](int y) { return !Saves(y); }).empty()); return true;
        case 492: EXPECT_EQ(YearsOf(field(0)), Years(from, to, [&](int y) { return Saves(y); })); return true;
        case 465:
        case 502:
        case 504:
        case 309:
            EXPECT_EQ(YearsOf(field(0)), Years(from, to, [&](int y) { return CashShort(y); }))
                << "the years the cash flow falls short";
            ExpectWithdrawalYears(s);
            ExpectOasNamed(s, from, to);
            return true;
        case 464:
        case 308:
            EXPECT_TRUE(Years(from, to, [&](int y) { return CashShort(y); }).empty()) << "no year falls short";
            ExpectWithdrawalYears(s);
            ExpectOasNamed(s, from, to);
            return true;
        case 478:
        case 480:
            for (int y : YearsOf(field(1))) EXPECT_TRUE(InvestmentsPay(y)) << y << ": the investments pay";
            return true;
        case 479:
            for (int y : YearsOf(field(0))) EXPECT_TRUE(InvestmentsPay(y)) << y << ": the investments pay";
            return true;
        case 482:
        case 496:
            EXPECT_EQ(YearsOf(field(0)), Years(from, to, [&](int y) { return Rose(DocSeries::PortfolioValue, y); }));
            return true;
        case 487:
        case 499:
            EXPECT_EQ(YearsOf(field(0)), Years(from, to, [&](int y) { return Rose(DocSeries::NetWorth, y); }));
            ExpectNetWorth(field(1), after);
            return true;
        case 486:
        case 498: ExpectNetWorth(field(0), after); return true;
        case 493: {
            // The check returns whether it knows the entry, so it cannot
            // ASSERT: a failure and an early return stand for one.
            const std::set<int> withdrawn = Years(from, to, [&](int y) { return Withdraws(y); });
            if (withdrawn.empty()) {
                ADD_FAILURE() << "a first year of withdrawals is told, but none withdraws";
                return true;
            }
            const int year = std::stoi(field(0));
            EXPECT_EQ(year, *withdrawn.begin()) << "the first year";
            EXPECT_NEAR(AmountOf(field(1)), Sum(EffectList::Inflows, EffKindsWithdrawals(), year), 1.0);
            return true;
        }
        case 402:
        case 622: {
            const CInvPort* portfolio = PortfolioCalled(field(0));
            EXPECT_NE(portfolio, nullptr) << field(0);
            const std::set<int> years = YearsOf(field(1));
            EXPECT_FALSE(years.empty());
            for (int y : years) {
                const double value = portfolio != nullptr ? portfolio->ValueAt(CSDate(y, 1)).Get() : -1.0;
                EXPECT_EQ(value, 0.0) << y << " is empty";
            }
            if (s.entry == 402)
                EXPECT_EQ(std::stoi(field(2)), static_cast<int>(years.size())) << "the count is the years named";
            else
                EXPECT_EQ(years.size(), 1u);
            return true;
        }
        case 457:
        case 458: {
            const int year = std::stoi(field(0));
            EXPECT_EQ(std::stoi(field(1)), last - year + 1) << "the years from the status year to the end";
            return true;
        }
        default: return false;
        }
    }

    // The closing row, entries 471 to 475 in one text: the assets and debts
    // at the last month, and the estate they leave after the tax.
    void ExpectEstateTrue(const std::string& line) const {
        static const std::regex part(R"(<(47[1-5])\|([^|]*)\|([^|]*)\|)");
        double assets = 0.0, insurance = 0.0, debts = 0.0, tax = 0.0, estate = 0.0;
        bool closed = false;
        for (std::sregex_iterator it(line.begin(), line.end(), part), end; it != end; ++it) {
            const int entry = std::stoi((*it)[1]);
            const double first = AmountOf((*it)[2]);
            if (entry == 471) assets = first;
            if (entry == 472) insurance = first;
            if (entry == 473) debts = first;
            if (entry == 474 || entry == 475) {
                tax = first;
                estate = entry == 474 ? AmountOf((*it)[3]) : -AmountOf((*it)[3]);
                closed = true;
            }
        }
        const int last = m_dates.lastMonth.GetYear();
        EXPECT_NEAR(assets, Series(DocSeries::Assets, last), 2.0) << "the assets at the end";
        EXPECT_NEAR(debts, Series(DocSeries::Loans, last), 2.0) << "the debts at the end";
        EXPECT_TRUE(closed);
        EXPECT_NEAR(estate, assets + insurance - debts - tax, 3.0) << "the estate adds up";
    }

    void ExpectWithdrawalYears(const Sentence& s) const {
        static const std::regex need(R"(<466\|(.*?)\|\|\|\|>)");
        for (const std::string& f : s.fields) {
            std::smatch m;
            if (!std::regex_search(f, m, need)) continue;
            for (int y : YearsOf(m[1])) EXPECT_TRUE(InvestmentsPay(y)) << y << ": withdrawals pay the need";
        }
    }

    // Each person's OAS that pays in some year of the window is among the
    // income sources, named after the person (entry 626); none that pays
    // nothing there.
    void ExpectOasNamed(const Sentence& s, int from, int to) const {
        std::string all;
        for (const std::string& f : s.fields) all += f;
        const CInfo& people = m_doc.GetInfo();
        for (const bool self : {true, false}) {
            if (!self && !m_doc.HasSpouse()) continue;
            const CFlagSet kinds = EffKindsOasBenefits() | (self ? EffKindsOwnerSelf() : EffKindsOwnerSpouse());
            const bool pays = !Years(from, to, [&](int y) { return Sum(EffectList::Inflows, kinds, y) > 0.0; }).empty();
            const std::string named =
                "<626|" + (self ? people.GetYourPossessive() : people.GetSpousePossessive()) + "|";
            EXPECT_EQ(all.find(named) != std::string::npos, pays) << named << (pays ? " pays" : " pays nothing");
        }
    }

    // After retirement the net worth at the end of the plan; before it the
    // net worth at the retirement month, moving through its year from the
    // end of the year before, as the tables at a retirement show it (within
    // the dollars each balance's rounding may add).
    void ExpectNetWorth(const std::string& text, bool after) const {
        static const std::regex amount(R"(<(?:488|500)\|([^|]*)\|)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, amount)) << text;
        if (after) {
            const int last = m_dates.lastMonth.GetYear();
            EXPECT_NEAR(AmountOf(m[1]), Series(DocSeries::NetWorth, last), 2.0) << "net worth in " << last;
            return;
        }
        const CSDate at = m_dates.afterStart;
        const double expected = Series(DocSeries::NetWorth, at.GetYear()) * (at.GetMonth() - 1) / 12.0 +
                                Series(DocSeries::NetWorth, at.GetYear() - 1) * (13 - at.GetMonth()) / 12.0;
        EXPECT_NEAR(AmountOf(m[1]), expected, 5.0) << "net worth in month " << at.GetMonth() << " of " << at.GetYear();
    }

    const CInvPort* PortfolioCalled(const std::string& caption) const {
        for (const CInvPort* portfolio : m_doc.GetProjection().ListedPortfolios())
            if (portfolio->GetCaption(true) == caption) return portfolio;
        return nullptr;
    }

    CMoxDoc& m_doc;
    TopicDates m_dates;
};

}  // namespace summary_sentences
