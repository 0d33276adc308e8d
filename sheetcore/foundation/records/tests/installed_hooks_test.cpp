#include <gtest/gtest.h>

#include "records/installed_hooks.h"

namespace {

struct Hooks {
  int (*first)();
  int (*second)();
  int (*plain)();  // taken as given, null included
};

int one() { return 1; }
int two() { return 2; }
int three() { return 3; }

TEST(InstalledHooks, NullHooksKeepTheirDefaultsAndResetRestoresThem) {
  InstalledHooks<Hooks, &Hooks::first, &Hooks::second> hooks({one, two, one});
  EXPECT_EQ(hooks.get().first(), 1);
  EXPECT_EQ(hooks.get().plain(), 1);
  hooks.install({nullptr, three, nullptr});
  EXPECT_EQ(hooks.get().first(), 1) << "a null listed hook keeps its default";
  EXPECT_EQ(hooks.get().second(), 3);
  EXPECT_EQ(hooks.get().plain, nullptr) << "a hook not listed is taken as given";
  hooks.install({three, nullptr, two});
  EXPECT_EQ(hooks.get().first(), 3);
  EXPECT_EQ(hooks.get().second(), 2) << "defaults, not the hooks installed before";
  EXPECT_EQ(hooks.get().plain(), 2);
  hooks.reset();
  EXPECT_EQ(hooks.get().first(), 1);
  EXPECT_EQ(hooks.get().second(), 2);
  EXPECT_EQ(hooks.get().plain(), 1);
}

}  // namespace
