#pragma once
// The help pages in the markup the program's viewer lays out (its engine
// knows a small set of tags): one page per topic, and the contents with the
// topic finder, an index of every title and key word in alphabetical order.

#include <map>
#include <string>
#include <vector>

#include "topic_source.h"

// Every topic of the help, by its context ids and by its name (its source
// file's name without the extension).
class HelpSet {
public:
    // False with a message when two topics claim one context id.
    bool Add(Topic topic, std::string* error);
    // The page of a topic; false with a message naming the topic when one of
    // its links has no target page or anchor.
    bool PageHtml(const Topic& topic, std::string* html, std::string* error) const;
    // The contents: the groups in the order given (a topic of another group
    // is an error), then the finder.
    bool ContentsHtml(const std::vector<std::string>& groups, std::string* html, std::string* error) const;
    const std::vector<Topic>& Topics() const { return m_topics; }

private:
    bool Inline(const Topic& from, const std::string& text, std::string* html, std::string* error) const;
    const Topic* Find(const std::string& page) const;

    std::vector<Topic> m_topics;
    std::map<std::uint32_t, std::size_t> m_byId;
    std::map<std::string, std::size_t> m_byName;
};

// The file name of a context id's page.
std::string PageFileName(std::uint32_t id);
