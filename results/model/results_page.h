#pragma once
// What the results page decides (the notebook's Forecasts page: the topic's
// graph or table above a splitter, its analysis below): the choices it keeps
// in the plan's desk-top options, the ids a topic shows, when the person
// selector and "Today's dollars" show, and where the splitter sits.
//
// A plan file may hold any value in these options; one outside its range
// reads as 0 (the first topic, the graph view, the template's split, the
// assumptions, both persons), so a damaged file still opens the page.

#include <cstdint>

class CMoxDoc;

namespace results_page {
constexpr int kTopicOption = 21;
constexpr int kViewOption = 22;
constexpr int kSplitOption = 23;
constexpr int kSummaryChoiceOption = 24;
constexpr int kPersonOption = 70;
}  // namespace results_page

// The option's value within its range (topic 0-6, view 0-1, split 0-100,
// summary choice 0-1, person 0-2), else 0; any other option as stored. 0
// for a plan without desk-top options.
int ReadPageChoice(const CMoxDoc& plan, int option);
// Stores the value (the page's own choice, always in range).
void WritePageChoice(CMoxDoc& plan, int option, int value);

// The ids that show a topic (0-6; any other number shows the first topic).
struct TopicPresentations {
    int16_t graph;
    int16_t table;
    int16_t report;
};
TopicPresentations PresentationsOfTopic(int topic);
// The upper pane's id: the topic's graph in the graph view (0), else its
// table.
int16_t UpperPresentation(const TopicPresentations& ids, bool graphView);

// "Today's dollars" shows when either shown presentation offers it.
bool OffersTodaysDollars(int16_t upper, int16_t report);

// The upper pane's height in a splitter of the given height: the stored
// share (1-100 %), or, with none stored, the template's proportion, the
// graph placeholder's height.
int UpperPaneHeight(int splitterHeight, int storedSplit, int placeholderHeight);
// The share the page stores when it is left: the upper pane's height in
// whole percent of the splitter's, at least 1 so that a pane dragged shut
// stays thin instead of going back to the template's split. A splitter
// without height (the page minimised or never laid out) says nothing about
// the user's split: the stored share stays.
int SplitToStore(int upperHeight, int splitterHeight, int storedSplit);
