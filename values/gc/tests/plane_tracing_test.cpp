// Values held only through matrix planes (collector planes and outside planes) survive
// forced collections; untagged addresses and dropped planes keep nothing alive.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <string>

#include "gc_testing.h"

using gctest::collect;
using gctest::WeakRef;

namespace {

constexpr int SMALL_ROWS = 12;
constexpr int OUTSIDE_ROWS = 2300;  // x 4 columns: 73,600 bytes, above the collector-plane limit
constexpr int COLS = 4;

enum class Slot { Number, Text, Small, Outside };

// What element i of a matrix built from `seed` holds; outside planes are mostly numbers.
Slot slot_of(int seed, int i, int depth, bool outside) {
  if (outside && i % 257 != 3) return Slot::Number;
  switch ((i * 7 + seed) % 5) {
    case 0:
    case 1:
      return Slot::Text;
    case 2:
      return depth > 0 ? Slot::Small : Slot::Text;
    case 3:
      return depth > 0 && !outside && i % 3 == 0 ? Slot::Outside : Slot::Number;
    default:
      return Slot::Number;
  }
}

std::string text_of(int seed, int i) {
  return "value " + std::to_string(seed) + "." + std::to_string(i) + " held through a plane";
}

double number_of(int seed, int i) { return seed + i * 0.25; }
int child_seed(int seed, int i) { return seed * 31 + i; }

void GC_CALLBACK release_planes(void* obj, void*) {
  auto* m = static_cast<sMatrix*>(obj);
  ts_release_block(m->data.rvp);
  ts_release_block(m->data.ivp);
  m->data.rvp = m->data.ivp = nullptr;
}

// Weak references to a sample of the embedded strings.
std::deque<WeakRef> sampled_texts;

// The plane is made first and filled with fresh values while only the plane pointer is on
// the stack (with collections in between); the record comes last.
__attribute__((noinline)) sMatrix* build(int seed, int depth, bool outside, bool collect_often) {
  const int rows = outside ? OUTSIDE_ROWS : SMALL_ROWS;
  const int n = rows * COLS;
  double* plane = outside ? ts_malloc_outside_plane(n) : ts_malloc_plane(n);
  for (int i = 0; i < n; ++i) {
    switch (slot_of(seed, i, depth, outside)) {
      case Slot::Number:
        plane[i] = number_of(seed, i);
        break;
      case Slot::Text: {
        sString* s = gctest::make_string(text_of(seed, i));
        if (i % 5 == 0) sampled_texts.emplace_back(s);
        plane[i] = gctest::tagged(s);
        break;
      }
      case Slot::Small:
        plane[i] = gctest::tagged(build(child_seed(seed, i), depth - 1, false, false));
        break;
      case Slot::Outside:
        plane[i] = gctest::tagged(build(child_seed(seed, i), depth - 1, true, false));
        break;
    }
    if (collect_often && i % 8 == 0) collect();
  }
  sMatrix* m = gctest::make_matrix(rows, COLS, plane, nullptr);
  if (outside) GC_register_finalizer(m, release_planes, nullptr, nullptr, nullptr);
  return m;
}

// Number of elements that do not read back as built.
__attribute__((noinline)) int count_damage(const sMatrix* m, int seed, int depth, bool outside) {
  const int rows = outside ? OUTSIDE_ROWS : SMALL_ROWS;
  if (m->type != Mat || m->data.dims[0] != rows || m->data.dims[1] != COLS || !m->data.rvp)
    return rows * COLS;
  if (outside != (ts_is_outside_plane(m->data.rvp) != 0)) return rows * COLS;
  int damage = 0;
  for (int i = 0; i < rows * COLS; ++i) {
    const double element = m->data.rvp[i];
    const sAnyval* v = embedded_value(element);
    switch (slot_of(seed, i, depth, outside)) {
      case Slot::Number:
        damage += v != nullptr || element != number_of(seed, i);
        break;
      case Slot::Text: {
        const auto* s = reinterpret_cast<const sString*>(v);
        damage += !s || s->type != Str || s->data.val != reinterpret_cast<const char*>(s + 1) ||
                  text_of(seed, i) != s->data.val;
        break;
      }
      case Slot::Small:
      case Slot::Outside:
        damage += !v ? 1
                     : count_damage(reinterpret_cast<const sMatrix*>(v), child_seed(seed, i),
                                    depth - 1,
                                    slot_of(seed, i, depth, outside) == Slot::Outside);
        break;
    }
  }
  return damage;
}

// Roots in scanned static data (volatile, so no store is optimised away).
sMatrix* volatile small_root = nullptr;
sMatrix* volatile outside_root = nullptr;

// A conservative collector may keep a block alive through a stale word; now and then one
// nested matrix (about ten sampled texts) survives that way. Planes that were never released
// would keep hundreds.
constexpr int STALE_REFERENCE_ALLOWANCE = 24;

int alive_sampled_texts() {
  int alive = 0;
  for (const WeakRef& w : sampled_texts) alive += w.alive();
  return alive;
}

TEST(PlaneTracing, GraphsHeldOnlyThroughPlanesSurviveRepeatedCollections) {
  small_root = build(1, 2, false, true);
  outside_root = build(2, 2, true, true);
  ASSERT_GT(sampled_texts.size(), 50u);
  for (int round = 0; round < 4; ++round) {
    collect();
    gctest::churn();
    collect();
    ASSERT_EQ(count_damage(small_root, 1, 2, false), 0) << "round " << round;
    ASSERT_EQ(count_damage(outside_root, 2, 2, true), 0) << "round " << round;
  }
  EXPECT_EQ(alive_sampled_texts(), static_cast<int>(sampled_texts.size()));

  // Dropping the roots lets everything go: outside planes through their records' finalisers,
  // one nesting level per collection.
  small_root = nullptr;
  outside_root = nullptr;
  for (int round = 0; round < 6; ++round) collect();
  EXPECT_LE(alive_sampled_texts(), STALE_REFERENCE_ALLOWANCE);
  sampled_texts.clear();
}

// A value whose address sits in a plane without the tag is not traced; its tagged neighbour is.
struct UntaggedCase {
  const char* name;
  bool outside;
};

void PrintTo(const UntaggedCase& c, std::ostream* os) { *os << c.name; }

class UntaggedAddress : public ::testing::TestWithParam<UntaggedCase> {};

sMatrix* volatile control_root = nullptr;

__attribute__((noinline)) void fill_control(bool outside, WeakRef& tagged, WeakRef& untagged) {
  double* plane = outside ? ts_malloc_outside_plane(9000) : ts_malloc_plane(16);
  sString* kept = gctest::make_string("tagged");
  sString* lost = gctest::make_string("untagged");
  tagged.watch(kept);
  untagged.watch(lost);
  plane[3] = gctest::tagged(kept);
  plane[4] = std::bit_cast<double>(reinterpret_cast<uintptr_t>(lost));
  control_root = gctest::make_matrix(outside ? 9000 : 16, 1, plane, nullptr);
}

TEST_P(UntaggedAddress, IsNotARoot) {
  WeakRef tagged, untagged;
  fill_control(GetParam().outside, tagged, untagged);
  collect();
  collect();
  EXPECT_TRUE(tagged.alive());
  EXPECT_FALSE(untagged.alive());
  const double* plane = control_root->data.rvp;
  EXPECT_STREQ(reinterpret_cast<const sString*>(embedded_value(plane[3]))->data.val, "tagged");
  control_root = nullptr;
  if (GetParam().outside) ts_free_outside_plane(const_cast<double*>(plane));
}

INSTANTIATE_TEST_SUITE_P(Planes, UntaggedAddress,
                         ::testing::Values(UntaggedCase{"collector", false},
                                           UntaggedCase{"outside", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a plane holds lives exactly as long as the plane.
__attribute__((noinline)) double* plane_with_text(bool outside, WeakRef& text) {
  double* plane = outside ? ts_malloc_outside_plane(9000) : ts_malloc_plane(16);
  sString* s = gctest::make_string("only through the plane");
  text.watch(s);
  plane[7] = gctest::tagged(s);
  return plane;
}

double* volatile held_plane = nullptr;

TEST(PlaneTracing, CollectorPlaneKeepsItsValuesWhileReachable) {
  WeakRef text;
  held_plane = plane_with_text(false, text);
  collect();
  EXPECT_TRUE(text.alive());
  held_plane = nullptr;
  collect();
  collect();
  EXPECT_FALSE(text.alive());
}

TEST(PlaneTracing, OutsidePlaneKeepsItsValuesUntilFreed) {
  WeakRef text;
  uintptr_t plane = reinterpret_cast<uintptr_t>(plane_with_text(true, text));
  collect();
  EXPECT_TRUE(text.alive());
  ts_free_outside_plane(reinterpret_cast<double*>(plane));
  collect();
  EXPECT_FALSE(text.alive());
}

TEST(PlaneTracing, ReclaimedOutsideRecordReleasesItsPlane) {
  WeakRef text;
  double* plane = plane_with_text(true, text);
  control_root = gctest::make_matrix(9000, 1, plane, nullptr);
  GC_register_finalizer(control_root, release_planes, nullptr, nullptr, nullptr);
  const uintptr_t address = reinterpret_cast<uintptr_t>(plane);
  plane = nullptr;
  collect();
  EXPECT_TRUE(ts_is_outside_plane(reinterpret_cast<double*>(address)));
  control_root = nullptr;
  collect();
  EXPECT_FALSE(ts_is_outside_plane(reinterpret_cast<double*>(address)));
  collect();
  EXPECT_FALSE(text.alive());
}

// A plane declared numeric keeps its numbers, but its elements are no longer read by
// collections; undeclared planes beside it still trace their values.
constexpr size_t NUMERIC_COUNT = 9000;

double number_at(size_t i) { return 0.5 * static_cast<double>(i) - 17.0; }

__attribute__((noinline)) void fill_numbers(double* plane, size_t n) {
  for (size_t i = 0; i < n; ++i) plane[i] = number_at(i);
}

__attribute__((noinline)) void tag_text(double* plane, size_t at, WeakRef& text) {
  sString* s = gctest::make_string("text at " + std::to_string(at));
  text.watch(s);
  plane[at] = gctest::tagged(s);
}

TEST(PlaneTracing, NumericOutsidePlaneKeepsItsNumbersAndTracesNothing) {
  double* numeric = ts_malloc_outside_plane(NUMERIC_COUNT);
  double* mixed = ts_malloc_outside_plane(NUMERIC_COUNT);
  ASSERT_TRUE(numeric && mixed);
  ts_set_outside_plane_numeric(numeric);
  fill_numbers(numeric, NUMERIC_COUNT);
  fill_numbers(mixed, NUMERIC_COUNT);
  WeakRef in_numeric, in_mixed_first, in_mixed_last;
  tag_text(numeric, 4000, in_numeric);
  tag_text(mixed, 0, in_mixed_first);
  tag_text(mixed, NUMERIC_COUNT - 1, in_mixed_last);
  for (int round = 0; round < 3; ++round) {
    collect();
    gctest::churn();
  }
  collect();
  EXPECT_TRUE(in_mixed_first.alive());
  EXPECT_TRUE(in_mixed_last.alive());
  EXPECT_FALSE(in_numeric.alive());
  EXPECT_TRUE(ts_is_outside_plane(numeric));
  EXPECT_STREQ(reinterpret_cast<const sString*>(embedded_value(mixed[NUMERIC_COUNT - 1]))->data.val,
               "text at 8999");
  for (size_t i = 1; i + 1 < NUMERIC_COUNT; ++i) {
    if (i != 4000) {
      ASSERT_EQ(numeric[i], number_at(i)) << i;
    }
    ASSERT_EQ(mixed[i], number_at(i)) << i;
  }
  ts_free_outside_plane(numeric);
  ts_free_outside_plane(mixed);
}

TEST(PlaneTracing, NumericDeclarationIgnoresOtherBlocks) {
  WeakRef text;
  held_plane = plane_with_text(false, text);
  ts_set_outside_plane_numeric(held_plane);  // a collector plane: still traced by its kind
  ts_set_outside_plane_numeric(nullptr);
  collect();
  EXPECT_TRUE(text.alive());
  held_plane = nullptr;
}

}  // namespace
