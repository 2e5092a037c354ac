// Writing and reading through the archive: the costs a plan's load and save
// are made of (numbers, texts, object references), over a memory file so the
// disk does not blur them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace {

class CBenchItem : public CObject {
    DECLARE_SERIAL(CBenchItem)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_amount << m_name;
            ar.WriteObject(m_next);
        } else {
            ar >> m_amount >> m_name;
            m_next = ar.ReadObject(RUNTIME_CLASS(CBenchItem));
        }
    }
    double m_amount = 0.0;
    std::string m_name;
    CObject* m_next = nullptr;  // not owned
};
IMPLEMENT_SERIAL(CBenchItem, CObject, 1)

constexpr int kDoubles = 100000;
constexpr int kStrings = 10000;
constexpr int kObjects = 5000;
constexpr size_t kPlanBuffer = 8192;

void WriteDoubles(CArchive& ar) {
    for (int i = 0; i < kDoubles; ++i) ar << i * 1.25;
}

void WriteStrings(CArchive& ar) {
    for (int i = 0; i < kStrings; ++i) ar << std::string("Compte d'épargne ") + std::to_string(i);
}

std::vector<CBenchItem> MakeItems() {
    std::vector<CBenchItem> items(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        items[i].m_amount = i;
        items[i].m_name = "Item " + std::to_string(i);
        items[i].m_next = i > 0 ? &items[i - 1] : nullptr;  // a back-reference each
    }
    return items;
}

template <typename Write>
std::vector<uint8_t> Stored(Write write) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, kPlanBuffer);
    write(ar);
    ar.Close();
    return file.Bytes();
}

void BM_WriteDoubles(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Stored(WriteDoubles));
    state.SetItemsProcessed(state.iterations() * kDoubles);
}
BENCHMARK(BM_WriteDoubles);

void BM_ReadDoubles(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Stored(WriteDoubles);
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load, kPlanBuffer);
        double sum = 0, value = 0;
        for (int i = 0; i < kDoubles; ++i) {
            ar >> value;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDoubles);
}
BENCHMARK(BM_ReadDoubles);

void BM_WriteStrings(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Stored(WriteStrings));
    state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_WriteStrings);

void BM_ReadStrings(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Stored(WriteStrings);
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load, kPlanBuffer);
        size_t total = 0;
        for (int i = 0; i < kStrings; ++i) total += ar.ReadString().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_ReadStrings);

void BM_WriteObjects(benchmark::State& state) {
    const std::vector<CBenchItem> items = MakeItems();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Stored([&](CArchive& ar) {
            for (const CBenchItem& item : items) ar.WriteObject(&item);
        }));
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WriteObjects);

void BM_ReadObjects(benchmark::State& state) {
    const std::vector<CBenchItem> items = MakeItems();
    const std::vector<uint8_t> bytes = Stored([&](CArchive& ar) {
        for (const CBenchItem& item : items) ar.WriteObject(&item);
    });
    for (auto _ : state) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load, kPlanBuffer);
        std::vector<std::unique_ptr<CObject>> loaded;
        loaded.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) loaded.emplace_back(ar.ReadObject(RUNTIME_CLASS(CBenchItem)));
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ReadObjects);

}  // namespace
