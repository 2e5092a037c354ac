// Replays one fuzz target under GoogleTest: every input of its seed corpus,
// then a fixed set of mutations of those inputs (bit flips, odd values,
// truncations, insertions, deletions, repeats). The random source has a fixed
// seed, so a failure here fails the same way on every machine and run; the
// trace names the seed file and the mutation that broke it.
//
// Compiled once for every target (it is most of a target's compile time);
// each target names its suite, corpus, mutation count and entry point in the
// file mox_fuzz_target writes from fuzz_replay_target.cpp.in.

#include "tests/fuzz/fuzz_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Seed {
    std::string name;
    Bytes bytes;
};

// The seeds of every folder of the corpus ("|" between folders).
std::vector<Seed> ReadCorpus(std::string_view folders) {
    std::vector<Seed> seeds;
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find('|', start), folders.size());
        const std::filesystem::path folder(folders.substr(start, end - start));
        start = end + 1;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.push_back({entry.path().filename().string(),
                             Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
    }
    // Directory order differs between machines; the mutations must not.
    std::sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
    return seeds;
}

void RunInput(FuzzEntry entry, const Bytes& input) {
    // An empty vector's data() may be null; the target gets a valid pointer.
    static const uint8_t kNothing = 0;
    // Caught here, not by GoogleTest, so the trace still names the input.
    try {
        entry(input.empty() ? &kNothing : input.data(), input.size());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "exception left the reader: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "unknown exception left the reader";
    }
}

// Values that sit on the edges of counts, lengths and signed fields.
constexpr uint8_t kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};

Bytes Mutate(const Bytes& seed, std::mt19937& random) {
    Bytes out = seed;
    auto below = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    const int steps = 1 + static_cast<int>(random() % 3);
    for (int step = 0; step < steps; ++step) {
        const size_t at = below(out.size());
        switch (random() % 7) {
        case 0:  // one bit
            if (!out.empty()) out[at] = static_cast<uint8_t>(out[at] ^ (1u << (random() % 8)));
            break;
        case 1:  // an edge value
            if (!out.empty()) out[at] = kEdgeBytes[random() % std::size(kEdgeBytes)];
            break;
        case 2:  // a run of edge values over a word or double word
            for (size_t i = at, n = 2 + below(3); i < out.size() && n > 0; ++i, --n)
                out[i] = kEdgeBytes[random() % std::size(kEdgeBytes)];
            break;
        case 3:  // cut short
            out.resize(below(out.size() + 1));
            break;
        case 4: {  // bytes inserted
            const size_t n = 1 + below(8);
            Bytes extra(n);
            for (uint8_t& b : extra) b = static_cast<uint8_t>(random());
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(at, out.size())), extra.begin(), extra.end());
            break;
        }
        case 5: {  // bytes removed
            const size_t n = std::min(out.size() - std::min(at, out.size()), 1 + below(16));
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        default: {  // a piece repeated
            if (out.empty()) break;
            const size_t n = std::min(out.size() - at, 1 + below(32));
            const Bytes piece(out.begin() + static_cast<std::ptrdiff_t>(at),
                              out.begin() + static_cast<std::ptrdiff_t>(at + n));
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(below(out.size() + 1)), piece.begin(), piece.end());
            break;
        }
        }
    }
    return out;
}

class FuzzReplay : public ::testing::Test {
public:
    FuzzReplay(std::string corpus, size_t mutations, FuzzEntry entry)
        : corpus_(std::move(corpus)), mutations_(mutations), entry_(entry) {}

    void TestBody() override {
        const std::vector<Seed> seeds = ReadCorpus(corpus_);
        ASSERT_FALSE(seeds.empty()) << "no seed inputs in " << corpus_;
        for (const Seed& seed : seeds) {
            SCOPED_TRACE(seed.name);
            RunInput(entry_, seed.bytes);
        }
        RunInput(entry_, {});

        std::mt19937 random(20261214);
        const size_t perSeed = std::max<size_t>(1, mutations_ / seeds.size());
        for (const Seed& seed : seeds) {
            for (size_t i = 0; i < perSeed; ++i) {
                const Bytes input = Mutate(seed.bytes, random);
                SCOPED_TRACE(seed.name + ", mutation " + std::to_string(i));
                RunInput(entry_, input);
                if (HasFailure()) return;
            }
        }
    }

private:
    std::string corpus_;
    size_t mutations_;
    FuzzEntry entry_;
};

}  // namespace

bool RegisterFuzzReplay(const char* suite, const char* corpus, size_t mutations, FuzzEntry entry) {
    const std::string folders = corpus;
    ::testing::RegisterTest(
        suite, "SeedCorpusAndItsMutationsAreReadSafely", nullptr, nullptr, __FILE__, __LINE__,
        [folders, mutations, entry]() -> ::testing::Test* { return new FuzzReplay(folders, mutations, entry); });
    return true;
}
