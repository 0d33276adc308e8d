#include <gc/gc.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compiler/compile_arena.h"
#include "compiler/interning.h"
#include "testsupport/thrown.h"

namespace {

using ts::testing::thrown_key;

class ArenaTest : public ::testing::Test {
 protected:
  void SetUp() override { arena_reset(); }
  void TearDown() override { arena_reset(); }
};

TEST(Interning, OneIdentifierAText) {
  asn_identifier* a = intern_identifier("interning-test-x");
  EXPECT_EQ(intern_identifier("interning-test-x"), a);
  EXPECT_NE(intern_identifier("interning-test-X"), a);
  EXPECT_STREQ(a->name(), "interning-test-x");
  EXPECT_EQ(a->location(), 0);
  std::string copy = "interning-test-y";
  asn_identifier* y = intern_identifier(copy.c_str());
  copy[0] = 'J';
  EXPECT_STREQ(y->name(), "interning-test-y") << "the name is copied";
}

TEST(Interning, FreshNamesCountInBaseThirteen) {
  reset_fresh_names();
  std::string names;
  for (int k = 0; k < 15; ++k) names += std::string(fresh_identifier("%%zz")->name()) + " ";
  EXPECT_EQ(names, "%%0 %%1 %%2 %%3 %%4 %%5 %%6 %%7 %%8 %%9 %%a %%b %%c %%10 %%11 ");
  reset_fresh_names();
  EXPECT_EQ(fresh_identifier("%%"), intern_identifier("%%0")) << "fresh names repeat, shared";
  for (int k = 0; k < 13 * 13 - 1; ++k) fresh_identifier("t_");
  EXPECT_STREQ(fresh_identifier("t_")->name(), "t_100");
  reset_fresh_names();
}

TEST(Interning, Affixes) {
  asn_identifier* x = intern_identifier("-x");
  EXPECT_EQ(x->with_affix("a", true), intern_identifier("a_x"));
  EXPECT_EQ(x->with_affix("-s", false), intern_identifier("-x-s"));
  EXPECT_EQ(intern_identifier("y")->with_affix("pre", true), intern_identifier("prey"));
}

TEST(Interning, IdentifiersSurviveCollections) {
  const size_t before = interned_count();
  asn_identifier* id = intern_identifier("interning-test-survivor");
  for (int k = 0; k < 3; ++k) {
    for (int n = 0; n < 10000; ++n) GC_MALLOC(64);
    GC_gcollect();
  }
  EXPECT_EQ(intern_identifier("interning-test-survivor"), id);
  EXPECT_STREQ(id->name(), "interning-test-survivor");
  EXPECT_EQ(interned_count(), before + 1);
}

TEST_F(ArenaTest, AFreshBlockHoldsItsWholeFreeRoom) {
  ArenaMark mark;
  arena_mark(mark);
  EXPECT_EQ(arena_depth(), 1);
  void* whole = arena_alloc(ARENA_BLOCK_SIZE - ARENA_BLOCK_HEADER);
  EXPECT_NE(whole, nullptr);
  EXPECT_EQ(arena_depth(), 1);
  void* next = arena_alloc(4);
  EXPECT_EQ(arena_depth(), 2);
  EXPECT_NE(next, whole);
  arena_release(mark);
  EXPECT_EQ(arena_depth(), 0);
  EXPECT_EQ(thrown_key([] { arena_alloc(ARENA_BLOCK_SIZE); }), "out of memory");
}

// Released blocks are kept for later marks: they come back with their whole room, cleared,
// so the scanned block holds no pointer of an old compilation's nodes.
TEST_F(ArenaTest, AReusedBlockIsWholeAndCleared) {
  for (int round = 0; round < 3; ++round) {
    ArenaScope scope;
    const size_t room = ARENA_BLOCK_SIZE - ARENA_BLOCK_HEADER;
    auto* bytes = static_cast<unsigned char*>(arena_alloc(room));
    size_t dirty = 0;
    for (size_t k = 0; k < room; ++k) dirty += bytes[k] != 0;
    EXPECT_EQ(dirty, 0u) << "round " << round;
    std::memset(bytes, 0x5a, room);
    EXPECT_EQ(arena_depth(), 1);
  }
  EXPECT_EQ(arena_depth(), 0);
}

TEST_F(ArenaTest, AllocationsAreAlignedAndDistinct) {
  ArenaScope scope;
  char* a = static_cast<char*>(arena_alloc(4));
  char* b = static_cast<char*>(arena_alloc(12));
  char* c = static_cast<char*>(arena_alloc(1));
  for (char* p : {a, b, c}) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % ARENA_ALIGNMENT, 0u);
  std::memset(b, 0x5a, 12);
  EXPECT_GE(a - b, 12);
  EXPECT_GE(b - c, 1);
}

TEST_F(ArenaTest, NestedMarksReleaseLastInFirstOut) {
  ArenaMark outer;
  arena_mark(outer);
  arena_alloc(10000);
  arena_alloc(10000);  // a second block
  const int32_t outer_depth = arena_depth();
  ArenaMark inner;
  arena_mark(inner);
  for (int k = 0; k < 10; ++k) arena_alloc(8000);
  EXPECT_GT(arena_depth(), outer_depth + 4);
  arena_release(inner);
  EXPECT_EQ(arena_depth(), outer_depth) << "every block after the mark, nothing older";
  arena_release(outer);
  EXPECT_EQ(arena_depth(), 0);
}

TEST_F(ArenaTest, MisuseIsAMemoryBotch) {
  EXPECT_EQ(thrown_key([] { arena_pop_block(); }), "memory botch");
  EXPECT_EQ(arena_depth(), 0);
  ArenaMark stale;
  arena_mark(stale);
  arena_push_block();
  ArenaMark gone;
  gone.block = &gone;  // a block that is not on the stack
  EXPECT_EQ(thrown_key([&] { arena_release(gone); }), "memory botch");
  EXPECT_EQ(arena_depth(), 0) << "every block popped first";
  arena_push_block();
  {
    ArenaScope scope;  // records the block just pushed
    arena_reset();     // which is then gone: the scope's release must not throw out of it
  }
  EXPECT_EQ(arena_depth(), 0);
}

TEST_F(ArenaTest, ArenaScopeReleasesOnAThrow) {
  EXPECT_EQ(thrown_key([] {
              ArenaScope scope;
              arena_alloc(16000);
              arena_alloc(16000);
              throw "up";
            }),
            "up");
  EXPECT_EQ(arena_depth(), 0);
}

}  // namespace
