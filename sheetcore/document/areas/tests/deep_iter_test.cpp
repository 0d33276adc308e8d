#include "sheetcore/deep_iter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/shadow_region.h"

namespace {

// A plain region named by its tag, and a shadow owner with a kind that tests choose.
docRegion* named(const std::string& name) {
  auto* r = new docRegion();
  r->set_tag_attribute(name);
  return r;
}

class Owner : public RegionWithComputableShadow {
 public:
  explicit Owner(const std::string& name, int kind = 1) : kind_(kind) { set_tag_attribute(name); }
  int shadow_kind() const override { return kind_; }

 private:
  int kind_;
};

Owner* owner_of(docDisplayableObjectList& parent, const std::string& name,
                std::vector<docRegion*> inner, int kind = 1) {
  auto* o = new Owner(name, kind);
  docDisplayableObjectList* list = o->create_shadow_list();
  for (docRegion* r : inner) list->addKid(r);
  parent.addKid(o);
  return o;
}

std::string walk(docDisplayableObject* start) {
  docDeepIter it(start);
  std::string out;
  while (docRegion* r = it.next_region()) out += r->get_tag_attribute();
  return out;
}

TEST(DeepIter, EmptyDocumentEndsAtOnceAndStaysOver) {
  docShadowList doc;
  docDeepIter it(&doc);
  EXPECT_EQ(it.next_region(), nullptr);
  EXPECT_EQ(it.next_region(), nullptr);
}

TEST(DeepIter, NestedShadowListsAreWalkedDepthFirstInPlaceOfTheirOwners) {
  docShadowList doc;
  doc.addKid(named("a"));
  auto* inner = new Owner("I");
  inner->create_shadow_list()->addKid(named("x"));
  inner->get_shadow_list()->addKid(named("y"));
  owner_of(doc, "O", {named("b"), inner, named("c")});
  doc.addKid(named("d"));
  EXPECT_EQ(walk(&doc), "abxycd");
}

TEST(DeepIter, OwnersWithoutAWalkableListAndEmptyListsFollowTheirRules) {
  docShadowList doc;
  owner_of(doc, "E", {});          // empty list: nothing handed out
  doc.addKid(new Owner("N"));      // no list: handed out itself
  owner_of(doc, "Z", {named("q")}, 0);  // kind 0: handed out itself, list not entered
  owner_of(doc, "L", {named("m")});  // last child: its list ends the walk
  EXPECT_EQ(walk(&doc), "NZm");
}

TEST(DeepIter, AFirstRegionWithAShadowListStartsTheWalkInsideIt) {
  docShadowList doc;
  owner_of(doc, "O", {named("p"), named("q")});
  docDeepIter it(&doc);
  docRegion* first = it.next_region();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->get_tag_attribute(), "p");
}

TEST(DeepIter, AWalkStartedAtAShadowListClimbsIntoTheEnclosingDocument) {
  docShadowList doc;
  doc.addKid(named("a"));
  Owner* o = owner_of(doc, "O", {named("x"), named("y")});
  auto* tail = new Owner("T");
  tail->create_shadow_list()->addKid(named("t"));
  doc.addKid(named("b"));
  doc.addKid(tail);
  EXPECT_EQ(walk(o->get_shadow_list()), "xybt");
}

TEST(DeepIter, ClimbingPastAnEnclosingDocumentWithNothingAfterTheOwnerGoesOnUp) {
  docShadowList doc;
  auto* outer = new Owner("O");
  auto* inner = new Owner("I");
  inner->create_shadow_list()->addKid(named("x"));
  outer->create_shadow_list()->addKid(inner);
  doc.addKid(outer);
  doc.addKid(named("z"));
  EXPECT_EQ(walk(inner->get_shadow_list()), "xz");
}

TEST(DeepIter, AnEmptyNestedDocumentDoesNotClimbOut) {
  docShadowList doc;
  Owner* o = owner_of(doc, "O", {});
  doc.addKid(named("after"));
  EXPECT_EQ(walk(o->get_shadow_list()), "");
}

}  // namespace
