// The dependency manager's own records: short lists inside their owner, the name table, a
// name's readers (few, many, ordered) and the positions' maps.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compiler/inline_vector.h"
#include "compiler/request_node.h"
#include "dep_names.h"
#include "deps_fixture.h"
#include "dep_uses.h"

namespace {

// Positions in worksheet order by their number (no node list: they decide themselves).
class Place final : public Position {
 public:
  explicit Place(int k) : Position(nullptr), k_(k) {}
  bool less(const Position* other) const override {
    return k_ < static_cast<const Place*>(other)->k_;
  }
  void enter() override {}
  Environment* environment() override { return nullptr; }
  void leave() override {}
  Position* previous() override { return nullptr; }
  Position* next() override { return nullptr; }
  void notify_changed() override {}

 private:
  int k_;
};

class Places {
 public:
  explicit Places(int n) {
    for (int k = 0; k < n; ++k) places_.push_back(std::make_unique<Place>(k));
  }
  Position* operator[](int k) const { return places_[k].get(); }

 private:
  std::vector<std::unique_ptr<Place>> places_;
};

// Random inserts and erases against a std::vector, across the inside storage and the heap.
template <class Vector>
void check_against_reference(Vector& v, int seed) {
  std::vector<int> reference;
  std::mt19937 random(seed);
  for (int step = 0; step < 400; ++step) {
    const bool erase = !reference.empty() && random() % 3 == 0;
    const uint32_t at = reference.empty() ? 0 : random() % (reference.size() + (erase ? 0 : 1));
    if (erase) {
      v.erase(v.begin() + at, v.begin() + at + 1);
      reference.erase(reference.begin() + at);
    } else {
      v.insert(v.begin() + at, step);
      reference.insert(reference.begin() + at, step);
    }
    ASSERT_EQ(std::vector<int>(v.begin(), v.end()), reference) << "step " << step;
  }
  v.clear();
  EXPECT_TRUE(v.empty());
  v.push_back(7);
  EXPECT_EQ(v[0], 7);
}

TEST(InlineVector, KeepsOrderAcrossItsOwnStorageAndTheHeap) {
  InlineVector<int, 2> v;
  check_against_reference(v, 5);
  EXPECT_EQ(v.back(), 7);
}

TEST(RoomVector, KeepsOrderAcrossItsRoomAndTheHeap) {
  for (uint32_t room : {0U, 1U, 3U}) {
    SCOPED_TRACE(room);
    int storage[3] = {};
    RoomVector<int> v(storage, room);
    check_against_reference(v, 6 + static_cast<int>(room));
  }
}

TEST(DepNameTable, OneRecordPerTextThroughItsGrowth) {
  DepNameTable table;
  std::vector<DepName*> made;
  for (int k = 0; k < 5000; ++k) made.push_back(table.key("x" + std::to_string(k)));
  made.push_back(table.key(std::string(200, 'n')));  // longer than most
  for (int k = 0; k < 5000; ++k) {
    ASSERT_EQ(table.key("x" + std::to_string(k)), made[k]);
    ASSERT_EQ(table.find("x" + std::to_string(k)), made[k]);
    ASSERT_EQ(made[k]->view(), "x" + std::to_string(k));
  }
  EXPECT_EQ(table.find(std::string(200, 'n')), made.back());
  EXPECT_EQ(table.find("x5000"), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
  EXPECT_EQ(table.key("")->view(), "");
  size_t count = 0;
  table.each([&](DepName*) { ++count; });
  EXPECT_EQ(count, 5002U);
}

// The records found last answer their texts without the table: texts of one length and last
// character share a place among them, and a text that only resembles one found is not it.
TEST(DepNameTable, RecentRecordsAnswerOnlyTheirOwnTexts) {
  DepNameTable table;
  const std::vector<std::string> texts = {"ab1", "cd1", "x1", "x11", "y1", "1", "ab2"};
  std::vector<DepName*> made;
  for (const std::string& t : texts) made.push_back(table.key(t));
  std::mt19937 random(3);
  for (int step = 0; step < 200; ++step) {
    const size_t k = random() % texts.size();
    ASSERT_EQ(step % 2 == 0 ? table.find(texts[k]) : table.key(texts[k]), made[k])
        << texts[k] << " at step " << step;
  }
  for (const char* unknown : {"ef1", "x", "x111", "ab", "b1", ""})
    EXPECT_EQ(table.find(unknown), nullptr) << unknown;
  // Found once more after many other names made the table grow.
  for (int k = 0; k < 3000; ++k) table.key("z" + std::to_string(k));
  for (size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(table.find(texts[k]), made[k]);
}

// Readers inserted and erased at random, against a set: few, then many (the hash set with its
// holes closed), then ordered by position and chain. Three chains at each of 40 positions, made
// in an order of their own, so that the order of their addresses is not that of their positions.
TEST(DepUses, FewManyAndOrderedAnswerAsASet) {
  Places places(40);
  DepManager manager(deps_test::gc());
  std::vector<std::unique_ptr<ActionChain>> chains;
  std::vector<DepUse> all;
  for (int k = 0; k < 120; ++k) {
    chains.emplace_back(ActionChain::make(&manager, places[(k * 7) % 40], nullptr, 1));
    all.push_back({chains.back().get()});
  }
  const auto less = DepUseLess{};
  for (int ordered_at : {-1, 0, 300}) {
    DepUses uses;
    std::set<DepUse, DepUseLess> reference;
    std::mt19937 random(ordered_at + 11);
    for (int step = 0; step < 900; ++step) {
      if (step == ordered_at) uses.ordered();
      const DepUse& u = all[random() % all.size()];
      if (random() % 3 == 0) {
        uses.erase(u);
        reference.erase(u);
      } else {
        uses.insert(u);
        reference.insert(u);
      }
      for (const DepUse& v : all)
        ASSERT_EQ(uses.contains(v), reference.count(v) != 0) << "step " << step;
      ASSERT_EQ(uses.empty(), reference.empty());
    }
    const auto in_order = uses.ordered();
    ASSERT_EQ(in_order.size(), reference.size());
    auto r = reference.begin();
    for (const DepUse& u : in_order) {
      EXPECT_FALSE(less(u, *r) || less(*r, u));
      ++r;
    }
  }
}

TEST(PositionMap, SortedByPositionWhateverTheOrderOfInsertion) {
  Places places(6);
  PositionMap<int> map;
  for (int k : {3, 0, 5, 1, 4, 2, 3}) map.insert_or_assign(places[k], 10 * k + (k == 3));
  std::vector<int> values;
  for (const auto& e : map) values.push_back(e.second);
  EXPECT_EQ(values, (std::vector<int>{0, 10, 20, 31, 40, 50})) << "3 assigned twice";
  EXPECT_EQ(map.lower_bound(places[2])->second, 20);
  EXPECT_EQ(map.upper_bound(places[2])->second, 31);
  map.erase(map.find(places[0]));
  EXPECT_EQ(map.begin()->second, 10);
  EXPECT_EQ(map.find(places[0]), map.end());
}

}  // namespace
