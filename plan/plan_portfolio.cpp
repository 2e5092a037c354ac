#include "plan/plan_portfolio.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "core/eff_gen.h"

namespace {

// A cast from a generator across to a portfolio interface walks the type
// information of the portfolio's classes, some hundreds of instructions, and
// the projection asks for the interfaces of every portfolio in every pass.
// Where the interface lies from the generator (or that there is none) is
// decided by the generator's class alone, without virtual bases the same for
// every object of it: each thread casts once for each class it meets and
// moves every later generator of that class by the distance found.
template <typename Interface>
Interface* CastOnceAClass(CEffGen* portfolio) {
    if (portfolio == nullptr) return nullptr;
    struct Known {
        const std::type_info* type;
        bool hasInterface;
        std::ptrdiff_t offset;
    };
    thread_local std::vector<Known> t_known;
    // The same class may come with more than one type_info object (one per
    // shared library): each gets an entry of its own, with the same answer.
    const std::type_info* type = &typeid(*portfolio);
    char* const generator = reinterpret_cast<char*>(portfolio);
    for (const Known& known : t_known) {
        if (known.type != type) continue;
        return known.hasInterface ? reinterpret_cast<Interface*>(generator + known.offset) : nullptr;
    }
    Interface* cast = dynamic_cast<Interface*>(portfolio);
    t_known.push_back({type, cast != nullptr, cast != nullptr ? reinterpret_cast<char*>(cast) - generator : 0});
    return cast;
}

}  // namespace

CPlanPortfolio* AsPlanPortfolio(CEffGen* portfolio) { return CastOnceAClass<CPlanPortfolio>(portfolio); }

CPlanTaxablePortfolio* AsTaxablePortfolio(CEffGen* portfolio) {
    return CastOnceAClass<CPlanTaxablePortfolio>(portfolio);
}

CPlanTaxDefPortfolio* AsTaxDefPortfolio(CEffGen* portfolio) { return CastOnceAClass<CPlanTaxDefPortfolio>(portfolio); }

CPlanChildPortfolio* AsChildPortfolio(CEffGen* portfolio) { return CastOnceAClass<CPlanChildPortfolio>(portfolio); }
