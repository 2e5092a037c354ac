/*
 * Opens the small probe library, resolves and calls its export, and checks how CSharedLibrary
 * reports failure. A library has to be open before a name resolves, and a failed Open or Resolve
 * leaves its reason in Error. Moving the object hands the open library to the new one and leaves
 * the old one closed.
 */
#include "platform/base/shared_library.h"

#include <gtest/gtest.h>

#include <utility>

namespace shared_library_test {

using AnswerFn = int (*)();

TEST(SharedLibrary, OpensByAbsolutePathAndResolvesAnExport) {
    CSharedLibrary library;
    ASSERT_TRUE(library.Open(PROBE_LIBRARY)) << library.Error();
    auto answer = library.ResolveFunction<AnswerFn>("ProbeAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);

    // A name that fails to resolve does not close the library, so the later checks can still use
    // it.
    EXPECT_EQ(library.Resolve("NoSuchExport"), nullptr);
    EXPECT_NE(library.Error().find("NoSuchExport"), std::string::npos);

    CSharedLibrary moved = std::move(library);
    EXPECT_FALSE(library.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_NE(moved.Resolve("ProbeAnswer"), nullptr);
}

TEST(SharedLibrary, RefusesWhatItShouldNotOpen) {
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"bare name, which the search path would resolve", "libshared_library_probe.so"},
        {"relative path", "./libshared_library_probe.so"},
        {"empty path", ""},
        {"missing file", "/nonexistent/folder/libnothing.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSharedLibrary library;
        EXPECT_FALSE(library.Open(c.path));
        EXPECT_FALSE(library.IsOpen());
        EXPECT_FALSE(library.Error().empty());
        // An object whose Open failed resolves nothing, not even a name the probe does export.
        EXPECT_EQ(library.Resolve("ProbeAnswer"), nullptr);
    }
}

}  // namespace shared_library_test
