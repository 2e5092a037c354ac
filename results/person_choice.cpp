/*
 * Keeps the views of a plan in step on whose figures they show. A choice is stored in the plan's
 * desktop book, then passed to the page of each open view that can follow it. Controls can be
 * checked for a model built for a different person than the options now call for.
 */
#include "results/person_choice.h"

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "results/ef_report_ctl.h"
#include "results/model/desk_top_options.h"
#include "results/model/ef_graph_model.h"
#include "results/model/ef_report_model.h"
#include "results/model/shown_scope.h"
#include "results/result_view.h"
#include "results/result_window_opener.h"
#include "shell/plan_template_doc.h"

namespace {

// A notebook answers with its current page only, so its other pages are not told of a choice. Null
// means the view has no page that follows.
CPersonChoiceFollower* FollowerOf(CView* view) {
    if (auto* result = dynamic_cast<CResultView*>(view)) return dynamic_cast<CPersonChoiceFollower*>(result->GetPage());
    if (auto* notebook = dynamic_cast<CMoxView*>(view); notebook && notebook->GetBookWnd())
        return dynamic_cast<CPersonChoiceFollower*>(notebook->GetBookWnd()->GetCurrentPageDlg());
    return nullptr;
}

}  // namespace

void ChoosePerson(CMoxDoc& plan, int choice, CPersonChoiceFollower& chooser) {
    // Stored before anyone is notified, so that a follower reading the option finds the new
    // choice.
    if (CDeskTopBook* book = plan.GetDeskTopBook()) book->SetOption(kPersonChoiceOption, choice);
    if (CPlanTemplateDoc* doc = FindPlanDocument(plan)) {
        // The loop runs over a copy of the list, which stays valid if following the choice opens
        // or closes a view.
        const std::vector<CView*> views = doc->GetViews();
        for (CView* view : views)
            if (CPersonChoiceFollower* follower = FollowerOf(view); follower && follower != &chooser)
                follower->FollowPersonChoice();
    }
    // The chooser is skipped in the loop and told here, so it follows exactly once, and last, even
    // when the plan has no open document.
    chooser.FollowPersonChoice();
}

bool ShowsAnotherPerson(C3DPrintableObject* control, const CMoxDoc& plan) {
    if (auto* graph = dynamic_cast<CEFGraphCtl*>(control); graph && graph->GetModel())
        return graph->GetModel()->GetShownPerson() != ShownPerson(plan, graph->GetOptions());
    if (auto* table = dynamic_cast<CEFReportCtl*>(control); table && table->GetModel())
        return table->GetModel()->GetShownPerson() != ShownPerson(plan, table->GetOptions());
    // A control of another kind, or one without a model yet, has no person to differ from.
    return false;
}

// The selected value is a position in the order of PersonChoiceNames. Emptying the box first lets
// it be refilled without doubling the names.
void FillPersonBox(HWND box, const CMoxDoc& plan, int selected) {
    if (!box) return;
    ::SendMessage(box, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : PersonChoiceNames(plan))
        ::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}
