/*
 * Copies a text sentence by sentence, cut at double blanks, and leaves out those that end in the
 * import wording.
 */
#include "pages/model/import_sentence.h"

namespace {

constexpr std::string_view kSeparator = "  ";
constexpr std::string_view kImportEnding = "click Import.";

}  // namespace

std::string DropImportSentence(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        const size_t end = text.find(kSeparator);
        const std::string_view sentence = text.substr(0, end);
        if (!sentence.ends_with(kImportEnding)) {
            // The separator goes in only ahead of a further kept sentence, so dropping the first
            // or last one leaves no stray blanks.
            if (!kept.empty()) kept += kSeparator;
            kept += sentence;
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + kSeparator.size());
    }
    return kept;
}
