/*
 * Trims the name typed for a dependant and decides whether it can be used. The check compares the
 * name as it is given, so the text has to be trimmed first; a name of blanks alone then arrives
 * empty and is refused as missing.
 */
#include "pages/model/dependent_names.h"

#include "plan/dependent.h"

namespace {

constexpr uint32_t kNameMissingId = 6888;
constexpr uint32_t kNameTakenId = 50199;

constexpr std::string_view kBlanks = " \t";

}  // namespace

std::string TrimmedDependentName(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

uint32_t DependentNameRefusal(const CDependentA& dependents, const CDependent* dependent, const std::string& name) {
    if (name.empty()) return kNameMissingId;
    for (int i = 0; i < dependents.GetCount(); ++i) {
        const CDependent* other = dependents.GetDependent(i);
        // The dependant itself is skipped, so keeping its own name is no clash; with a null
        // dependant the name is compared with the whole list.
        if (other && other != dependent && other->GetName() == name) return kNameTakenId;
    }
    return 0;
}
