// Run maps: seeking with both biases, splitting and merging runs, and random edits checked
// against a plain per-position model.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "textdata/run_walk.h"
#include "textdata/text_maps.h"
#include "textdata/wrap_map.h"

namespace {

// A link map whose runs are (length, number) in order.
LinkMap map_of(const std::vector<std::pair<int32_t, int32_t>>& runs) {
  LinkMap m;
  bool first = true;
  for (const auto& [length, number] : runs) {
    const LinkData d(number);
    if (first) {
      m.put_run(&d, -1, 0);
      m.grow_run(length, -1, 0, 0);
      first = false;
    } else {
      m.last();
      m.insert_after(length, &d);
    }
  }
  return m;
}

std::vector<std::pair<int32_t, int32_t>> runs_of(const LinkMap& m) {
  std::vector<std::pair<int32_t, int32_t>> runs;
  for (const RangeElem* e = m.head(); e != nullptr; e = e->next)
    runs.emplace_back(e->length, static_cast<const LinkData*>(e->data)->number);
  return runs;
}

std::vector<int32_t> positions_of(const LinkMap& m) {
  std::vector<int32_t> v;
  for (const RangeElem* e = m.head(); e != nullptr; e = e->next)
    v.insert(v.end(), static_cast<size_t>(e->length), static_cast<const LinkData*>(e->data)->number);
  return v;
}

TEST(RangeMap, SeekingWithBothBiases) {
  // Runs [0,5) number 1, [5,5) number 2, [5,9) number 3.
  const struct {
    int32_t position;
    int bias;
    int found;
    int32_t number;
  } cases[] = {{5, 0, 1, 2}, {5, 1, 1, 3}, {9, 0, 1, 3}, {9, 1, 1, 3}, {0, 0, 1, 1}, {0, 1, 1, 1},
               {3, 0, 1, 1}, {10, 0, 0, 0}, {-2, 1, 0, 0}, {7, 1, 1, 3}};
  for (const auto& c : cases) {
    for (const int from : {0, 9}) {  // the result does not depend on where the cursor was
      LinkMap m = map_of({{5, 1}, {0, 2}, {4, 3}});
      m.seek(from, 1);
      ASSERT_EQ(m.seek(c.position, c.bias), c.found) << c.position << " bias " << c.bias;
      if (c.found != 0) {
        EXPECT_EQ(static_cast<LinkData*>(m.cursor()->data)->number, c.number) << c.position;
      }
      EXPECT_TRUE(m.invariants_hold());
    }
  }
  LinkMap plain = map_of({{5, 1}, {4, 3}});
  EXPECT_EQ(plain.link_at(5, 0), 1);
  EXPECT_EQ(plain.link_at(5, 1), 3);
}

TEST(RangeMap, ApplySplitsAndMergesOnlyInsideTheRange) {
  LinkMap m = map_of({{10, -1}});
  const LinkData seven(7);
  ASSERT_EQ(m.apply(2, &seven, 2), 1);
  EXPECT_EQ(runs_of(m), (std::vector<std::pair<int32_t, int32_t>>{{2, -1}, {2, 7}, {6, -1}}));
  // Over two runs whose new data come out equal: one run for that part.
  LinkMap two = map_of({{3, 1}, {3, 2}, {3, 4}});
  const LinkData nine(9);
  ASSERT_EQ(two.apply(4, &nine, 2), 1);
  EXPECT_EQ(runs_of(two), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {4, 9}, {3, 4}}));
  // An unset value leaves what was there.
  const LinkData none(-1);
  ASSERT_EQ(two.apply(9, &none, 0), 1);
  EXPECT_EQ(positions_of(two), (std::vector<int32_t>{1, 1, 9, 9, 9, 9, 4, 4, 4}));
  EXPECT_EQ(two.apply(1, &none, 9), 0);
  EXPECT_TRUE(two.invariants_hold());
}

TEST(RangeMap, RemovingAndClearing) {
  LinkMap m = map_of({{4, 3}});
  ASSERT_EQ(m.remove_range(4, 0, 0), 1);
  ASSERT_EQ(m.run_count(), 1);
  EXPECT_EQ(m.total_length(), 0);
  EXPECT_EQ(static_cast<LinkData*>(m.head()->data)->number, -1);  // made unset
  EXPECT_EQ(m.remove_range(1, 0, 0), 0);

  LinkMap c = map_of({{2, -1}, {3, 5}, {4, -1}});
  ASSERT_EQ(c.clear_run(3, 1), 1);  // neighbours hold the cleared value: one run
  EXPECT_EQ(runs_of(c), (std::vector<std::pair<int32_t, int32_t>>{{9, -1}}));
  EXPECT_TRUE(c.invariants_hold());

  LinkMap copy = map_of({{2, 1}, {3, 2}});
  LinkMap other(copy);
  copy.set_link(5, 8, 0);
  EXPECT_EQ(positions_of(other), (std::vector<int32_t>{1, 1, 2, 2, 2}));
  EXPECT_EQ(positions_of(copy), (std::vector<int32_t>{8, 8, 8, 8, 8}));
}

// Random inserts, removals, replacements, applications and clears against a plain model.
TEST(RangeMap, RandomEditsAgreeWithAPlainModel) {
  std::mt19937 gen(11);
  LinkMap m;
  std::vector<int32_t> model;
  for (int step = 0; step < 4000; ++step) {
    const int32_t size = static_cast<int32_t>(model.size());
    std::uniform_int_distribution<int32_t> at(0, size);
    const int32_t p = at(gen);
    const int32_t n = std::uniform_int_distribution<int32_t>(0, std::min<int32_t>(8, size - p))(gen);
    const int32_t number = std::uniform_int_distribution<int32_t>(-1, 3)(gen);
    const LinkData d(number);
    switch (gen() % 5) {
      case 0:
        ASSERT_EQ(m.insert_run(n, &d, p, static_cast<int>(gen() % 2)), 1);
        model.insert(model.begin() + p, static_cast<size_t>(n), number);
        break;
      case 1:
        ASSERT_EQ(m.remove_range(n, p, 1), 1);
        model.erase(model.begin() + p, model.begin() + p + n);
        break;
      case 2:
        ASSERT_EQ(m.replace_range(n, &d, p), 1);
        std::fill(model.begin() + p, model.begin() + p + n, number);
        break;
      case 3:
        ASSERT_EQ(m.apply(n, &d, p), 1);
        if (number != -1) std::fill(model.begin() + p, model.begin() + p + n, number);
        break;
      default:
        if (size > 0 && p < size) {
          const int32_t s = m.run_start(p, 1), e = m.run_end(p, 1);
          ASSERT_EQ(m.clear_run(p, 1), 1);
          std::fill(model.begin() + s, model.begin() + e, -1);
        }
        break;
    }
    ASSERT_TRUE(m.invariants_hold()) << step;
    ASSERT_EQ(positions_of(m), model) << step;
    for (const int32_t q : {0, size / 2, size})
      if (q < static_cast<int32_t>(model.size())) {
        ASSERT_EQ(m.link_at(q, 1), model[static_cast<size_t>(q)]) << step;
      }
  }
}

// The walk a writer goes through a text with: data and run ends at rising positions, an empty
// run passed over, nothing past the end.
TEST(RunWalk, DataAndRunEndsAtRisingPositions) {
  LinkMap m = map_of({{3, 1}, {0, 2}, {4, 3}});
  RunWalk walk(m);
  const struct {
    int32_t position;
    int32_t number;  // -2: no run
    int32_t end;
  } cases[] = {{0, 1, 3}, {2, 1, 3}, {3, 3, 7}, {6, 3, 7}, {7, -2, 7}, {9, -2, 9}};
  for (const auto& c : cases) {
    const RangeData* d = walk.at(c.position);
    if (c.number == -2) {
      EXPECT_EQ(d, nullptr) << c.position;
    } else {
      ASSERT_NE(d, nullptr) << c.position;
      EXPECT_EQ(static_cast<const LinkData*>(d)->number, c.number) << c.position;
    }
    EXPECT_EQ(walk.end_at(c.position), c.end) << c.position;
  }
}

TEST(CharacterMap, RunsHoldAtMost256Characters) {
  CharacterMap m;
  const std::string long_text(300, 'x');
  ASSERT_EQ(m.insert_text(-1, 0, long_text.c_str()), 1);
  std::vector<int32_t> lengths;
  for (const RangeElem* e = m.head(); e != nullptr; e = e->next) lengths.push_back(e->length);
  EXPECT_EQ(lengths, (std::vector<int32_t>{256, 44}));
  ASSERT_EQ(m.insert_text(10, 100, "0123456789"), 1);
  for (const RangeElem* e = m.head(); e != nullptr; e = e->next) EXPECT_LE(e->length, 256);
  EXPECT_EQ(m.text(), std::string(100, 'x') + "0123456789" + std::string(200, 'x'));
  EXPECT_EQ(m.insert_text(1, 311, "y"), 0);
  EXPECT_EQ(m.insert_text(1, -5, "y"), 0);
}

TEST(CharacterMap, EditsExtractionAndParagraphs) {
  std::mt19937 gen(5);
  CharacterMap m;
  std::string model;
  for (int step = 0; step < 3000; ++step) {
    const int32_t size = static_cast<int32_t>(model.size());
    const int32_t p = std::uniform_int_distribution<int32_t>(0, size)(gen);
    if (gen() % 3 != 0) {
      const std::string piece(static_cast<size_t>(gen() % 300), static_cast<char>('a' + gen() % 26));
      ASSERT_EQ(m.insert_text(static_cast<int32_t>(piece.size()), p, piece.c_str()), 1);
      model.insert(static_cast<size_t>(p), piece);
    } else {
      const int32_t n = std::uniform_int_distribution<int32_t>(0, size - p)(gen);
      ASSERT_EQ(m.delete_text(n, p), 1);
      model.erase(static_cast<size_t>(p), static_cast<size_t>(n));
    }
    ASSERT_TRUE(m.invariants_hold());
    ASSERT_EQ(m.text(), model) << step;
  }
  char* out = nullptr;
  ASSERT_EQ(m.extract_text(out, 5, 3), 1);
  EXPECT_EQ(std::string(out), model.substr(3, 5));
  delete[] out;
  EXPECT_EQ(m.extract_text(out = nullptr, 5, m.total_length()), 0);
  delete[] out;
  EXPECT_EQ(m.char_at(-3), 0);

  CharacterMap paragraphs;
  paragraphs.insert_text(-1, 0, "one\rtwo two\rthree");
  int32_t s = 4, e = 6;
  paragraphs.paragraph_bounds(s, e);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(e, 12);
  s = 14, e = 15;
  paragraphs.paragraph_bounds(s, e);
  EXPECT_EQ(s, 12);
  EXPECT_EQ(e, 17);
  const char high[] = {'\xe9', 0};
  paragraphs.insert_text(1, 0, high);
  EXPECT_LT(paragraphs.char_at(0), 0);  // codes above 127 come back negative
}

TEST(WrapData, ComparisonMarksAndCarryOver) {
  WrapData a, b;
  for (int k = 0; k < 10; ++k) a.v[k] = b.v[k] = k + 1;
  b.v[1] = 99;
  EXPECT_EQ(a.differs(&b), 0);  // V2 is not compared
  b.mark_changed();
  EXPECT_EQ(a.differs(&b), 1);
  WrapData zero;
  EXPECT_EQ(zero.differs(nullptr), 0);
  WrapData keep;
  keep.flags = WrapData::KEEP_CLEAN;
  keep.mark_dirty();
  EXPECT_EQ(keep.flags, WrapData::KEEP_CLEAN);
  zero.mark_dirty();
  EXPECT_EQ(zero.flags, WrapData::DIRTY);
  a.carry_over(&b);  // V6 += V6 - V5 of b
  EXPECT_EQ(a.v[5], 7);
  std::unique_ptr<WrapData> merged(a.clone_merged(&b));
  EXPECT_EQ(merged->flags, WrapData::CHANGED);

  WrapMap lines;
  lines.reset(20);
  WrapData line;
  line.v[0] = 5;
  line.v[2] = 10;
  line.v[3] = 42;
  line.flags = WrapData::DIRTY;
  ASSERT_EQ(lines.put_wrap_run(line), 1);
  WrapData out;
  ASSERT_EQ(lines.current_run(out, 7, 1), 1);
  EXPECT_EQ(out.v[0], 5);
  EXPECT_EQ(out.v[2], 10);
  EXPECT_EQ(out.v[3], 42);
  EXPECT_EQ(lines.run_flags(WrapData::DIRTY | WrapData::CHANGED, 7, 1), WrapData::DIRTY);
  EXPECT_EQ(lines.run_flags(WrapData::DIRTY, 2, 1), 0);
  line.v[0] = 15;
  EXPECT_EQ(lines.put_wrap_run(line), 0);  // beyond the text
}

}  // namespace

namespace {

TEST(PropertyMaps, ValuesOverARange) {
  ChrPropMap c(nullptr, nullptr);
  c.grow_run(10, -1, 0, 0);
  const int small[9] = {0, 10, 0, 1, 0, -1, -1, -1, -1};
  const int large[9] = {0, 12, 0, 1, 1, -1, -1, -1, -1};
  c.apply_chrprops(nullptr, 5, small, 0);
  c.apply_chrprops(nullptr, 5, large, 5);
  int v[9];
  ASSERT_EQ(c.range_chrprops(10, v, 0, 1), 1);
  EXPECT_EQ(v[1], 0);   // sizes differ
  EXPECT_EQ(v[3], 1);   // both bold
  EXPECT_EQ(v[4], -1);  // italic differs
  ASSERT_EQ(c.range_chrprops(0, v, 6, 1), 1);  // one run looked at even for no characters
  EXPECT_EQ(v[1], 12);
  // Only the first run of an embedded region's placeholder character carries its flag.
  c.mark_object_run(2, 1);
  std::unique_ptr<RangeData> copy(c.data_at(2, 1)->clone());
  EXPECT_EQ(static_cast<ChrPropData*>(copy.get())->object_flag, 0);

  ParPropMap p(12, nullptr);
  ParPropData a;
  a.set_left(20);
  a.set_just(1);
  ParPropData b;
  b.set_left(20);
  b.set_just(2);
  p.apply(6, &a, 0);
  p.apply(6, &b, 6);
  int w[6];
  TextStyle* style = nullptr;
  ASSERT_EQ(p.range_parprops(12, w, nullptr, &style, 0, 1), 1);
  EXPECT_EQ(w[0], 20);
  EXPECT_EQ(w[4], -1);
}

}  // namespace
