/*
 * Registers one component type three times, with extras from the second time on, and checks that
 * the type still looks as it did after the first. A static counter in the component shows how
 * often its check runs for one query.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace ws {
namespace {

struct Checked : Component {
    float size = 1;
    float other = 0;
    void Grow() {}
    static int& checksRun() {
        static int n = 0;
        return n;
    }
};

void registerChecked(bool withExtra) {
    auto b = TypeRegistry::instance()
                 .add<Checked>("RegistryChecked")
                 .field("size", &Checked::size)
                 .positive(10)
                 .method("Grow", &Checked::Grow)
                 .check("size", [](const Checked& c) {
                     ++Checked::checksRun();
                     return c.size > 5 ? std::string("too big") : std::string();
                 });
    // "Shrink" is a new name for the same function, so a late addition would show in the method
    // count.
    if (withExtra) b.field("other", &Checked::other).range(0, 1).method("Shrink", &Checked::Grow);
}

// Every engine made registers the types again: the first registration stands and
// nothing piles up (a check run twice per component, a field or method added late).
TEST(TypeRegistry, RegisteringAgainChangesNothing) {
    // The plain registration must come first, since the first one decides what the later checks
    // find.
    registerChecked(false);
    registerChecked(true);
    registerChecked(true);
    const TypeInfo* t = TypeRegistry::instance().find("RegistryChecked");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fields().size(), 1u);
    EXPECT_EQ(t->methods().size(), 1u);
    ASSERT_NE(t->field("size"), nullptr);
    ASSERT_TRUE(t->field("size")->range.has_value());
    EXPECT_EQ(t->field("size")->range->max, 10);
    EXPECT_EQ(t->field("other"), nullptr);

    Checked c;
    // 7 is within the registered maximum of 10 but above the check's own limit of 5, so the
    // message comes from the check.
    c.size = 7;
    Checked::checksRun() = 0;
    EXPECT_EQ(t->problem(c), (std::pair<std::string, std::string>{"size", "too big"}));
    EXPECT_EQ(Checked::checksRun(), 1);
    c.size = 2;
    Checked::checksRun() = 0;
    EXPECT_EQ(t->problem(c).second, "");
    EXPECT_EQ(Checked::checksRun(), 1);
}

}  // namespace
}  // namespace ws
