#include "page_writer.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace {

constexpr const char* kBodyOpen = "<BODY LEFTMARGIN=12 TOPMARGIN=8>\n";
constexpr const char* kFooter =
    "<HR>\n<P><SMALL><A HREF=\"contents.htm\">Contents</A> | <A HREF=\"contents.htm#finder\">Find a "
    "topic</A></SMALL>\n</BODY>\n";
// The contents' own anchors: the finder and one per group.
constexpr const char* kFinderAnchor = "finder";

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
    return out;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string GroupAnchor(const std::string& group) {
    std::string anchor = "g";
    for (const char c : Lower(group)) anchor += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return anchor;
}

// A link's "#panel:<help id>" lands on the anchor of that panel's context.
std::string AnchorName(const std::string& anchor) {
    if (anchor.rfind("panel:", 0) != 0) return anchor;
    try {
        return std::string("c").append(std::to_string(std::stoul(anchor.substr(6), nullptr, 0) + kHelpContextBase));
    } catch (const std::exception&) {
        return anchor;
    }
}

std::string Link(const std::string& href, const std::string& words) {
    return "<A HREF=\"" + href + "\">" + Escaped(words) + "</A>";
}

}  // namespace

std::string PageFileName(std::uint32_t id) { return std::to_string(id) + ".htm"; }

// A topic's name: its source file's name without folder and extension.
std::string TopicName(const std::string& source) {
    const auto slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

bool HelpSet::Add(Topic topic, std::string* error) {
    const std::string name = TopicName(topic.source);
    if (m_byName.count(name)) {
        *error = topic.source + ": another topic has the name " + name;
        return false;
    }
    m_byName[name] = m_topics.size();
    for (const std::uint32_t id : topic.ids) {
        if (m_byId.count(id)) {
            *error = topic.source + ": context " + std::to_string(id) + " is also " + m_topics[m_byId[id]].source;
            return false;
        }
        m_byId[id] = m_topics.size();
    }
    m_topics.push_back(std::move(topic));
    return true;
}

const Topic* HelpSet::Find(const std::string& page) const {
    if (const auto named = m_byName.find(page); named != m_byName.end()) return &m_topics[named->second];
    try {
        std::size_t used = 0;
        const unsigned long id = std::stoul(page, &used, 10);
        const auto found = used == page.size() ? m_byId.find(static_cast<std::uint32_t>(id)) : m_byId.end();
        return found == m_byId.end() ? nullptr : &m_topics[found->second];
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Links: "[[target]]" or "[[target|words]]", the target a topic's name, a
// context id or "contents", any of them followed by "#anchor".
bool HelpSet::Inline(const Topic& from, const std::string& text, std::string* html, std::string* error) const {
    std::size_t at = 0;
    while (true) {
        const auto open = text.find("[[", at);
        *html += Escaped(text.substr(at, open == std::string::npos ? std::string::npos : open - at));
        if (open == std::string::npos) return true;
        const auto close = text.find("]]", open);
        if (close == std::string::npos) {
            *error = from.source + ": a link without its closing brackets";
            return false;
        }
        const std::string inner = text.substr(open + 2, close - open - 2);
        const auto bar = inner.find('|');
        const std::string target = inner.substr(0, bar);
        const auto hash = target.find('#');
        const std::string page = target.substr(0, hash);
        const std::string anchor = AnchorName(hash == std::string::npos ? "" : target.substr(hash + 1));
        std::string words = bar == std::string::npos ? "" : inner.substr(bar + 1);
        std::string href;
        if (page == "contents") {
            href = "contents.htm";
            if (words.empty()) words = "Contents";
            if (!anchor.empty() && anchor != kFinderAnchor) {
                *error = from.source + ": the contents have no anchor " + anchor;
                return false;
            }
        } else {
            const Topic* to = Find(page);
            const bool hasAnchor =
                to && (anchor.empty() || std::any_of(to->blocks.begin(), to->blocks.end(), [&](const TopicBlock& b) {
                           return std::count(b.anchors.begin(), b.anchors.end(), anchor);
                       }));
            if (!hasAnchor) {
                *error = from.source + ": no page for the link " + target;
                return false;
            }
            href = PageFileName(to->ids.front());
            if (words.empty()) words = to->title;
        }
        if (!anchor.empty()) href += "#" + anchor;
        *html += Link(href, words);
        at = close + 2;
    }
}

bool HelpSet::PageHtml(const Topic& topic, std::string* html, std::string* error) const {
    *html = kBodyOpen;
    *html += "<H1>" + Escaped(topic.title) + "</H1>\n";
    for (const TopicBlock& block : topic.blocks) {
        if (block.kind == TopicBlock::Kind::Heading) {
            for (const std::string& anchor : block.anchors) *html += "<A NAME=\"" + anchor + "\"></A>";
            *html += "<H4>" + Escaped(block.lines.front()) + "</H4>\n";
        } else if (block.kind == TopicBlock::Kind::List) {
            *html += "<UL>\n";
            for (const std::string& item : block.lines) {
                *html += "<LI>";
                if (!Inline(topic, item, html, error)) return false;
                *html += "</LI>\n";
            }
            *html += "</UL>\n";
        } else {
            *html += "<P>";
            if (!Inline(topic, block.lines.front(), html, error)) return false;
            *html += "\n";
        }
    }
    *html += kFooter;
    return true;
}

bool HelpSet::ContentsHtml(const std::vector<std::string>& groups, std::string* html, std::string* error) const {
    for (const Topic& topic : m_topics) {
        if (std::find(groups.begin(), groups.end(), topic.group) == groups.end()) {
            *error = topic.source + ": the group " + topic.group + " is not in the contents";
            return false;
        }
    }
    *html = kBodyOpen;
    *html += "<H1>Help contents</H1>\n<P>Pick a topic below, or " +
             Link("#" + std::string(kFinderAnchor), "find a topic") + " by a word in its title or its key words.\n";
    for (const std::string& group : groups) {
        *html += "<A NAME=\"" + GroupAnchor(group) + "\"></A><H3>" + Escaped(group) + "</H3>\n<UL>\n";
        std::vector<const Topic*> inGroup;
        for (const Topic& topic : m_topics) {
            if (topic.group == group) inGroup.push_back(&topic);
        }
        std::sort(inGroup.begin(), inGroup.end(), [](const Topic* a, const Topic* b) { return a->title < b->title; });
        for (const Topic* topic : inGroup)
            *html += "<LI>" + Link(PageFileName(topic->ids.front()), topic->title) + "</LI>\n";
        *html += "</UL>\n";
    }
    // The finder: every title and key word with the topics it leads to.
    std::vector<std::tuple<std::string, std::string, const Topic*>> entries;
    for (const Topic& topic : m_topics) {
        entries.emplace_back(Lower(topic.title), topic.title, &topic);
        for (const std::string& key : topic.keys) entries.emplace_back(Lower(key), key, &topic);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<2>(a)->title) < std::tie(std::get<0>(b), std::get<2>(b)->title);
    });
    *html += "<A NAME=\"" + std::string(kFinderAnchor) + "\"></A><H2>Find a topic</H2>\n<P>";
    char letter = 0;
    for (const auto& [sortKey, words, topic] : entries) {
        const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(sortKey[0])));
        if (first != letter) {
            letter = first;
            *html += "\n<P><B>" + std::string(1, letter) + "</B><BR>\n";
        }
        // A title stands for itself; a key word names the topic it leads to.
        if (words != topic->title) *html += Escaped(words) + ": ";
        *html += Link(PageFileName(topic->ids.front()), topic->title) + "<BR>\n";
    }
    *html += "\n</BODY>\n";
    return true;
}
