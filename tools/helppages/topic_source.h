#pragma once
// A help topic's text source: header lines up to the first blank line,
//   title: the page's title          group: its group in the contents
//   keys: key words for the finder, separated by commas
//   template: dialog template ids    panel: panels' help ids
//   id: context ids as they stand
// (a window asks for its template's or panel's id plus kHelpContextBase),
// then blocks separated by blank lines: "## Heading #anchor ..." a heading
// with the anchors that land on it ("#f2046" the field with control id 2046,
// "#panel:0x702C1" that panel's context), lines of "- item" a list, any other
// lines a paragraph. Inside text, "[[target]]" or "[[target|words]]" links
// to another topic (target: a topic's name, a context id or "contents",
// optionally followed by "#anchor").

#include <cstdint>
#include <string>
#include <vector>

// What a window adds to its help id to make the context it asks for.
constexpr std::uint32_t kHelpContextBase = 0x20000;

struct TopicBlock {
    enum class Kind { Paragraph, Heading, List };
    Kind kind = Kind::Paragraph;
    std::vector<std::string> lines;    // a paragraph's text as one line; a list's items
    std::vector<std::string> anchors;  // a heading's
};

struct Topic {
    std::string source;  // the file, for messages
    std::vector<std::uint32_t> ids;
    std::string title;
    std::string group;
    std::vector<std::string> keys;
    std::vector<TopicBlock> blocks;
};

// Reads one topic; false with a message naming the file and line when the
// source breaks the rules above or holds a character the help viewer cannot
// show ("<", ">", anything outside printable ASCII).
bool ReadTopic(const std::string& path, Topic* topic, std::string* error);
