#pragma once
// What the portfolio model needs of the plan being worked on beyond what
// every model object gets through CPlanContext: the plan's settings that
// choose among the application's tables. The plan document implements it
// beside CPlanContext; the portfolio code finds it on the current plan.

class CPortfolioPlanContext {
public:
    virtual ~CPortfolioPlanContext() = default;
    // Whether suggested mixes come from the efficient-frontier set with
    // unlimited foreign content.
    virtual bool GetForeignContentOption() const = 0;
};

// The current plan's portfolio services; null without a current plan or
// when the current plan has none.
CPortfolioPlanContext* CurrentPortfolioPlan();
