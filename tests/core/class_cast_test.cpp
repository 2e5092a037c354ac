#include "core/class_cast.h"

#include <gtest/gtest.h>

#include "core/audit_effect.h"
#include "core/cell_array.h"
#include "core/effect.h"

// An object exactly of the class asked, one of a class derived from it (the
// cast's path), one of another class and none: each as dynamic_cast answers.
TEST(ClassCast, AnswersAsTheCastDoes) {
    CEffect plain;
    CAuditEffect audit;
    CCellA series;
    CCellA* const objects[] = {&plain, &audit, &series, nullptr};
    for (CCellA* object : objects) {
        EXPECT_EQ(CLASS_CAST(CEffect, object), dynamic_cast<CEffect*>(object));
        const CCellA* constant = object;
        EXPECT_EQ(CLASS_CAST(CEffect, constant), dynamic_cast<const CEffect*>(constant));
    }
    EXPECT_EQ(CLASS_CAST(CEffect, static_cast<CCellA*>(&audit)), &audit);
    EXPECT_EQ(CLASS_CAST(CEffect, &series), nullptr);
}
