// Text regions, run maps and text styles through the archive: round trips in every writer
// generation, the stored layouts, and hostile bodies (loops, lengths that do not cover the
// text, shared runs, truncations and mutations) ending in tsSerialException.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>

#include "archive_helpers.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "textdata/property_forms.h"
#include "testsupport/skip.h"

// A region standing in for an embedded equation: one value in its body.
class EmbeddedTestRegion : public docRegion {
  TS_DECLARE_SERIAL(EmbeddedTestRegion)
 public:
  void read70(tsArchive& ar, uint16_t version) override {
    docRegion::read70(ar, version);
    ar >> value;
  }
  void write70(tsArchive& ar, uint16_t version) const override {
    docRegion::write70(ar, version);
    ar << value;
  }
  int32_t value = 0;
};
tsObject* EmbeddedTestRegion::tsCreateObject() { return new EmbeddedTestRegion; }
tsRuntimeClass EmbeddedTestRegion::tsclassEmbeddedTestRegion = {
    "EmbeddedTestRegion", "EmbeddedTestRegion", sizeof(EmbeddedTestRegion), 0, 0, 0,
    &EmbeddedTestRegion::tsCreateObject, region_base_class(), nullptr, 0, nullptr};
static TSX_CLASSINIT embedded_test_region_registration(&EmbeddedTestRegion::tsclassEmbeddedTestRegion);

// Link data that counts its live objects: reading a map must free every old run.
class CountedLink : public LinkData {
  TS_DECLARE_SERIAL(CountedLink)
 public:
  CountedLink() { ++live; }
  ~CountedLink() override { --live; }
  RangeData* clone() const override { return new CountedLink; }
  static inline int live = 0;
};
TS_IMPLEMENT_SERIAL(CountedLink, LinkData, 0);

namespace {

struct ChrRun {
  int32_t length;
  int values[9];
  bool operator==(const ChrRun& o) const {
    if (length != o.length) return false;
    for (int k = 0; k < 9; ++k)
      if (values[k] != o.values[k]) return false;
    return true;
  }
};

std::vector<ChrRun> chr_runs(TextRegion& r) {
  std::vector<ChrRun> runs;
  for (RangeElem* e = r.chrprops().head(); e != nullptr; e = e->next) {
    ChrRun run{e->length, {}};
    static_cast<ChrPropData*>(e->data)->get_data(&run.values[0], &run.values[1], &run.values[2], &run.values[3],
                                                 &run.values[4], &run.values[5], &run.values[6], &run.values[7],
                                                 &run.values[8]);
    runs.push_back(run);
  }
  return runs;
}

struct ParRun {
  int32_t length;
  int left, right, spec, specBy, just, bullet, tabs;
  TextStyle* style;
  bool operator==(const ParRun& o) const {
    return length == o.length && left == o.left && right == o.right && spec == o.spec && specBy == o.specBy &&
           just == o.just && bullet == o.bullet && tabs == o.tabs && style == o.style;
  }
};

std::vector<ParRun> par_runs(TextRegion& r) {
  std::vector<ParRun> runs;
  for (RangeElem* e = r.parprops().head(); e != nullptr; e = e->next) {
    const auto* d = static_cast<const ParPropData*>(e->data);
    runs.push_back({e->length, d->get_left(), d->get_right(), d->get_spec(), d->get_specBy(), d->get_just(),
                    d->get_bullet(), d->get_tabs().count(), d->get_style()});
  }
  return runs;
}

std::vector<int32_t> link_positions(TextRegion& r) {
  std::vector<int32_t> v;
  for (RangeElem* e = r.links().head(); e != nullptr; e = e->next)
    v.insert(v.end(), static_cast<size_t>(e->length), static_cast<LinkData*>(e->data)->number);
  return v;
}

class TextBody : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<docDocument>(false);
    TextState& state = doc->text_state();
    normal = state.GetNormalStyle();
    heading = new TextStyle(doc.get(), "Heading", normal, "Liberation Sans", 14, 0, 1, -1, -1, -1, -1, 0, 4, -1, -1,
                            -1, 2, nullptr, -1);
    state.AddStyle(heading);
  }
  void TearDown() override {
    set_text_grid_units_query(nullptr);
    set_styles_by_reference_query(nullptr);
  }

  // Several runs of character properties, paragraphs with their own values and styles, two
  // links and an embedded region.
  std::unique_ptr<TextRegion> sample() {
    auto r = std::make_unique<TextRegion>();
    r->Attach(doc.get());
    r->insert_text("Title\rBody text with bold words and a link.\rLast line");
    const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, -1};
    const int big[9] = {0, 18, 0, -1, 1, 1, -1, 2, -1};
    r->set_chrprop(11, 15, bold);
    r->set_chrprop(16, 25, big);
    r->set_chrprop(0, 5, bold);
    ParPropData first;
    first.set_style(heading);
    first.set_just(2);
    r->set_parprop(0, 1, first);
    ParPropData body;
    body.set_left(100);
    body.set_spec(2);
    body.set_specBy(20);
    body.set_right(30);
    body.set_bullet(1);
    tArray<int> tabs;
    tabs.insert_sorted(50);
    tabs.insert_sorted(150);
    body.set_tabs(&tabs);
    body.set_style(normal);
    r->set_parprop(7, 8, body);
    r->set_link(38, 42, 1);
    r->set_link(44, 48, 2);
    auto* eq = new EmbeddedTestRegion;
    eq->value = 4711;
    EXPECT_EQ(r->insert_equation(20, eq), 1);
    r->set_style(heading);
    r->attach_after = 1;
    r->wrap_width = 400;
    r->laid_width = 380;
    r->laid_height = 64;
    r->drawn_width = 381;
    r->drawn_height = 65;
    r->page_width_mode = 1;
    r->push_down = 1;
    return r;
  }

  std::unique_ptr<TextRegion> round_trip(const TextRegion& r, uint16_t generation) {
    auto back = read_object<TextRegion>(write_object(r, generation, doc.get()), doc.get());
    if (back) back->Attach(doc.get());
    return back;
  }

  std::unique_ptr<docDocument> doc;
  TextStyle* normal = nullptr;
  TextStyle* heading = nullptr;
};

TEST_F(TextBody, RoundTripInEveryGeneration) {
  for (const uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    auto r = sample();
    auto back = round_trip(*r, generation);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), r->text());
    EXPECT_EQ(chr_runs(*back), chr_runs(*r));
    EXPECT_EQ(link_positions(*back), link_positions(*r));
    EXPECT_EQ(back->region_style(), heading);  // found by name in the document's styles
    EXPECT_EQ(doc->text_state().StyleCount(), 2);  // no style made on the way
    const bool old = generation == 30600;
    std::vector<ParRun> want = par_runs(*r);
    if (old) {
      for (ParRun& p : want) {
        // The old form keeps neither right indents, bullets, tab stops nor paragraph styles:
        // the region's style goes to every paragraph.
        p.right = 0;
        p.bullet = 0;
        p.tabs = 0;
        p.style = heading;
        for (int* v : {&p.left, &p.spec, &p.specBy, &p.just})
          if (*v == -1) *v = 0;
      }
    }
    EXPECT_EQ(par_runs(*back), want);
    EmbedData* e = back->embedded().find_at(20);
    ASSERT_NE(e, nullptr);
    auto* eq = dynamic_cast<EmbeddedTestRegion*>(e->object.region());
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->value, 4711);
    EXPECT_TRUE(eq->slave_region());
    EXPECT_EQ(eq->get_embedding_region(), back.get());
    EXPECT_EQ(back->text()[20], '\x01');
    EXPECT_EQ(back->wrap_width, 400);
    EXPECT_EQ(back->drawn_height, 65);
    EXPECT_EQ(back->attach_after, 1);
    EXPECT_EQ(back->page_width_mode, old ? 0 : 1);
    EXPECT_EQ(back->push_down, old ? 0 : 1);
    EXPECT_EQ(back->lines().total_length(), back->get_size());
  }
}

TEST_F(TextBody, ParagraphStylesByReferenceOnlyInAWholeDocumentSave) {
  auto r = sample();
  // An ordinary save: the paragraph's style travels as a description, resolved on attaching.
  auto by_value = read_object<TextRegion>(write_object(*r, 31100, doc.get()), doc.get());
  auto* first = static_cast<ParPropData*>(by_value->parprops().head()->data);
  ASSERT_NE(first->pending, nullptr);
  EXPECT_EQ(first->pending->name, "Heading");
  EXPECT_EQ(first->pending->size, 14);
  EXPECT_EQ(first->pending->base, normal->get_name());
  EXPECT_EQ(first->get_style(), nullptr);
  by_value->Attach(doc.get());
  EXPECT_EQ(first->get_style(), heading);
  EXPECT_EQ(first->pending, nullptr);

  // A whole-document save: the style object itself (here not written before, so new).
  set_styles_by_reference_query([] { return true; });
  auto by_reference = read_object<TextRegion>(write_object(*r, 31100, doc.get()), doc.get());
  first = static_cast<ParPropData*>(by_reference->parprops().head()->data);
  EXPECT_EQ(first->pending, nullptr);
  ASSERT_NE(first->get_style(), nullptr);
  EXPECT_EQ(first->get_style()->get_name(), "Heading");
  TextStyle* copy = first->get_style();
  TextStyle* copy_base = copy->get_base();
  ASSERT_NE(copy_base, nullptr);
  EXPECT_EQ(copy_base->get_name(), normal->get_name());
  by_reference.reset();
  delete copy;
  delete copy_base;
}

TEST_F(TextBody, RescalingBetweenMachinesAndBadGridUnits) {
  auto r = sample();
  const Bytes at_8 = write_object(*r, 31100, doc.get());
  set_text_grid_units_query([] { return shpPoint{10, 10}; });
  auto back = read_object<TextRegion>(at_8, doc.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->attach_after, 1);  // not a length
  EXPECT_EQ(back->wrap_width, 500);
  EXPECT_EQ(back->laid_width, 475);
  EXPECT_EQ(back->laid_height, 80);
  EXPECT_EQ(back->drawn_width, 476);
  EXPECT_EQ(back->drawn_height, 81);

  set_text_grid_units_query([] { return shpPoint{0, 8}; });
  const Bytes zero_units = write_object(*r, 31100, doc.get());
  set_text_grid_units_query(nullptr);
  try {
    read_object<TextRegion>(zero_units, doc.get());
    FAIL() << "stored grid units of 0 were taken";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), 9);
  }
  r->wrap_width = 2000000000;
  set_text_grid_units_query([] { return shpPoint{8, 8}; });
  const Bytes wide = write_object(*r, 31100, doc.get());
  set_text_grid_units_query([] { return shpPoint{80, 80}; });
  EXPECT_THROW(read_object<TextRegion>(wide, doc.get()), tsSerialException);
}

// Reading a map frees every run it held before, whatever the read ends in.
TEST(RunMapReading, EveryOldRunIsFreed) {
  LinkMap source;
  source.grow_run(4, -1, 0, 0);
  ASSERT_EQ(source.set_link(2, 1, 1), 1);
  const Bytes good = write_embedded(source, 31100);
  for (const bool fails : {false, true}) {
    LinkMap target;
    const CountedLink counted;
    for (int k = 0; k < 5; ++k) {
      target.last();
      target.insert_after(k + 1, &counted);
    }
    ASSERT_EQ(CountedLink::live, 6);
    Bytes bytes = good;
    if (fails) bytes.resize(bytes.size() - 3);
    if (fails) {
      EXPECT_THROW(read_into(bytes, target), tsSerialException);
    } else {
      EXPECT_NO_THROW(read_into(bytes, target));
    }
    EXPECT_EQ(CountedLink::live, 1) << fails;
    EXPECT_TRUE(target.invariants_hold());
    EXPECT_EQ(target.total_length(), fails ? 0 : 4);
  }
}

// Chains that loop, lengths that do not add up to the map's length, one data in two runs,
// runs of the wrong kind: all end in tsSerialException.
TEST(RunMapReading, HostileChainsAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(LinkMap&);
    void (*mend)(LinkMap&);
  };
  static RangeData* saved = nullptr;
  const Case cases[] = {
      {"loop", [](LinkMap& m) { m.tail()->next = m.head(); }, [](LinkMap& m) { m.tail()->next = nullptr; }},
      {"short lengths", [](LinkMap& m) { m.head()->length += 3; }, [](LinkMap& m) { m.head()->length -= 3; }},
      {"negative length",
       [](LinkMap& m) {
         m.head()->length = -2;
         m.head()->next->length += 4;
       },
       [](LinkMap& m) {
         m.head()->length = 2;
         m.head()->next->length -= 4;
       }},
      {"shared data",
       [](LinkMap& m) {
         saved = m.tail()->data;
         m.tail()->data = m.head()->data;
       },
       [](LinkMap& m) { m.tail()->data = saved; }},
      {"no data",
       [](LinkMap& m) {
         saved = m.tail()->data;
         m.tail()->data = nullptr;
       },
       [](LinkMap& m) { m.tail()->data = saved; }},
  };
  for (const Case& c : cases) {
    LinkMap m;
    m.set_link(2, 1, 0);
    m.last();
    const LinkData two(2);
    m.insert_after(3, &two);
    m.insert_after(4, &two);
    c.spoil(m);
    const Bytes bytes = write_embedded(m, 31100);
    c.mend(m);
    LinkMap target;
    EXPECT_THROW(read_into(bytes, target), tsSerialException) << c.what;
    EXPECT_TRUE(target.invariants_hold()) << c.what;
  }
  // A character-property map whose runs carry link data.
  ChrPropMap wrong;
  const LinkData link(3);
  wrong.put_run(&link, -1, 0);
  wrong.grow_run(5, -1, 0, 0);
  ChrPropMap target;
  EXPECT_THROW(read_into(write_embedded(wrong, 31100), target), tsSerialException);
}

TEST_F(TextBody, MapsThatDoNotCoverTheTextAreRefused) {
  for (int which = 0; which < 3; ++which) {
    auto r = sample();
    RangeMap* maps[] = {&r->chrprops(), &r->parprops(), &r->links()};
    maps[which]->grow_run(3, 0, 1, 0);
    const Bytes bytes = write_object(*r, 31005, doc.get());
    maps[which]->grow_run(-3, 0, 1, 0);
    EXPECT_THROW(read_object<TextRegion>(bytes, doc.get()), tsSerialException) << which;
  }
}

// Every truncation and many byte changes of a stored region: a region or tsSerialException.
TEST_F(TextBody, DamagedBodiesEndInSerialExceptions) {
  auto r = sample();
  for (const uint16_t generation : {uint16_t{30600}, uint16_t{31100}}) {
    const Bytes good = write_object(*r, generation, doc.get());
    for (size_t n = 0; n < good.size(); ++n) {
      const Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
      EXPECT_THROW(read_object<TextRegion>(cut, doc.get()), tsSerialException) << n;
    }
    std::mt19937 gen(generation);
    for (int round = 0; round < 3000; ++round) {
      Bytes bad = good;
      for (int k = 0; k < 1 + round % 3; ++k)
        bad[std::uniform_int_distribution<size_t>(20, bad.size() - 1)(gen)] = static_cast<uint8_t>(gen());
      try {
        auto back = read_object<TextRegion>(bad, doc.get());
        if (back) {
          back->Attach(doc.get());
          EXPECT_TRUE(back->chrprops().invariants_hold());
          EXPECT_EQ(back->chrprops().total_length(), back->get_size());
        }
      } catch (const tsSerialException&) {
      }
    }
  }
}

TEST(TextLayouts, SingleRunMapsAndOldParagraphs) {
  // An all-default character map: its flag and the text length.
  ChrPropMap plain;
  plain.grow_run(37, -1, 0, 0);
  const Bytes b = write_embedded(plain, 31100);
  ASSERT_GE(b.size(), 5u);
  const Bytes tail(b.end() - 5, b.end());
  EXPECT_EQ(tail, (Bytes{0x01, 37, 0, 0, 0}));
  ChrPropMap back;
  read_into(b, back);
  EXPECT_EQ(back.total_length(), 37);
  EXPECT_EQ(back.run_count(), 1);

  // The old paragraph form: a hanging indent of 20 at left 100 as left 120, offset -20.
  ParPropData hanging;
  hanging.set_left(100);
  hanging.set_spec(2);
  hanging.set_specBy(20);
  hanging.set_just(1);
  hanging.set_right(7);
  const Bytes old = write_embedded(hanging, 30600);
  const Bytes old_tail(old.end() - 17, old.end());
  EXPECT_EQ(old_tail, (Bytes{0x00, 120, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
  ParPropData read_back;
  read_into(old, read_back);
  EXPECT_EQ(read_back.get_left(), 100);
  EXPECT_EQ(read_back.get_spec(), 2);
  EXPECT_EQ(read_back.get_specBy(), 20);
  EXPECT_EQ(read_back.get_just(), 1);
  EXPECT_EQ(read_back.get_right(), 0);

  // First-line indent and none.
  const struct {
    int left, spec, specBy;
  } rules[] = {{10, 1, 15}, {10, 0, 0}, {0, 2, 30}};
  for (const auto& rule : rules) {
    ParPropData p;
    p.set_left(rule.left);
    p.set_spec(rule.spec);
    p.set_specBy(rule.specBy);
    ParPropData q;
    read_into(write_embedded(p, 30600), q);
    EXPECT_EQ(q.get_left(), rule.left);
    EXPECT_EQ(q.get_spec(), rule.spec);
    EXPECT_EQ(q.get_specBy(), rule.specBy);
  }
}

TEST_F(TextBody, StylesAndTheTextStateInEveryGeneration) {
  TextState& state = doc->text_state();
  tArray<int> tabs;
  tabs.insert_sorted(72);
  auto* quote = new TextStyle(doc.get(), "Quote", heading, nullptr, 0, 0, -1, 1, -1, -1, -1, 0, 30, 12, 1, 10, -1,
                              &tabs, -1);
  state.AddStyle(quote);
  for (const uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    TextState back(doc.get());
    read_into(write_embedded(state, generation), back, doc.get());
    ASSERT_EQ(back.StyleCount(), 3);
    TextStyle* q = back.GetStyle("Quote", nullptr);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(q->get_base(), nullptr);
    EXPECT_EQ(q->get_base(), back.GetStyle(1));
    EXPECT_EQ(q->get_base()->get_base(), back.GetNormalStyle());
    EXPECT_EQ(back.GetNormalStyle()->get_system(), 1);
    int size = 0, ital = 0, bold = 0, left = 0, right = 0, just = 0;
    tArray<int> t;
    q->get_chrprops(nullptr, &size, nullptr, &bold, &ital, nullptr, nullptr, nullptr, nullptr);
    q->get_parprops(&left, &right, nullptr, nullptr, &just, &t, nullptr);
    EXPECT_EQ(size, 14);
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(ital, 1);
    EXPECT_EQ(left, 30);
    // The old form cannot leave a value unset: the derived style's alignment becomes 0.
    EXPECT_EQ(just, generation == 30600 ? 0 : 2);
    // The old form keeps no tab stops and no right indent.
    EXPECT_EQ(t.count(), generation == 30600 ? 0 : 1);
    EXPECT_EQ(right, generation == 30600 ? 0 : 12);
    // The family went by name and resolves to the same identifier.
    EXPECT_EQ(back.GetStyle(1)->export_chrprop().get_fmly() == 0, false);
    int fmly_back = 0, fmly = 0;
    back.GetStyle(1)->get_chrprops(&fmly_back, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    heading->get_chrprops(&fmly, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(fmly_back, fmly);
  }
}

TEST(TextStyles, DefinitionAndInheritance) {
  docDocument doc(false);
  TextState& state = doc.text_state();
  TextStyle* normal = state.GetStyle(0);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->get_system(), 1);
  int index = -1;
  EXPECT_EQ(state.GetStyle(normal->get_name(), &index), normal);
  EXPECT_EQ(index, 0);
  int v[9];
  normal->get_chrprops(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  EXPECT_EQ(v[1], 10);
  EXPECT_EQ(v[3], 0);  // a root style has every value set
  auto* big = new TextStyle(&doc, "Big", normal, nullptr, 20, 0, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, nullptr, -1);
  state.AddStyle(big);
  int w[9];
  big->get_chrprops(&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8]);
  EXPECT_EQ(w[1], 20);
  for (const int k : {0, 2, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(w[k], v[k]) << k;
  // Updating with an unset value keeps the earlier one.
  DocChrPropDefault bold(&doc, 0, 0, 0, 1, -1, -1, -1, -1, 0);
  big->UpdateStyle(normal, &bold, nullptr);
  DocChrPropDefault unset(&doc, 0, 0, 0, -1, -1, -1, -1, -1, 0);
  big->UpdateStyle(normal, &unset, nullptr);
  EXPECT_EQ(big->get_bold(), 1);
  EXPECT_EQ(big->get_size(), 20);
  EXPECT_EQ(state.find("Big"), 1);
  EXPECT_EQ(state.find("Small"), -1);
  state.DeleteStyle(big);
  EXPECT_EQ(state.StyleCount(), 1);
  EXPECT_EQ(big->get_size(), 20);  // kept alive for text that names it
}

TEST(TextStyles, PendingFamilyAndColourResolveOnFirstUse) {
  docDocument doc(false);
  auto region = std::make_unique<TextRegion>();
  region->Attach(&doc);
  ChrPropData d(region.get(), 0, 12, 0, 1, -1, -1, -1, -1, 0);
  d.set_pending_family("Liberation Mono");
  d.set_pending_color("255,0,128");
  const int fmly = d.get_fmly();
  EXPECT_GT(fmly, 0);
  EXPECT_FALSE(d.has_pending_family());
  const int colr = d.get_colr();
  tsryRGBcolor c;
  ASSERT_EQ(doc.guiservice()->get_curr_colr(colr, c), 1);
  EXPECT_EQ(c, tsryRGBcolor(255, 0, 128));
  // The same name gives the same identifier; an empty name gives none.
  ChrPropData again(region.get(), 0, 0, 0, -1, -1, -1, -1, -1, 0);
  again.set_pending_family("Liberation Mono");
  EXPECT_EQ(again.get_fmly(), fmly);
  ChrPropData empty(region.get(), 0, 0, 0, -1, -1, -1, -1, -1, 0);
  empty.set_pending_family("");
  EXPECT_EQ(empty.get_fmly(), 0);
  // Without a document nothing resolves and the texts stay, also in copies.
  TextRegion loose;
  ChrPropData waiting(&loose, 0, 0, 0, -1, -1, -1, -1, -1, 0);
  waiting.set_pending_family("Liberation Mono");
  EXPECT_EQ(waiting.get_fmly(), 0);
  EXPECT_TRUE(waiting.has_pending_family());
  std::unique_ptr<RangeData> copy(waiting.clone());
  EXPECT_TRUE(static_cast<ChrPropData*>(copy.get())->has_pending_family());
  region->Attach(&doc);
  static_cast<ChrPropData*>(copy.get())->set_context(region.get());
  EXPECT_EQ(static_cast<ChrPropData*>(copy.get())->get_fmly(), fmly);
}

TEST(EmbeddedRegions, PositionsFollowTheText) {
  TextRegion r;
  r.insert_text("abcdef");
  auto* a = new EmbeddedTestRegion;
  auto* b = new EmbeddedTestRegion;
  ASSERT_EQ(r.insert_equation(4, a), 1);
  ASSERT_EQ(r.insert_equation(1, b), 1);  // before the other: it moves on by one
  EXPECT_EQ(r.text(), std::string("a\x01" "bcd\x01" "ef"));
  EXPECT_EQ(r.embedded().find_at(1)->object.region(), b);
  EXPECT_EQ(r.embedded().find_at(5)->object.region(), a);
  EXPECT_EQ(r.insert_equation(0, a), 0);  // a region is embedded once
  EXPECT_EQ(r.insert_equation(0, &r), 0);  // and never in itself
  EXPECT_TRUE(EmbedObjPtr::holds(a));
  r.insert_string(0, "xy");
  EXPECT_EQ(r.embedded().find_at(7)->object.region(), a);
  r.delete_string(2, 5);  // takes b with it
  EXPECT_EQ(r.embedded().object_count(), 1);
  EXPECT_EQ(r.embedded().find_at(4)->object.region(), a);
  EXPECT_EQ(r.text(), std::string("xyd\x01" "ef").substr(0, 2) + "cd\x01" "ef");
  // Typing in front of the region does not take its placeholder's properties.
  r.insert_string(4, "z");
  int uprt = 0;
  static_cast<ChrPropData*>(r.chrprops().data_at(4, 1))->get_data(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                   nullptr, nullptr, nullptr, &uprt);
  EXPECT_NE(uprt, 1);
}

}  // namespace

namespace {

TEST(TextLinks, AttachingNumbersLinksByTheirAttributes) {
  docDocument doc(false);
  TextRegion r;
  r.insert_text("first link, then the second link");
  r.RegionAttribute(new docRegionAttribute(1, "own"), 0);
  r.RegionAttribute(new docRegionAttribute(34, "tag"), 1);
  ASSERT_EQ(r.add_link(0, 5, new docRegionAttribute(1, "https://example.org/a")), 1);
  ASSERT_EQ(r.add_link(21, 27, new docRegionAttribute(1, "https://example.org/b")), 1);
  EXPECT_EQ(r.links().link_at(2, 1), 2);
  EXPECT_EQ(r.links().link_at(22, 1), 3);
  // Numbers from another document's attribute list are put right on attaching.
  r.links().put_link(7, 2, 1);
  r.links().put_link(9, 22, 1);
  r.Attach(&doc);
  EXPECT_EQ(r.links().link_at(2, 1), 2);
  EXPECT_EQ(r.links().link_at(22, 1), 3);
  EXPECT_EQ(r.links().link_at(10, 1), -1);
  EXPECT_EQ(r.links().link_in_range(20, 5), 3);  // the last run looked at
  EXPECT_EQ(r.links().link_in_range(30, 0), -1);
  r.links().remove_link_number(2);
  EXPECT_EQ(r.links().link_at(22, 1), 2);
}

}  // namespace

namespace {

TEST(TextStyles, ThePendingStyle) {
  TextState state;
  const int size = 14, bold = 1, two = 2, just = -1, bullet = 2, further[3] = {4, 5, 6};
  state.SetPendingStyle("Heading", "Liberation Serif", &size, nullptr, &bold, &two, nullptr, nullptr, nullptr, further,
                        &just, &bullet);
  const int zero = 0, keep = 2;
  state.SetPendingStyle("", "no_change", &zero, nullptr, &keep, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
  char name[100], font[100];
  int s = 0, b = 0, i = 0, j = 0, bl = 0, f[3] = {};
  state.GetPendingStyle(name, font, &s, nullptr, &b, &i, nullptr, nullptr, nullptr, f, &j, &bl);
  EXPECT_STREQ(name, "Heading");
  EXPECT_STREQ(font, "Liberation Serif");
  EXPECT_EQ(s, 14);
  EXPECT_EQ(b, 1);   // 2 changes nothing
  EXPECT_EQ(i, -1);  // so does 2 for italic
  EXPECT_EQ(j, -1);
  EXPECT_EQ(bl, 2);
  EXPECT_EQ(f[2], 6);
  const std::string long_name(150, 'n');
  state.SetPendingStyle(long_name.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr);
  state.GetPendingStyle(name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
  EXPECT_EQ(std::string(name), long_name.substr(0, 99));  // cut to its 100-byte field
  state.ClearPendingStyle();
  state.GetPendingStyle(name, font, &s, nullptr, &b, nullptr, nullptr, nullptr, nullptr, f, nullptr, nullptr);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(s, 0);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(f[0], -1);
}

}  // namespace

namespace {

// The summary the layout reader prints, made from a region read back here.
std::string summary_of(TextRegion& r) {
  std::ostringstream out;
  const auto hex = [](const std::string& s) {
    std::ostringstream h;
    for (const unsigned char c : s) h << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(c);
    return h.str();
  };
  out << "text " << hex(r.text()) << "\n";
  const shpPoint units = text_grid_units();
  out << "grid " << units.x << " " << units.y << "\n";
  out << "layout " << r.attach_after << " " << r.wrap_width << " " << r.laid_width << " " << r.laid_height << " "
      << r.drawn_width << " " << r.drawn_height << "\n";
  for (RangeElem* e = r.chrprops().head(); e != nullptr; e = e->next) {
    auto* d = static_cast<ChrPropData*>(e->data);
    out << "chr " << e->length << " 0 " << d->get_size() << " 0 " << d->get_bold() << " " << d->get_ital() << " "
        << d->get_undr() << " " << d->get_strk() << " " << d->get_scrp() << " " << d->get_uprt() << "\n";
  }
  for (RangeElem* e = r.parprops().head(); e != nullptr; e = e->next) {
    auto* d = static_cast<ParPropData*>(e->data);
    const std::string style = d->pending ? d->pending->name : d->get_style() ? d->get_style()->get_name() : "-";
    out << "par " << e->length << " " << d->get_left() << " " << d->get_right() << " " << d->get_spec() << " "
        << d->get_specBy() << " " << d->get_just() << " " << d->get_bullet() << " " << d->get_tabs().count() << " "
        << style << "\n";
  }
  for (RangeElem* e = r.links().head(); e != nullptr; e = e->next)
    out << "link " << e->length << " " << static_cast<LinkData*>(e->data)->number << "\n";
  for (RangeElem* e = r.embedded().head(); e != nullptr; e = e->next) {
    if (e->length == 0) continue;
    auto* d = static_cast<EmbedData*>(e->data);
    const tsRuntimeClass* cls = d->object.region()->tsGetRuntimeClass();
    auto* inner = dynamic_cast<TextRegion*>(d->object.region());
    out << "embed " << d->position << " " << cls->m_lpszUniqueName << " " << (inner ? hex(inner->text()) : "-") << "\n";
  }
  const StyleDescription& s = *r.archived_style();
  out << "style " << s.name << " " << (s.family.empty() ? "-" : s.family);
  for (const int v : {s.size, s.bold, s.ital, s.undr, s.strk, s.scrp, s.uprt, s.left, s.right, s.just}) out << " " << v;
  out << "\npage " << int{r.page_width_mode} << " " << int{r.push_down} << "\n";
  return out.str();
}

// The layout reader of the stored form (tests/data/read_text_region.py, written from the
// layout alone) and this reader see the same region in every generation.
TEST_F(TextBody, AnIndependentReaderSeesTheSameRegion) {
  const char* python = "/usr/bin/python3";
  if (access(python, X_OK) != 0) TS_SKIP_WITHOUT("python3");
  const std::string script = std::string(TS_TEST_DATA_DIR) + "/read_text_region.py";
  auto r = sample();
  for (const uint16_t generation : kWriterGenerations) {
    SCOPED_TRACE(generation);
    const Bytes bytes = write_object(*r, generation, doc.get());
    const std::string base = std::filesystem::temp_directory_path() /
                             ("ts_text_" + std::to_string(getpid()) + "_" + std::to_string(generation));
    std::ofstream(base + ".bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(std::system((std::string(python) + " " + script + " " + base + ".bin > " + base + ".txt").c_str()), 0);
    std::ifstream in(base + ".txt");
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto back = read_object<TextRegion>(bytes, doc.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(printed, summary_of(*back));
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
  }
}

}  // namespace

namespace {

// Every truncation and many byte changes of a stored text state: a state or tsSerialException.
TEST(TextStateReading, DamagedStatesEndInSerialExceptions) {
  docDocument doc(false);
  TextState& state = doc.text_state();
  state.set_document(&doc);
  TextStyle* normal = state.GetNormalStyle();
  tArray<int> tabs;
  tabs.insert_sorted(36);
  state.AddStyle(new TextStyle(&doc, "One", normal, "Liberation Serif", 12, 0, 1, -1, -1, -1, -1, 0, 10, 5, 2, 8, 1,
                               &tabs, 1));
  state.AddStyle(new TextStyle(&doc, "Two", state.GetStyle(1), nullptr, 0, 0, -1, 1, -1, -1, -1, 0, -1, -1, -1, -1,
                               -1, nullptr, -1));
  for (const uint16_t generation : {uint16_t{30600}, uint16_t{31100}}) {
    const Bytes good = write_embedded(state, generation);
    for (size_t n = 0; n < good.size(); ++n) {
      TextState back(&doc);
      const Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
      EXPECT_THROW(read_into(cut, back, &doc), tsSerialException) << n;
    }
    std::mt19937 gen(generation + 1);
    for (int round = 0; round < 2000; ++round) {
      Bytes bad = good;
      bad[std::uniform_int_distribution<size_t>(20, bad.size() - 1)(gen)] = static_cast<uint8_t>(gen());
      TextState back(&doc);
      try {
        read_into(bad, back, &doc);
        for (int k = 0; k < back.StyleCount(); ++k) {
          int size = 0;
          back.GetStyle(k)->get_chrprops(nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
      } catch (const tsSerialException&) {
      }
    }
  }
}

}  // namespace
