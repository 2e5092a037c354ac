/*
 * Reads and writes the results page's choices in the plan's desk-top book, finds the ids a topic
 * shows and converts the splitter's position between pixels and percent. Choices are checked when
 * read, not when written, so callers should read them through here.
 */
#include "results/model/results_page.h"

#include <algorithm>

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/desk_top_topics.h"
#include "document/moxdoc.h"
#include "results/model/report_ids.h"
#include "results/model/result_page_rules.h"

int ReadPageChoice(const CMoxDoc& plan, int option) {
    const CDeskTopBook* book = plan.GetDeskTopBook();
    if (book == nullptr) return 0;
    const int32_t value = book->GetOption(option);
    switch (option) {
    case results_page::kTopicOption: return ValidTopic(value);
    case results_page::kViewOption: return ValidView(value);
    case results_page::kSplitOption: return ValidSplitPercent(value);
    case results_page::kSummaryChoiceOption: return ValidSummaryChoice(value);
    case results_page::kPersonOption: return ValidPersonChoice(value);
    default: return value;
    }
}

void WritePageChoice(CMoxDoc& plan, int option, int value) {
    if (CDeskTopBook* book = plan.GetDeskTopBook()) book->SetOption(option, value);
}

TopicPresentations PresentationsOfTopic(int topic) {
    const DeskTopTopicIds* ids = FindDeskTopTopic(topic);
    // Topic 0 must be in the topic table, because the fallback is used without another check.
    if (ids == nullptr) ids = FindDeskTopTopic(0);
    return {ids->graph, ids->table, ids->report};
}

int16_t UpperPresentation(const TopicPresentations& ids, bool graphView) { return graphView ? ids.graph : ids.table; }

bool OffersTodaysDollars(int16_t upper, int16_t report) {
    return ((GetReportTypeFlags(upper) | GetReportTypeFlags(report)) & display_option::kTodaysDollars) != 0;
}

int UpperPaneHeight(int splitterHeight, int storedSplit, int placeholderHeight) {
    if (splitterHeight <= 0) return 0;
    // A stored 0 means no split was saved and leads to the placeholder's height, limited to the
    // splitter. Division rounds down: 25 percent of 610 gives 152.
    if (storedSplit > 0 && storedSplit <= 100) return splitterHeight * storedSplit / 100;
    return std::clamp(placeholderHeight, 0, splitterHeight);
}

int SplitToStore(int upperHeight, int splitterHeight, int storedSplit) {
    if (splitterHeight <= 0) return storedSplit;
    const int percent = std::clamp(upperHeight, 0, splitterHeight) * 100 / splitterHeight;
    // A pane 5 high in a splitter of 600 comes to 0 percent, which would read back as no stored
    // split, so 1 is stored.
    return percent < 2 ? 1 : percent;
}
