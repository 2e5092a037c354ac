#include "topic_source.h"

#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        part = Trim(part);
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

bool ParseId(const std::string& text, std::uint32_t* id) {
    try {
        std::size_t used = 0;
        const unsigned long value = std::stoul(text, &used, 0);
        if (used != text.size() || value == 0 || value > 0xFFFFFFFFul) return false;
        *id = static_cast<std::uint32_t>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The viewer's engine reads "<" and ">" as markup and shows single bytes.
bool Showable(const std::string& line) {
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '<' || c == '>') return false;
    }
    return true;
}

bool Header(const std::string& line, Topic* topic, std::string* problem) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
        *problem = "a header line needs a name and a colon";
        return false;
    }
    const std::string name = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    if (name == "id" || name == "template" || name == "panel") {
        for (const std::string& word : Split(value, ' ')) {
            std::uint32_t id = 0;
            if (!ParseId(word, &id)) {
                *problem = "not a number: " + word;
                return false;
            }
            topic->ids.push_back(name == "id" ? id : id + kHelpContextBase);
        }
    } else if (name == "title") {
        topic->title = value;
    } else if (name == "group") {
        topic->group = value;
    } else if (name == "keys") {
        topic->keys = Split(value, ',');
    } else {
        *problem = "unknown header: " + name;
        return false;
    }
    return true;
}

void AddLine(const std::string& line, std::vector<TopicBlock>* blocks, bool* open) {
    if (line.rfind("## ", 0) == 0) {
        TopicBlock heading{TopicBlock::Kind::Heading, {}, {}};
        std::string text;
        for (const std::string& word : Split(line.substr(3), ' ')) {
            std::uint32_t panel = 0;
            if (word.rfind("#panel:", 0) == 0 && ParseId(word.substr(7), &panel))
                heading.anchors.push_back(std::string("c").append(std::to_string(panel + kHelpContextBase)));
            else if (word[0] == '#')
                heading.anchors.push_back(word.substr(1));
            else
                text += (text.empty() ? "" : " ") + word;
        }
        heading.lines.push_back(text);
        blocks->push_back(heading);
        *open = false;
        return;
    }
    const bool item = line.rfind("- ", 0) == 0;
    const TopicBlock::Kind kind = item ? TopicBlock::Kind::List : TopicBlock::Kind::Paragraph;
    if (!*open || blocks->back().kind != kind) {
        blocks->push_back(TopicBlock{kind, {}, {}});
        *open = true;
    }
    std::vector<std::string>& lines = blocks->back().lines;
    if (item || lines.empty())
        lines.push_back(item ? line.substr(2) : line);
    else
        lines.back() += " " + line;
}

}  // namespace

bool ReadTopic(const std::string& path, Topic* topic, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    topic->source = path;
    bool inHeader = true;
    bool open = false;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = Trim(raw);
        std::string problem;
        if (!Showable(line)) problem = "a character the viewer cannot show";
        if (problem.empty() && line.empty()) {
            inHeader = false;
            open = false;
            continue;
        }
        if (problem.empty() && inHeader) Header(line, topic, &problem);
        if (problem.empty() && !inHeader) AddLine(line, &topic->blocks, &open);
        if (!problem.empty()) {
            *error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    if (topic->ids.empty() || topic->title.empty() || topic->group.empty()) {
        *error = path + ": a topic needs an id, a title and a group";
        return false;
    }
    return true;
}
