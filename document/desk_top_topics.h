#pragma once
// The ids that show each topic of the result pages, by the topic's number in
// desk-top option 21 (0 portfolio value, 1 net worth, 2 cash flow, 3 income,
// 4 expenses, 5 savings, 6 withdrawals): its year table, summary graph and
// analysis report.

#include <cstdint>

struct DeskTopTopicIds {
    int16_t table;
    int16_t graph;
    int16_t report;
};

// Null for a number that names no topic.
const DeskTopTopicIds* FindDeskTopTopic(int32_t topic);
