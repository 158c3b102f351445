// Services are found by type; the lookup remembers answers, so adding, replacing and
// removing must be seen by the next request, absent ones included.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Services.h"

namespace ws {
namespace {

struct Clock {
    int id = 0;
};
struct Store {};

TEST(Services, RequestsSeeEveryAddReplaceAndRemove) {
    Services s;
    EXPECT_EQ(s.get<Clock>(), nullptr);  // asked before it exists
    EXPECT_EQ(s.get<Clock>(), nullptr);
    Clock* first = s.add(std::make_shared<Clock>(Clock{1}));
    EXPECT_EQ(s.get<Clock>(), first);
    EXPECT_EQ(s.get<Store>(), nullptr);
    Clock* second = s.add(std::make_shared<Clock>(Clock{2}));  // replaces
    ASSERT_NE(s.get<Clock>(), nullptr);
    EXPECT_EQ(s.get<Clock>(), second);
    EXPECT_EQ(s.get<Clock>()->id, 2);
    Store* store = s.add(std::make_shared<Store>());
    EXPECT_EQ(s.get<Store>(), store);
    s.remove<Clock>();
    EXPECT_EQ(s.get<Clock>(), nullptr);
    EXPECT_EQ(s.get<Store>(), store);
    s.clear();
    EXPECT_EQ(s.get<Store>(), nullptr);
}

}  // namespace
}  // namespace ws
