#include "display/text_properties.h"

#include <gtest/gtest.h>

TEST(ChrPropDefault, DefaultsAreNotSet) {
  ChrPropDefault c;
  int v[9];
  c.get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  const int want[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], want[i]) << i;
  ChrPropDefault d(7, 12, 3, 1, 0, 1, 0, 2, 1);
  d.get_data(nullptr, &v[1], nullptr, &v[3], nullptr, nullptr, nullptr, &v[7], nullptr);
  EXPECT_EQ(v[1], 12);
  EXPECT_EQ(v[3], 1);
  EXPECT_EQ(v[7], 2);
  EXPECT_EQ(d.get_fmly(), 7);
  EXPECT_EQ(d.get_colr(), 3);
}

// Each copy owns its pending texts: each is resolved once per set, none freed twice.
TEST(ChrPropDefault, CopiesOwnTheirPendingTexts) {
  auto* original = new DocChrPropDefault(nullptr, 1, 10, 2, 0, 0, 0, 0, 0, 0);
  original->set_pending_family("Liberation Serif");
  original->set_pending_color("255,0,0");
  DocChrPropDefault copy(*original);
  DocChrPropDefault assigned;
  assigned = *original;
  ChrPropDefault from_pointer(original);
  EXPECT_EQ(original->take_pending_family(), "Liberation Serif");
  EXPECT_FALSE(original->take_pending_family().has_value());
  delete original;
  EXPECT_EQ(copy.take_pending_family(), "Liberation Serif");
  EXPECT_EQ(copy.take_pending_color(), "255,0,0");
  EXPECT_TRUE(assigned.has_pending_family());
  EXPECT_EQ(assigned.take_pending_color(), "255,0,0");
  EXPECT_EQ(from_pointer.take_pending_family(), "Liberation Serif");
  DocChrPropDefault& alias = assigned;
  assigned = alias;  // assignment to itself keeps the set
  EXPECT_TRUE(assigned.has_pending_family());
}

TEST(ChrPropDefault, AssignmentMovesTheContext) {
  auto* region_a = reinterpret_cast<TextRegion*>(0x1000);
  auto* region_b = reinterpret_cast<TextRegion*>(0x2000);
  TxtChrPropDefault a(region_a, 1, 2, 3, 1, 1, 1, 1, 1, 1);
  TxtChrPropDefault b(region_b, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  b = a;
  EXPECT_EQ(b.get_context(), region_a);
  EXPECT_EQ(b.get_size(), 2);
  TxtChrPropDefault d;
  EXPECT_EQ(d.get_context(), nullptr);
  EXPECT_EQ(d.get_bold(), -1);
}

TEST(ParPropDefault, CopiesHaveTheirOwnTabStops) {
  tArray<int> stops;
  for (int i = 0; i < 20; ++i) stops.insert_sorted(i * 100);
  ParPropDefault a(1, 2, 3, 4, 5, &stops, 6, nullptr);
  ParPropDefault b(a);
  ASSERT_EQ(b.get_tabs().count(), 20);
  EXPECT_EQ(b.get_tabs().at(19), 1900);
  tArray<int> more = stops;
  more.insert_sorted(5);
  a.set_tabs(&more);
  EXPECT_EQ(a.get_tabs().count(), 21);
  EXPECT_EQ(b.get_tabs().count(), 20);
  a.set_tabs(nullptr);
  EXPECT_EQ(a.get_tabs().count(), 0);
  ParPropDefault d;
  int left = 9, just = 9;
  d.get_data(&left, nullptr, nullptr, nullptr, &just, nullptr, nullptr, nullptr);
  EXPECT_EQ(left, -1);
  EXPECT_EQ(just, -1);
  const int l = 40;
  d.set_data(&l, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(d.get_left(), 40);
  EXPECT_EQ(d.get_right(), -1);
}

TEST(ChrPropDefault, DefaultDataAndPartialSets) {
  ChrPropDefault c;
  EXPECT_TRUE(c.IsDefaultData());
  c.set_pending_family("Liberation Sans");
  EXPECT_TRUE(c.IsDefaultData());  // a pending name alone counts as default
  const int minus = -1;
  c.set_data(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &minus);
  EXPECT_TRUE(c.IsDefaultData());  // uprt -1 and 0 are both unset
  c.set_data(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(c.IsDefaultData());
  const int twelve = 12;
  c.set_data(nullptr, &twelve, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(c.IsDefaultData());
  ParPropDefault p;
  tArray<int> stops;
  stops.insert_sorted(10);
  p.set_tabs(&stops);
  EXPECT_TRUE(p.IsDefaultData());  // tabs and style are not looked at
  p.set_bullet(1);
  EXPECT_FALSE(p.IsDefaultData());
}
