#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "doc_fixture.h"

namespace {

TEST_F(DocTest, NewWorksheetDefaults) {
  EXPECT_TRUE(doc->empty());
  EXPECT_EQ(doc->get_last_region_tag(), 0u);
  EXPECT_EQ(doc->cursor_delta(), shpPoint(kGridW, 2 * kGridH));
  EXPECT_EQ(doc->grid(), shpPoint(kGridW, kGridH));
  EXPECT_EQ(doc->MultStyle(), 4);
  EXPECT_TRUE(doc->SmallLiteralSubscript());
  EXPECT_EQ(doc->vertical_boundaries(), std::vector<int>{0});
  EXPECT_EQ(doc->engine(), nullptr);  // a shadow list never has one
}

TEST_F(DocTest, ComIdentityAnswersOnlyItsTwoInterfaces) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(doc->QueryInterface(IUnknown::iid, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(doc->QueryInterface(IContinue::iid, &out), S_OK);
  EXPECT_EQ(out, static_cast<IContinue*>(doc.get()));
  ASSERT_EQ(doc->QueryInterface(ICEngClient::iid, &out), S_OK);
  EXPECT_EQ(out, static_cast<ICEngClient*>(doc.get()));
  EXPECT_EQ(doc->AddRef(), 0u);
  EXPECT_EQ(doc->Release(), 0u);
}

TEST_F(DocTest, RegionTags) {
  EXPECT_EQ(doc->assign_region_tag(), 1u);
  EXPECT_EQ(doc->assign_region_tag(), 2u);
  doc->chk_last_region_tag(5);
  EXPECT_EQ(doc->get_last_region_tag(), 5u);
  doc->chk_last_region_tag(3);
  EXPECT_EQ(doc->get_last_region_tag(), 5u);
}

TEST_F(DocTest, InsertionKeepsReadingOrderWithEqualKeysAfter) {
  docRegion* b = region_at(50, 10, 90, 20);
  docRegion* a = region_at(10, 10, 40, 20);
  docRegion* c = region_at(10, 0, 20, 5);
  docRegion* a2 = region_at(10, 10, 30, 30);  // same key as a: goes after it
  for (docRegion* r : {b, a, c, a2}) doc->insert_region(r, 1, false, false);
  EXPECT_EQ(reading_order(*doc), (std::vector<docRegion*>{c, a, a2, b}));
  EXPECT_EQ(doc->region_bounds(), shpRect(10, 0, 90, 30));
  EXPECT_EQ(doc->getBox(), shpBox(0, 0, 90, 20, 0, 0));
}

TEST_F(DocTest, MovingClampsAtThePageEdge) {
  docRegion* r = region_at(16, 16, 40, 40);
  doc->insert_region(r, 1, false, false);
  EXPECT_EQ(doc->move_region({-100, 0}, r, false), 1);
  EXPECT_EQ(r->getBox().left(), 0);
  EXPECT_EQ(doc->move_region({-5, -100}, r, false), 1);
  EXPECT_EQ(r->getBox().top(), 0);
  EXPECT_EQ(doc->move_region({-5, -5}, r, false), 0);  // entirely clamped away
  EXPECT_EQ(doc->move_region({0, 0}, r, false), 0);
}

TEST_F(DocTest, MoveAllRegionsRefusesNegativeX) {
  EXPECT_EQ(doc->move_all_regions(5), 1);  // empty
  docRegion* r = region_at(16, 16, 40, 40);
  doc->insert_region(r, 1, false, false);
  EXPECT_EQ(doc->move_all_regions(0), 0);
  EXPECT_EQ(doc->move_all_regions(-20), 0);
  EXPECT_EQ(r->getBox().left(), 16);
  EXPECT_EQ(doc->move_all_regions(-16), 1);
  EXPECT_EQ(r->getBox().left(), 0);
  EXPECT_EQ(doc->region_bounds().left(), 0);
}

TEST_F(DocTest, RemovingTheMarkedEndsMovesTheRun) {
  docRegion* r[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = region_at(0, i * 20, 10, i * 20 + 10);
    doc->insert_region(r[i], 1, false, false);
  }
  doc->set_marked_run(r[1], r[2]);
  doc->set_current_region(r[1]);
  doc->remove_region(r[1]);
  EXPECT_EQ(doc->first_marked(), r[2]);
  EXPECT_EQ(doc->current_region(), nullptr);
  doc->remove_region(r[2]);
  EXPECT_EQ(doc->first_marked(), nullptr);
  EXPECT_EQ(doc->last_marked(), nullptr);
}

TEST_F(DocTest, RemoveRegionsKeepsLockedOnesAndRecordsUndo) {
  docRegion* inside = region_at(0, 100, 10, 110);
  docRegion* outside = region_at(0, 300, 10, 310);
  doc->insert_region(inside, 1, false, false);
  doc->insert_region(outside, 1, false, false);
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 50}, {8000, 200}), "pw", 0);
  doc->remove_regions({inside, outside}, 1);
  EXPECT_EQ(reading_order(*doc), std::vector<docRegion*>{inside});
  EXPECT_EQ(framework.undo_manager().units().size(), 1u);
}

TEST_F(DocTest, EmbeddedRegionsFollowTheirMaster) {
  docRegion* text = region_at(0, 0, 100, 100);
  docRegion* after = region_at(0, 50, 10, 60);
  doc->insert_region(text, 1, false, false);
  doc->insert_region(after, 1, false, false);
  docRegion* slave = region_at(0, 80, 10, 90);
  slave->set_embedding_region(text);
  doc->insert_region(slave, 1, false, false);
  EXPECT_EQ(reading_order(*doc), (std::vector<docRegion*>{text, slave, after}));
}

TEST_F(DocTest, LayersOfTheCurrentRegion) {
  docRegion* a = region_at(0, 0, 10, 10);
  docRegion* b = region_at(0, 20, 10, 30);
  doc->insert_region(a, 1, false, false);
  doc->insert_region(b, 1, false, false);
  b->set_layer(3);
  doc->set_current_region(a);
  doc->On_IDM_BRINGTOTOP();
  EXPECT_EQ(a->layer(), 4);
  doc->On_IDM_PUSHTOBACK();
  EXPECT_EQ(a->layer(), 2);
  EXPECT_EQ(framework.hints(), (std::vector<int>{HINT_REDRAW, HINT_REDRAW}));
}

// Invariants after every step of a seeded random sequence of list operations.
void check_invariants(docDocument& doc, const char* step) {
  SCOPED_TRACE(step);
  std::vector<docRegion*> regions = reading_order(doc);
  ASSERT_EQ(regions.size(), doc.kidCount());
  docRegion* previous = nullptr;
  bool in_run = false;
  bool run_seen = doc.first_marked() == nullptr;
  for (docRegion* r : regions) {
    EXPECT_EQ(r->getParent(), &doc);
    if (r->slave_region()) {
      EXPECT_TRUE(previous != nullptr &&
                  (previous == r->get_embedding_region() ||
                   previous->get_embedding_region() == r->get_embedding_region()));
    } else if (previous != nullptr && !previous->slave_region()) {
      EXPECT_FALSE(r->key_before(*previous));
    }
    const shpBox b = r->getBox();
    EXPECT_TRUE(shpRect(b.left(), b.top(), b.right(), b.bottom()).isIn(doc.region_bounds()) ||
                r->slave_region());
    if (r == doc.first_marked()) in_run = run_seen = true;
    if (r == doc.last_marked()) {
      EXPECT_TRUE(in_run);
      in_run = false;
    }
    previous = r;
  }
  EXPECT_TRUE(run_seen);
  EXPECT_EQ(doc.first_marked() == nullptr, doc.last_marked() == nullptr);
}

// The parameter swaps the order of two picks that once were one call's arguments, so both
// orders compilers evaluate them in stay covered.
class RandomListOperations : public DocTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RandomListOperations, KeepTheInvariants) {
  const bool swapped = GetParam();
  std::mt19937 random(41);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::map<std::string, docRegion*> named;
  for (int step = 0; step < 600; ++step) {
    std::vector<docRegion*> regions = reading_order(*doc);
    const int op = regions.empty() ? 0 : pick(6);
    const std::string name = "step " + std::to_string(step) + " op " + std::to_string(op);
    switch (op) {
      case 0: {  // insert, often with an equal key
        // Each pick its own statement: argument order differs between compilers.
        const int x = pick(4) * 8, y = pick(10) * 8;
        int height = 0, width = 0;
        if (swapped) {
          width = 8 + pick(40);
          height = 8 + pick(40);
        } else {
          height = 8 + pick(40);
          width = 8 + pick(40);
        }
        docRegion* r = region_at(x, y, x + width, y + height);
        if (!regions.empty() && pick(4) == 0) {
          docRegion* master = regions[pick(static_cast<int>(regions.size()))];
          while (master->slave_region()) master = master->get_embedding_region();
          r->set_embedding_region(master);
        }
        if (!r->slave_region() && pick(3) == 0) {
          const std::string tag = "name" + std::to_string(step);
          r->set_tag_attribute(tag);
          named[tag] = r;
        }
        doc->insert_region(r, 1, false, pick(2) == 0);
        break;
      }
      case 1: {  // move
        docRegion* r = regions[pick(static_cast<int>(regions.size()))];
        if (r->slave_region()) break;
        bool has_slaves = false;
        for (docRegion* s : regions) has_slaves |= s->get_embedding_region() == r;
        if (has_slaves) break;
        doc->move_region({pick(40) - 20, pick(80) - 40}, r, false);
        // A region moved without reordering is put back at its place.
        doc->unlink_region(r);
        doc->insert_region(r, 0, false, false);
        break;
      }
      case 2: {  // remove, with its embedded regions
        docRegion* r = regions[pick(static_cast<int>(regions.size()))];
        for (docRegion* s : regions)
          if (s->get_embedding_region() == r) doc->remove_region(s);
        doc->remove_region(r);
        break;
      }
      case 3: {  // mark a run
        const int a = pick(static_cast<int>(regions.size()));
        const int b = a + pick(static_cast<int>(regions.size()) - a);
        for (docRegion* r : regions) r->setSelectState(0);
        for (int i = a; i <= b; ++i) regions[i]->setSelectState(2);
        doc->set_marked_run(regions[a], regions[b]);
        break;
      }
      case 4:  // unmark
        for (docRegion* r : regions) r->setSelectState(0);
        doc->set_marked_run(nullptr, nullptr);
        break;
      case 5:
        if (pick(20) == 0) {
          doc->delete_regions();
        } else if (pick(2) == 0) {
          // Merge a few new regions, lock markers among them.
          std::vector<docRegion*> set;
          for (int k = 0, n = 1 + pick(3); k < n; ++k) {
            const int y = pick(40) * 8;
            if (pick(3) == 0) {
              Lock* l = region_at<Lock>(pick(4) * 8, y, 600, y + 16);
              l->Init(l->getBox(), pick(2));
              set.push_back(l);
            } else {
              int height = 0, left = 0;
              if (swapped) {
                left = pick(4) * 8;
                height = 8 + pick(30);
              } else {
                height = 8 + pick(30);
                left = pick(4) * 8;
              }
              set.push_back(region_at(left, y, 40, y + height));
            }
          }
          doc->MergeRegions(set, 1);
        } else {
          doc->separate_regions(nullptr);
          // Separation moves boxes only; put each region back at its place.
          for (docRegion* r : reading_order(*doc)) {
            if (r->slave_region()) continue;
            bool has_slaves = false;
            for (docRegion* s : reading_order(*doc)) has_slaves |= s->get_embedding_region() == r;
            if (has_slaves) continue;
            doc->unlink_region(r);
            doc->insert_region(r, 0, false, false);
          }
        }
        break;
    }
    // Named regions stay reachable by name while they are in the document.
    for (auto it = named.begin(); it != named.end();) {
      const std::vector<docRegion*> now = reading_order(*doc);
      if (std::find(now.begin(), now.end(), it->second) == now.end()) {
        EXPECT_EQ(doc->tagged_region(it->first), nullptr) << it->first;
        it = named.erase(it);
      } else {
        EXPECT_EQ(doc->tagged_region(it->first), it->second) << it->first;
        ++it;
      }
    }
    check_invariants(*doc, name.c_str());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(BothPickOrders, RandomListOperations, ::testing::Bool());

TEST(DocumentFileTable, TwentyNineFitAndTheThirtiethIsRefused) {
  docFileTable table;
  for (int i = 1; i <= 29; ++i)
    EXPECT_TRUE(table.associate(("v" + std::to_string(i)).c_str(), "f.txt")) << i;
  EXPECT_FALSE(table.associate("v30", "f.txt"));
  EXPECT_EQ(table.find("v30"), 0);
  EXPECT_EQ(table.count(), 30);
  table.disassociate("v3");
  EXPECT_EQ(table.add("new", "g.txt"), 3);
  EXPECT_EQ(table.count(), 30);
  EXPECT_TRUE(table.associate("new", "h.txt"));
  EXPECT_EQ(table.find("new"), 3);
  EXPECT_STREQ(table.get_filename("new"), "h.txt");
}

TEST(DocumentFileTable, NamesTooLongForTheirBlockAreRefused) {
  docFileTable table;
  const std::string fits(1023, 'a');
  const std::string too_long(1024, 'b');
  EXPECT_TRUE(table.associate(fits.c_str(), "f"));
  EXPECT_FALSE(table.associate(too_long.c_str(), "f"));
  EXPECT_FALSE(table.associate("x", too_long.c_str()));
  EXPECT_EQ(table.find("x"), 0);
  EXPECT_TRUE(table.associate(fits.c_str(), fits.c_str()));
  EXPECT_FALSE(table.associate(fits.c_str(), too_long.c_str()));
  EXPECT_EQ(table.get_filename(fits.c_str()), fits);
}

TEST(DocumentFileTable, IterationPassesFreedEntries) {
  docFileTable table;
  EXPECT_EQ(table.first_name(), nullptr);
  table.associate("a", "1");
  table.associate("b", "2");
  table.associate("c", "3");
  table.disassociate("a");
  EXPECT_STREQ(table.first_name(), "b");
  EXPECT_STREQ(table.next_name(), "c");
  EXPECT_EQ(table.next_name(), nullptr);
}

TEST(DocumentGrid, SnappingAndRounding) {
  docDocument doc(false);
  doc.set_grid(10, 10);
  struct Case {
    int in, snapped, up, down;
  };
  for (const Case& c : {Case{14, 10, 20, 10}, Case{15, 20, 20, 10}, Case{-15, -20, 0, 0},
                        Case{-14, -10, 0, 0}, Case{1, 0, 10, 0}, Case{10, 10, 10, 10},
                        Case{0, 0, 0, 0}, Case{-5, -10, 0, 0}, Case{19, 20, 20, 10},
                        Case{9, 10, 10, 0}}) {
    shpPoint p(c.in, c.in);
    doc.snap_point_to_grid(p);
    EXPECT_EQ(p, shpPoint(c.snapped, c.snapped)) << c.in;
    int up = c.in, down = c.in;
    doc.round_up_to_grid_y(up);
    doc.round_down_to_grid_y(down);
    EXPECT_EQ(up, c.up) << c.in;
    EXPECT_EQ(down, c.down) << c.in;
  }
  shpBox b(14, 3, 30, 40, 20, 26);
  EXPECT_EQ(doc.snap_box_to_grid(b), 30);
  EXPECT_EQ(b, shpBox(10, 7, 26, 44, 16, 30));
  EXPECT_TRUE(doc.is_on_grid(20, -30));
  EXPECT_FALSE(doc.is_on_grid(20, 31));
  EXPECT_EQ(doc.cursor_size(), shpPoint(5, 5));
}

TEST(DocumentRedraw, ValidateRectTakesOnlyBoxesWhollyInside) {
  docDocument doc(false);
  doc.add_pending_redraw(shpBox(0, 0, 10, 10, 0, 0));
  EXPECT_FALSE(doc.validate_rect(shpRect(5, 5, 20, 20)));
  EXPECT_TRUE(doc.validate_rect(shpRect(0, 0, 10, 10)));
  EXPECT_TRUE(doc.pending_redraw().empty());
}

TEST(DocumentHandles, MapAndNotificationRouting) {
  docDocument doc(false);
  auto* eq = RegionObj<eqRegion>::create();
  auto* text = region_at(0, 100, 10, 110);
  eq->setBox(shpBox(0, 0, 10, 10, 0, 0));
  doc.insert_region(eq, 1, false, false);
  doc.insert_region(text, 1, false, false);
  auto* other = RegionObj<eqRegion>::create();
  doc.addHandle(other, 7);
  doc.addHandle(eq, 7);
  EXPECT_EQ(doc.region_from_handle(7), eq);
  doc.addHandle(eq, -3);
  EXPECT_EQ(doc.region_from_handle(-3), nullptr);
  doc.addHandle(text, 8);

  EXPECT_EQ(doc.NotifyChanged(8, 3), 0);  // not an equation: ignored
  EXPECT_EQ(doc.NotifyChanged(99, 3), 0);  // unknown handle
  doc.disable_compute_messages(true);
  doc.NotifyChanged(7, 3);
  EXPECT_EQ(eq->notifications(), 0);
  doc.disable_compute_messages(false);
  doc.NotifyChanged(7, 3);
  EXPECT_EQ(eq->notifications(), 1);
  doc.removeHandle(7);
  doc.removeHandle(7);
  EXPECT_EQ(doc.region_from_handle(7), nullptr);
  other->destroy();
}

TEST(DocumentComputingStack, PopOnEmptyChangesNothing) {
  docDocument doc(false);
  doc.pop_computing_region();
  EXPECT_EQ(doc.computing_region(), nullptr);
  auto* eq = RegionObj<eqRegion>::create();
  doc.insert_region(eq, 1, false, false);
  doc.push_computing_region(eq);
  EXPECT_EQ(doc.computing_region(), eq);
  doc.pop_computing_region();
  EXPECT_EQ(doc.computing_region(), nullptr);
}

}  // namespace

namespace {

TEST(DocumentGlobals, InhibitSetsTheSharedStatusAndResetClearsIt) {
  docDocument doc(false);
  doc.set_inhibit(true);
  EXPECT_EQ(GetCompStatus(), 2);
  EXPECT_TRUE(doc.get_inhibit());
  AutomationFlag::m_lCallCount = 3;
  reset_document_globals();
  EXPECT_EQ(GetCompStatus(), 0);
  EXPECT_EQ(AutomationFlag::m_lCallCount, 0);
}

}  // namespace
