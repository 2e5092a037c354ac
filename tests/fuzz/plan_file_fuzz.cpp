// Whole plan files from arbitrary bytes: the header with its password field,
// then the document block with every member and list, read through the
// document's own loader over memory, with fake application constants and
// one built-in asset class. A plan that loads is saved again, and what the
// save wrote must load again. A failed load reports and empties the plan; a
// crash, a leak, an exception leaving the loader or a saved plan that does
// not load back is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/moxdoc.h"
#include "platform/base/file.h"
#include "tests/fuzz/fuzz_plan_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzPlanScope scope;
    CMoxDoc doc;
    if (!FuzzPlanScope::Load(doc, data, size)) return 0;
    const std::vector<uint8_t> saved = FuzzPlanScope::Saved(doc);
    CMoxDoc again;
    if (!FuzzPlanScope::Load(again, saved.data(), saved.size())) std::abort();
    return 0;
}
