#include "plan/registered_contribution.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "core/eff_gen.h"

namespace {

// dynamic_cast's answer for each run-time class met: the accounts sort out
// the expense list's objects at every recalculation, and a cross cast walks
// the class's whole hierarchy each time. For one run-time class, and one
// place of the generator within it, the registered side lies at the same
// distance from the whole object (or there is none), so the answer found
// once serves every object of that class.
class RegisteredSideMemo {
public:
    CRegisteredContribution* Find(CEffGen* object) {
        if (object == nullptr) return nullptr;
        const std::type_info* type = &typeid(*object);
        auto* whole = static_cast<char*>(dynamic_cast<void*>(object));
        const std::ptrdiff_t generatorOffset = reinterpret_cast<char*>(object) - whole;
        Entry& entry = m_entries[Slot(type, generatorOffset)];
        if (entry.type != type || entry.generatorOffset != generatorOffset) {
            CRegisteredContribution* side = dynamic_cast<CRegisteredContribution*>(object);
            entry = Entry{type, generatorOffset, side != nullptr,
                          side != nullptr ? reinterpret_cast<char*>(side) - whole : 0};
        }
        return entry.registered ? reinterpret_cast<CRegisteredContribution*>(whole + entry.sideOffset) : nullptr;
    }

private:
    static constexpr size_t kEntries = 16;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t generatorOffset = 0;
        bool registered = false;
        std::ptrdiff_t sideOffset = 0;
    };
    static size_t Slot(const std::type_info* type, std::ptrdiff_t generatorOffset) {
        const auto key = reinterpret_cast<uintptr_t>(type) + static_cast<uintptr_t>(generatorOffset);
        return static_cast<size_t>((key >> 4) ^ (key >> 9)) % kEntries;
    }

    std::array<Entry, kEntries> m_entries{};
};

// One per thread, so that concurrent recalculations share nothing.
thread_local RegisteredSideMemo t_sides;

}  // namespace

CRegisteredContribution* AsRegisteredContribution(CEffGen* object) { return t_sides.Find(object); }

const CRegisteredContribution* AsRegisteredContribution(const CEffGen* object) {
    return t_sides.Find(const_cast<CEffGen*>(object));
}
