// Whole plan files grown past the plan archive's buffer: a plan that loads
// gets one name long enough (up to three buffers) that the save flushes the
// buffer before it closes the blocks around the name, so their lengths are
// written into bytes already in the file, and the blocks after it start and
// end on either side of a flush. The plan is saved through the safe save to
// a real file, which must hold exactly the bytes a save to memory writes,
// and must load back with the name whole.
//
// Input: 1 byte, whose name grows (0: the first person's, 1: the spouse's,
// else the first object of a generator list); 3 bytes, the name's length
// (little-endian, below three buffers); the plan file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/plan_archive.h"
#include "document/moxdoc.h"
#include "tests/fuzz/fuzz_plan_document.h"
#include "tests/fuzz/scratch_file.h"

namespace {

constexpr size_t kHeaderBytes = 4;
constexpr size_t kLongestName = 3 * CPlanArchive::kBufferSize;

void Check(bool ok) {
    if (!ok) std::abort();
}

// Letters only: a name's bytes are the same in memory and in the file.
std::string LongName(size_t length) {
    std::string name(length, 'a');
    for (size_t i = 0; i < length; ++i) name[i] = static_cast<char>('a' + i % 26);
    return name;
}

// Gives the chosen name; the name the plan must hold after loading back, or
// empty when only the bytes can be compared (a generator's).
std::string GrowName(CMoxDoc& doc, uint8_t whose, const std::string& name) {
    const int list = whose - 2;
    if (whose >= 2 && list < kGenListCount) {
        CEffGenA& generators = doc.GetObjectLists().GetGeneratorList(static_cast<GenList>(list));
        if (generators.GetCount() > 0) {
            generators.GetArrayElement<CEffGen>(0)->SetName(name);
            return {};
        }
    }
    if (whose == 1)
        doc.GetInfo().SetSpouseName(name);
    else
        doc.GetInfo().SetYourName(name);
    return name;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchFile target("plan_save_grow.bvp");
    if (size < kHeaderBytes) return 0;
    const FuzzPlanScope scope;
    CMoxDoc doc;
    if (!FuzzPlanScope::Load(doc, data + kHeaderBytes, size - kHeaderBytes)) return 0;
    const size_t length = (data[1] | data[2] << 8 | data[3] << 16) % kLongestName;
    std::string expected;
    {
        ScopedCurrentPlan current(&doc);
        expected = GrowName(doc, data[0], LongName(length));
    }

    Check(doc.GetPlanFile().SafeSave(target.Path()));
    const std::vector<uint8_t> inFile = FileBytes(target.Path());
    Check(inFile == FuzzPlanScope::Saved(doc));

    CMoxDoc again;
    again.InitPlanDefaults();
    Check(again.GetPlanFile().LoadFromFile(target.Path()));
    if (!expected.empty())
        Check((data[0] == 1 ? again.GetInfo().GetSpouseName() : again.GetInfo().GetYourName()) == expected);
    return 0;
}
