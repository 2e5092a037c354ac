// Every text the code loads by id through the framework's calls
// (AfxLoadString, AfxFormatString2, a box by its prompt id) comes out of the
// running program non-empty: the ids are read from the sources, the texts
// loaded as the started program loads them.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pages/model/insurance_plan_rules.h"
#include "pages/model/investment_rules.h"
#include "tests/app/program_fixture.h"

namespace program_strings_test {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program's sources: the window layers the program joins, and the
// framework under them.
std::vector<std::string> Sources() {
    std::vector<std::string> texts;
    const fs::path root(MOX_SOURCE_DIR);
    for (const char* folder : {"app", "shell", "interview", "pages", "toolkit", "platform/win/framework"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") texts.push_back(Read(entry.path()));
        }
    }
    return texts;
}

// The first argument of the call that starts at text[at] (just after its
// opening parenthesis): up to the first comma or closing parenthesis outside
// nested ones.
std::string FirstArgument(const std::string& text, std::size_t at) {
    int depth = 0;
    std::size_t end = at;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '(') ++depth;
        if ((c == ')' || c == ',') && depth == 0) break;
        if (c == ')') --depth;
    }
    return text.substr(at, end - at);
}

// The ids named by a constant or written as a number in the first argument
// of the framework's text calls (both ids of a choice between two); an id
// the code computes (a parameter, a function's answer) is left to the table
// of such functions below.
std::set<unsigned> RequestedIds() {
    const std::vector<std::string> sources = Sources();
    std::map<std::string, unsigned> constants;
    const std::regex constant(R"(constexpr\s+[\w:]+\s+(\w+)\s*=\s*(\d+)\s*;)");
    for (const std::string& text : sources) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch found;
            if (line.find("constexpr") != std::string::npos && std::regex_search(line, found, constant))
                constants.emplace(found[1].str(), static_cast<unsigned>(std::stoul(found[2].str())));
        }
    }
    const std::regex call(R"(\b(?:AfxLoadString|AfxFormatString2|AfxMessageBox)\()");
    const std::regex name(R"(\b\w+\b)");
    std::set<unsigned> ids;
    for (const std::string& text : sources) {
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const std::string argument = FirstArgument(text, static_cast<std::size_t>(it->position(0) + it->length(0)));
            for (std::sregex_iterator word(argument.begin(), argument.end(), name); word != end; ++word) {
                const std::string token = word->str();
                if (std::isdigit(static_cast<unsigned char>(token[0]))) {
                    ids.insert(static_cast<unsigned>(std::stoul(token)));
                } else if (const auto found = constants.find(token); found != constants.end()) {
                    ids.insert(found->second);
                }
            }
        }
    }
    return ids;
}

using ProgramStrings = ProgramTest;

TEST_F(ProgramStrings, EveryTextTheCodeLoadsByIdIsThere) {
    ASSERT_TRUE(Start());
    std::set<unsigned> ids = RequestedIds();
    ASSERT_GE(ids.size(), 10u) << "the sources were found and read";
    for (PaidQuestion question : {PaidQuestion::kPricePaid, PaidQuestion::kAmountInvested})
        ids.insert(PaidQuestionTextId(question));
    for (double difference : {-1.0, 0.0, 1.0}) ids.insert(NeedsResultShown(difference).second);
    for (int16_t raw = -8; raw <= 1; ++raw) ids.insert(AssetClassExplanationId(AssetClassRef(raw)));
    for (unsigned id : {6438u, 6440u}) EXPECT_TRUE(ids.count(id)) << id << ": the policy's benefit sentence";
    for (unsigned id : ids) EXPECT_FALSE(AfxLoadString(id).empty()) << "string " << id;
}

}  // namespace program_strings_test
