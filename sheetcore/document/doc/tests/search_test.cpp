#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "sheetcore/search_client.h"
#include "sheetcore/text_region.h"

namespace {

// An equation holding one name; a match selects the whole name.
class NamedEq : public eqRegion {
 public:
  class Whole final : public Selection {
   public:
    explicit Whole(const NamedEq* eq, bool all) : eq_(eq), all_(all) {}
    int get_selected_text(std::string& out) const override {
      out = all_ ? eq_->name : "";
      return all_ ? 1 : 0;
    }
    void delete_selected() override {}
    bool covers_whole_region() const override { return all_; }
    std::unique_ptr<Selection> clone() const override { return std::make_unique<Whole>(*this); }
    bool all() const { return all_; }

   private:
    const NamedEq* eq_;
    bool all_;
  };
  std::unique_ptr<Selection> GetCurrentSelection() override { return std::make_unique<Whole>(this, false); }
  void SetCurrentSelection(const Selection&) override {}
  std::unique_ptr<Selection> start_search(int) override { return std::make_unique<Whole>(this, false); }
  std::unique_ptr<Selection> search(const Selection& from, const char* text, int, int, int, int, int) override {
    const auto* w = dynamic_cast<const Whole*>(&from);
    if (w == nullptr || w->all() || name != text) return nullptr;
    return std::make_unique<Whole>(this, true);
  }
  std::unique_ptr<Selection> replace(const Selection&, const char*, int) override { return nullptr; }
  int can_replace(const Selection&, const char*, int, int) override { return 0; }
  void end_search() override {}
  std::string name;
};

class Search : public DocTest {
 protected:
  TextRegion* text(int top, const std::string& content) {
    auto* t = region_at<TextRegion>(16, top, 200, top + 12);
    t->insert_text(content);
    doc->insert_region(t, 1, false, false);
    return t;
  }
  NamedEq* equation(int top, const std::string& name) {
    auto* eq = region_at<NamedEq>(16, top, 80, top + 12);
    eq->name = name;
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
  // The regions and offsets of every match from the start, in order.
  std::vector<std::pair<docRegion*, size_t>> all_matches(const char* word, int in_text, int in_math,
                                                         int forward = 1, int mode = 0) {
    std::vector<std::pair<docRegion*, size_t>> out;
    std::unique_ptr<Selection> at = finder.start_search(mode);
    while ((at = finder.search(*at, word, forward, 0, 0, in_text, in_math)) != nullptr) {
      const docSelection* s = at->as_doc_selection();
      const auto* t = dynamic_cast<const txtSelection*>(s->inner());
      out.emplace_back(s->region(), t != nullptr ? t->start() : 0);
      if (out.size() > 10) break;
    }
    return out;
  }
  DocumentSearch finder{*doc};
};

TEST_F(Search, ReadingOrderAndTheKindsAskedFor) {
  TextRegion* a = text(40, "alpha beta Beta");
  NamedEq* eq = equation(70, "beta");
  TextRegion* b = text(100, "betamax beta");
  using M = std::vector<std::pair<docRegion*, size_t>>;
  EXPECT_EQ(all_matches("beta", 1, 0), (M{{a, 6}, {a, 11}, {b, 0}, {b, 8}}));
  EXPECT_EQ(all_matches("beta", 1, 1), (M{{a, 6}, {a, 11}, {eq, 0}, {b, 0}, {b, 8}}));
  EXPECT_EQ(all_matches("beta", 0, 1), (M{{eq, 0}}));
  EXPECT_TRUE(all_matches("beta", 0, 0).empty());
  // Backward from the end.
  EXPECT_EQ(all_matches("beta", 1, 0, 0, 2), (M{{b, 8}, {b, 0}, {a, 11}, {a, 6}}));
}

TEST_F(Search, MatchCaseAndWholeWords) {
  TextRegion* a = text(40, "Beta betamax beta");
  std::unique_ptr<Selection> start = finder.start_search(0);
  const auto first = [&](int match_case, int whole_word) -> long {
    std::unique_ptr<Selection> m = finder.search(*start, "beta", 1, match_case, whole_word, 1, 0);
    if (m == nullptr) return -1;
    return static_cast<long>(dynamic_cast<const txtSelection*>(m->as_doc_selection()->inner())->start());
  };
  EXPECT_EQ(first(0, 0), 0);
  EXPECT_EQ(first(1, 0), 5);
  EXPECT_EQ(first(1, 1), 13);
  EXPECT_EQ(a->text(), "Beta betamax beta");
}

TEST_F(Search, LockedAreasAreNeverSearched) {
  TextRegion* a = text(40, "beta");
  text(100, "beta");
  TextRegion* c = text(200, "beta");
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 90}, {8000, 150}), "pw", 0);
  using M = std::vector<std::pair<docRegion*, size_t>>;
  EXPECT_EQ(all_matches("beta", 1, 1), (M{{a, 0}, {c, 0}}));
  // Starting in free space just above the locked region.
  doc->set_cursor({16, 80});
  std::unique_ptr<Selection> here = finder.GetCurrentSelection();
  std::unique_ptr<Selection> m = finder.search(*here, "beta", 1, 0, 0, 1, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->as_doc_selection()->region(), c);
}

TEST_F(Search, FromFreeSpaceBelowTheLastRegion) {
  text(40, "beta one");
  TextRegion* last = text(100, "beta two beta");
  equation(160, "beta");
  doc->set_cursor({16, 400});
  std::unique_ptr<Selection> here = finder.GetCurrentSelection();
  EXPECT_EQ(finder.search(*here, "beta", 1, 0, 0, 1, 0), nullptr);
  std::unique_ptr<Selection> back = finder.search(*here, "beta", 0, 0, 0, 1, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->as_doc_selection()->region(), last);
  EXPECT_EQ(dynamic_cast<const txtSelection*>(back->as_doc_selection()->inner())->start(), 9u);
  EXPECT_EQ(back->as_doc_selection()->position(), shpPoint(16, 400));
}

TEST_F(Search, ReplaceNeedsARegionSelection) {
  TextRegion* a = text(40, "one beta two");
  doc->set_cursor({16, 300});
  std::unique_ptr<Selection> here = finder.GetCurrentSelection();
  EXPECT_EQ(finder.replace(*here, "gamma", 0), nullptr);
  EXPECT_EQ(finder.can_replace(*here, "gamma", 0, 0), 0);

  std::unique_ptr<Selection> m = finder.search(*finder.start_search(0), "beta", 1, 0, 0, 1, 0);
  ASSERT_NE(m, nullptr);
  // The match still holds the search text; replacing leaves the position just after the new text.
  EXPECT_EQ(finder.can_replace(*m, "beta", 0, 0), 1);
  EXPECT_EQ(finder.can_replace(*m, "gamma", 0, 0), 0);
  std::unique_ptr<Selection> done = finder.replace(*m, "gamma", 0);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(a->text(), "one gamma two");
  const auto* after = dynamic_cast<const txtSelection*>(done->as_doc_selection()->inner());
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->start(), 9u);
  EXPECT_EQ(after->end(), 9u);
}

TEST_F(Search, DeletingAWholeEquationRemovesIt) {
  text(40, "keep");
  NamedEq* eq = equation(70, "x");
  std::unique_ptr<Selection> m = finder.search(*finder.start_search(0), "x", 1, 0, 0, 0, 1);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->as_doc_selection()->region(), eq);
  m->delete_selected();
  EXPECT_EQ(reading_order(*doc).size(), 1u);
}

TEST_F(Search, SettingTheSelectionEntersItsRegion) {
  text(40, "alpha");
  TextRegion* b = text(100, "one beta");
  std::unique_ptr<Selection> m = finder.search(*finder.start_search(0), "beta", 1, 0, 0, 1, 0);
  ASSERT_NE(m, nullptr);
  finder.SetCurrentSelection(*m);
  EXPECT_EQ(doc->current_region(), b);
  std::unique_ptr<Selection> now = finder.GetCurrentSelection();
  std::string selected;
  EXPECT_EQ(now->get_selected_text(selected), 1);
  EXPECT_EQ(selected, "beta");
}

}  // namespace
