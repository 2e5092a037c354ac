#pragma once

// The replay test of one fuzz target (fuzz_replay.cpp): suite <suite> runs the
// target's entry point over every input of <corpus> ("|" between folders) and
// <mutations> fixed mutations of them. Returns true, so a target registers it
// as it initialises a constant.

#include <cstddef>
#include <cstdint>

// What libFuzzer calls with each input; every target has its own.
using FuzzEntry = int (*)(const uint8_t* data, size_t size);

bool RegisterFuzzReplay(const char* suite, const char* corpus, size_t mutations, FuzzEntry entry);
