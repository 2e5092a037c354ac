#include "results/zoom_to_entry_page.h"

#include "core/month_date.h"
#include "document/moxdoc.h"
#include "interview/go_to_book_page.h"
#include "pages/adv_plan_options_dlg.h"
#include "platform/base/runtime_class.h"
#include "platform/win/input.h"
#include "results/model/drill_down_rules.h"
#include "shell/mox_app.h"
#include "shell/pinned_plan.h"

void ZoomToEntryPage(CMoxDoc& plan, CEffect& effect) {
    CDrillDownOutcome outcome;
    {
        // The retirement the tax rule looks before is the plan's own.
        ScopedPinnedPlan pinned(&plan);
        outcome = ClassifyDrillDown(effect, plan.IsRapidoPlan(), TodaySDate(),
                                    CSDate::EventDate14().Resolve(&plan.GetEventDates()));
    }
    switch (outcome.kind) {
    case CDrillDownOutcome::Kind::Message: MoxMessageBox(outcome.messageId, MB_ICONINFORMATION, -1); break;
    case CDrillDownOutcome::Kind::PlanningOptions: ShowAdvancedPlanningOptions(plan, outcome.optionsTab); break;
    case CDrillDownOutcome::Kind::Page:
        // A class the notebook's tables do not hold opens nothing.
        if (const CRuntimeClass* page = CRuntimeClass::FromName(outcome.pageClass))
            GoToBookPage(&plan, page, 0, outcome.selected);
        break;
    case CDrillDownOutcome::Kind::Nothing: break;
    }
}
