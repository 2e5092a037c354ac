// The one file of a replay test compiled for each fuzz target: the suite, its
// corpus and its mutation count come from the target's definitions.

#include "tests/fuzz/fuzz_replay.h"

// Mutations in all: enough to reach the checks behind the first few fields of
// each input, few enough to keep the whole replay within seconds. A costlier
// reader sets fewer (MUTATIONS of mox_fuzz_target).
#ifndef MOX_FUZZ_MUTATIONS
#define MOX_FUZZ_MUTATIONS 3000
#endif

namespace {

const bool kFuzzReplayRegistered = RegisterFuzzReplay(MOX_FUZZ_SUITE, MOX_FUZZ_CORPUS, MOX_FUZZ_MUTATIONS);

}  // namespace
