#pragma once
// The text a PDF reader finds in a printed file, pages apart by form feeds
// (`pdftotext -layout`); empty when the file cannot be read. PdfWords gives
// each word with its page and box (`pdftotext -bbox`), for tests that ask
// where a word stands on its page.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline std::string PdfCommandOutput(const std::string& command) {
    std::string all;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
        pclose(pipe);
    }
    return all;
}

inline std::string PdfText(const std::string& path) {
    return PdfCommandOutput("pdftotext -layout '" + path + "' - 2>/dev/null");
}

// One word as the reader found it: its page (from 1) and its box in points
// from the page's top left corner.
struct PdfWord {
    int page = 0;
    std::string text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A word's text as the reader writes it in XML, its entities read back.
inline std::string PdfWordText(std::string text) {
    static const char* const entities[][2] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), plain);
    return text;
}

inline std::vector<PdfWord> PdfWords(const std::string& path) {
    const std::string xml = PdfCommandOutput("pdftotext -bbox '" + path + "' - 2>/dev/null");
    auto attribute = [&](std::size_t tag, const char* name) {
        const std::size_t at = xml.find(std::string(name) + "=\"", tag);
        return at == std::string::npos ? 0.0 : std::atof(xml.c_str() + at + std::char_traits<char>::length(name) + 2);
    };
    std::vector<PdfWord> words;
    int page = 0;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        if (xml.compare(at, 6, "<page ") == 0) {
            ++page;
        } else if (xml.compare(at, 6, "<word ") == 0) {
            const std::size_t open = xml.find('>', at);
            const std::size_t close = xml.find("</word>", open);
            if (open == std::string::npos || close == std::string::npos) break;
            words.push_back(PdfWord{page, PdfWordText(xml.substr(open + 1, close - open - 1)), attribute(at, "xMin"),
                                    attribute(at, "yMin"), attribute(at, "xMax"), attribute(at, "yMax")});
            at = close;
        }
    }
    return words;
}
