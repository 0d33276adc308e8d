#include "sheetcore/display_tree.h"
#include "sheetcore/kid_membership.h"

#include "draw_testing/recording_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int g_live = 0;

class Node : public docDisplayableObjectList {
 public:
  explicit Node(const char* type = "node", shpBox box = {}) : type_(type) {
    setBox(box);
    ++g_live;
  }
  Node(const Node& other) : docDisplayableObjectList(other), type_(other.type_) { ++g_live; }
  Node& operator=(const Node&) = default;
  ~Node() override { --g_live; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext*) override {}
  const char* getType() const override { return type_; }

 private:
  const char* type_;
};

struct Invalidation {
  shpRect rect;
  int erase;
};

// A root that records what reaches it.
class Root : public Node {
 public:
  Root() : Node("docDocument") {}
  void child_invalidation_notify(docDisplayableObject* child, const shpRect& r, int erase) override {
    seen.push_back({from_child_coords(child, r), erase});
  }
  std::vector<Invalidation> seen;
};

std::vector<docDisplayableObject*> kids(docDisplayableObject* list) {
  std::vector<docDisplayableObject*> out;
  docDOiter it(list);
  while (docDisplayableObject* k = it.next()) out.push_back(k);
  return out;
}

TEST(DisplayTreeBox, ContainsCountsEdgesAndCorners) {
  Node n("n", shpBox(10, 20, 30, 40, 0, 0));
  for (shpPoint p : {shpPoint{10, 20}, shpPoint{30, 40}, shpPoint{10, 40}, shpPoint{30, 20},
                     shpPoint{20, 20}, shpPoint{10, 30}})
    EXPECT_TRUE(n.contains(nullptr, p)) << p.x << "," << p.y;
  for (shpPoint p : {shpPoint{9, 20}, shpPoint{31, 30}, shpPoint{20, 41}, shpPoint{20, 19}})
    EXPECT_FALSE(n.contains(nullptr, p)) << p.x << "," << p.y;
}

TEST(DisplayTreeBox, PositionMovesAlignmentExtentDoesNot) {
  Node n("n", shpBox(10, 20, 30, 40, 15, 35));
  n.setPosition({10, 20});
  EXPECT_EQ(n.getBox(), shpBox(10, 20, 30, 40, 15, 35));
  n.setPosition({0, 0});
  EXPECT_EQ(n.getBox(), shpBox(0, 0, 20, 20, 5, 15));
  n.setExtent({3, 4});
  EXPECT_EQ(n.getBox(), shpBox(0, 0, 3, 4, 5, 15));
}

TEST(DisplayTreeList, AddUnlinkInsertKeepChainAndCount) {
  Node list;
  list.addKid(nullptr);
  EXPECT_EQ(list.kidCount(), 0u);
  auto* a = new Node("a");
  list.addKid(a);
  EXPECT_EQ(list.getFirstKid(), a);
  EXPECT_EQ(list.getLastKid(), a);
  EXPECT_EQ(a->getNextSib(), nullptr);
  EXPECT_EQ(a->getPrevSib(), nullptr);
  auto* c = new Node("c");
  list.addKid(c);
  auto* b = new Node("b");
  c->insertBefore(b);
  auto* d = new Node("d");
  c->insertAfter(d);
  auto* z = new Node("z");
  a->insertBefore(z);
  EXPECT_EQ(kids(&list), (std::vector<docDisplayableObject*>{z, a, b, c, d}));
  EXPECT_EQ(list.kidCount(), 5u);
  EXPECT_EQ(c->thisIndex(), 3u);
  EXPECT_EQ(list.getKid(1), a);
  EXPECT_TRUE(z->isFirstKid());
  EXPECT_TRUE(d->isLastKid());
  EXPECT_EQ(b->getParent(), &list);

  // Back to front the chain is the same.
  std::vector<docDisplayableObject*> back;
  docDOiter it(&list);
  it.seek(list.getLastKid());
  while (docDisplayableObject* k = it.previous()) back.push_back(k);
  EXPECT_EQ(back, (std::vector<docDisplayableObject*>{d, c, b, a, z}));

  list.removeKid(z);
  list.removeKid(d);
  list.removeKid(1ul);  // b
  EXPECT_EQ(kids(&list), (std::vector<docDisplayableObject*>{a, c}));
  EXPECT_EQ(list.getFirstKid(), a);
  EXPECT_EQ(list.getLastKid(), c);

  Node stranger;
  EXPECT_EQ(list.unlinkKid(&stranger), &stranger);
  EXPECT_EQ(list.kidCount(), 2u);
  EXPECT_TRUE(list.isInDOList(a));
  EXPECT_FALSE(list.isInDOList(&stranger));
}

TEST(DisplayTreeList, UnlinkOnlyChildEmptiesList) {
  Node list;
  Node only;
  list.addKid(&only);
  EXPECT_EQ(list.unlinkKid(&only), &only);
  EXPECT_EQ(list.getFirstKid(), nullptr);
  EXPECT_EQ(list.getLastKid(), nullptr);
  EXPECT_EQ(list.kidCount(), 0u);
}

TEST(DisplayTreeList, DestroyingAListDestroysItsChildren) {
  const int before = g_live;
  {
    auto* list = new Node;
    list->addKid(new Node);
    auto* inner = new Node;
    inner->addKid(new Node);
    list->addKid(inner);
    EXPECT_EQ(g_live, before + 4);
    docDisplayableObject::destroy(list);
  }
  EXPECT_EQ(g_live, before);
}

TEST(DisplayTreeList, CopyNeverDestroysChildrenItDoesNotOwn) {
  const int before = g_live;
  Node list;
  list.addKid(new Node);
  list.addKid(new Node);
  {
    Node snapshot(list);
    EXPECT_EQ(snapshot.getFirstKid(), list.getFirstKid());
    EXPECT_EQ(snapshot.kidCount(), 2u);
    Node other;
    other = list;
    EXPECT_EQ(other.getLastKid(), list.getLastKid());
  }
  // Both children are still alive and still the list's.
  EXPECT_EQ(g_live, before + 3);
  EXPECT_EQ(kids(&list).size(), 2u);
}

TEST(DisplayTreeQueries, ParentAndRootDocumentsOfNestedLists) {
  Root doc;
  auto* region = new Node("region");
  doc.addKid(region);
  auto* shadow = new Node("docDocument");
  region->addKid(shadow);
  auto* inner = new Node("region");
  shadow->addKid(inner);
  EXPECT_EQ(inner->get_parent_doc(), shadow);
  EXPECT_EQ(inner->get_root_doc(), &doc);
  EXPECT_TRUE(doc.is_root_doc());
  EXPECT_FALSE(shadow->is_root_doc());
  EXPECT_EQ(inner->getParentDOOfType("nothing"), nullptr);
}

TEST(DisplayTreeInvalidation, TravelsUpConvertingCoordinates) {
  Root doc;
  auto* outer = new Node("area", shpBox(100, 200, 300, 400, 0, 0));
  doc.addKid(outer);
  auto* inner = new Node("region", shpBox(10, 20, 30, 50, 0, 0));
  outer->addKid(inner);
  inner->invalidate_self(1);
  ASSERT_EQ(doc.seen.size(), 1u);
  EXPECT_EQ(doc.seen[0].rect, shpRect(110, 220, 130, 250));
  EXPECT_EQ(doc.seen[0].erase, 1);

  Node orphan("n", shpBox(0, 0, 5, 5, 0, 0));
  orphan.invalidate_rect(shpRect(0, 0, 1, 1), 0);  // no parent: nothing happens
  EXPECT_EQ(doc.seen.size(), 1u);
}

// The outline aids on a context with pens of weight 1 and 2: a thick pen closes the corners
// one unit further out; no context draws nothing.
TEST(DisplayTreeDrawing, OutlinesThroughTheGraphicsContext) {
  Node n("n", shpBox(1, 2, 3, 4, 0, 0));
  RecordingContext gc;
  n.showBox(&gc);
  tsPen* thick = gc.create_pen(0, 2, tsryRGBcolor(0, 0, 0));
  tsPen* old = gc.dspSelectPen(thick);
  n.showBox(&gc);
  gc.dspSelectPen(old);
  delete thick;
  n.showBoundary(&gc);
  n.showBox(nullptr);
  n.showBoundary(nullptr);
  const auto polylines = gc.of("dspPolyline");
  ASSERT_EQ(polylines.size(), 2u);
  EXPECT_EQ(polylines[0].args, (std::vector<int32_t>{1, 2, 3, 2, 3, 4, 1, 4, 1, 2}));
  EXPECT_EQ(polylines[1].args, (std::vector<int32_t>{0, 2, 3, 2, 3, 4, 1, 4, 1, 1}));
  EXPECT_EQ(polylines[1].pen_weight, 2);
  const auto xors = gc.of("xor_draw_shape");
  ASSERT_EQ(xors.size(), 1u);
  EXPECT_EQ(xors[0].args, (std::vector<int32_t>{1, 2, 3, 4, XOR_RECTANGLE}));
}

// Membership asked again after each change to the lists: every way a child leaves or joins
// a list shows at once, also where the count of children comes back to what it was.
TEST(DisplayTreeMembership, FollowsEveryChangeOfTheLists) {
  Node list, other;
  auto* a = new Node("a");
  auto* b = new Node("b");
  auto* c = new Node("c");
  for (Node* k : {a, b, c}) list.addKid(k);
  auto* stray = new Node("stray");
  docKidMembership alive;
  const auto members = [&](docDisplayableObjectList& of) {
    std::string out;
    for (Node* k : {a, b, c, stray})
      if (alive.contains(&of, k)) out += k->getType();
    return out;
  };
  EXPECT_EQ(members(list), "abc");
  EXPECT_EQ(members(other), "");
  list.unlinkKid(b);
  EXPECT_EQ(members(list), "ac");
  c->insertBefore(stray);  // back to three children
  EXPECT_EQ(members(list), "acstray");
  other.addKid(b);
  EXPECT_EQ(members(other), "b");
  list.unlinkKid(stray);
  a->insertBefore(stray);
  EXPECT_EQ(members(list), "acstray");
  list.unlinkKid(a);
  list.unlinkKid(c);
  list.unlinkKid(stray);
  EXPECT_EQ(members(list), "");
  EXPECT_FALSE(alive.contains(&list, nullptr));
  EXPECT_FALSE(alive.contains(nullptr, a));
  for (Node* k : {a, c, stray}) list.addKid(k);
  EXPECT_EQ(members(list), "acstray");
}

}  // namespace
