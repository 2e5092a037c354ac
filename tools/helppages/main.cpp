// helppages <topics folder> <contents list> <output folder>: writes one
// page per context id of every topic ("<id>.htm"; a topic with several ids
// gets one identical page for each) and "contents.htm". The contents list
// names the contents' groups, one a line, in their order.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "page_writer.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

std::vector<std::string> ReadGroups(const fs::path& path) {
    std::vector<std::string> groups;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) groups.push_back(line);
    }
    return groups;
}

int Fail(const std::string& message) {
    std::cerr << "helppages: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: helppages <topics folder> <contents list> <output folder>");
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(argv[1])) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    HelpSet help;
    std::string error;
    for (const fs::path& source : sources) {
        Topic topic;
        if (!ReadTopic(source.string(), &topic, &error) || !help.Add(std::move(topic), &error)) return Fail(error);
    }
    const fs::path out = argv[3];
    fs::create_directories(out);
    // Pages of topics since removed or renumbered would otherwise stay and ship.
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.is_regular_file() && entry.path().extension() == ".htm") fs::remove(entry.path());
    }
    std::string html;
    for (const Topic& topic : help.Topics()) {
        if (!help.PageHtml(topic, &html, &error)) return Fail(error);
        for (const std::uint32_t id : topic.ids) {
            if (!Write(out / PageFileName(id), html)) return Fail("cannot write " + PageFileName(id));
        }
    }
    if (!help.ContentsHtml(ReadGroups(argv[2]), &html, &error)) return Fail(error);
    if (!Write(out / "contents.htm", html)) return Fail("cannot write contents.htm");
    return 0;
}
