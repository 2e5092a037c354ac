#pragma once
// Shared by the HTML engine's tests: a page parsed over a memory context of
// a given width, and the nodes it made in reading order.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/engines/html_document.h"
#include "toolkit/engines/html_tags.h"

struct ParsedPage {
    ParsedPage(std::string page, int width);
    ~ParsedPage();
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;

    // Every node, the nodes of a cell following the cell's node.
    std::vector<const HtmlNode*> Nodes() const;
    std::vector<const HtmlNode*> NodesOfType(int type) const;
    // The characters of every text run, in order.
    std::string Shown() const;
    // The first text run whose text is `text`; null when none is.
    const HtmlNode* Run(const std::string& text) const;
    // One line per node, for failure messages.
    std::string Dump() const;

    std::size_t blocksBefore;  // global blocks, all freed again with the page
    std::string text;          // the document points into it
    HtmlDocument* document = nullptr;
    HtmlTagRecord* tags = nullptr;
    bool result = false;
};

// The character height and the width of a text in a style word's font.
int StyleHeight(DWORD style);
int TextWidth(DWORD style, const std::string& text);
