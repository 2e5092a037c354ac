#pragma once
// The short summary of a plan handed to the profile library after every
// save: the people, their portfolios at retirement and at the end of the
// plan, the file, the date, the plan's type and status. Nothing reads it
// back; a sink that fails changes nothing of the save.

#include <string>

#include "core/month_date.h"

// The profile library's four operations, in the order the summary calls them.
class CPlanSummarySink {
public:
    virtual ~CPlanSummarySink() = default;
    // Each returns whether it stored the value; the summary never looks.
    virtual bool OpenSection(const std::string& section) = 0;
    virtual bool WriteText(const std::string& section, const std::string& key, const std::string& text) = 0;
    virtual bool WriteValue(const std::string& section, const std::string& key, double value) = 0;
    virtual bool WriteDate(const std::string& section, const std::string& key, int month, int day, int year) = 0;
};

struct PlanSummaryPerson {
    std::string name;
    // As entered.
    std::string birthDate;
    int retireAge = 0;
    // Life expectancy.
    int deathAge = 0;
};

// Portfolio values: a taxable one includes half of the joint taxable
// portfolio; a tax-deferred one is 0 when the plan has none.
struct PlanSummaryValues {
    double taxableAtRetirement = 0;
    double taxableAtEnd = 0;
    double taxDeferredAtRetirement = 0;
    double taxDeferredAtEnd = 0;
};

struct PlanSummary {
    PlanSummaryPerson self;
    PlanSummaryPerson spouse;
    bool hasSpouse = false;
    PlanSummaryValues selfValues;
    // Written whether or not the plan has a spouse.
    PlanSummaryValues spouseValues;
    std::string path;
    int savedMonth = 1;
    int savedDay = 1;
    int savedYear = 1900;
    bool rapidoPlan = false;
    // The status of the last recalculation.
    int status = 0;
};

// What the summary reads of the plan's people, portfolios and last status,
// which the document answers over the objects that hold them.
enum class SummaryPortfolio { jointTaxable, selfTaxable, spouseTaxable, selfTaxDeferred, spouseTaxDeferred };

class CPlanSummarySource {
public:
    virtual ~CPlanSummarySource() = default;
    virtual bool HasSpouse() const = 0;
    virtual PlanSummaryPerson GetPerson(bool spouse) const = 0;
    // The portfolio's value at the date in the projection; 0 when the plan
    // has no such portfolio.
    virtual double PortfolioValue(SummaryPortfolio portfolio, CSDate date) const = 0;
    // The status the last recalculation set.
    virtual int GetPlanStatus() const = 0;
};

// The 22 calls of a summary, in order: the section, then the keys.
void WritePlanSummary(const PlanSummary& summary, CPlanSummarySink& sink);

// The headline of a plan status, as the summary writes it.
std::string PlanStatusHeadline(int status);
