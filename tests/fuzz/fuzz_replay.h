#pragma once

// The replay test of one fuzz target (fuzz_replay.cpp): suite <suite> runs the
// target over every input of <corpus> ("|" between folders) and <mutations>
// fixed mutations of them. Returns true, so a target registers it as it
// initialises a constant.

#include <cstddef>

bool RegisterFuzzReplay(const char* suite, const char* corpus, size_t mutations);
