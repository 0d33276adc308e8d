#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "sheetcore/document_host.h"

namespace {

// A window layer's host in miniature: it logs each request as one line.
class LoggingHost final : public DocumentHost {
 public:
  void frame_wanted() override { log.push_back("frame"); }
  bool error_tip_in_use() const override { return true; }
  void show_error_tip(docRegion*) override { log.push_back("tip"); }
  void hide_error_tip(docRegion*) override { log.push_back("untip"); }
  void initiate_drag_drop(shpPoint) override { log.push_back("drag"); }
  bool moving_forbidden() const override { return true; }

  std::vector<std::string> log;
};

class DocumentHostTest : public DocTest {
 protected:
  LoggingHost host;
};

TEST_F(DocumentHostTest, AnAttachedHostGetsTheRequestsAndTheRecorderNone) {
  framework.attach_host(&host);
  docRegion* a = region_at(0, 0, 10, 10);
  docRegion* b = region_at(0, 40, 10, 50);
  for (docRegion* r : {a, b}) doc->insert_region(r, 1, false, false);
  host.log.clear();
  a->setSelectState(2);
  doc->set_marked_run(a, b);
  doc->delete_regions_cmd();

  // Areas to repaint stay in the document's damage, in document coordinates whatever the views'
  // scroll offset: the region's window rectangle, its box and the margin around it. The host
  // is told once that a frame is wanted, however much the command damaged.
  const std::vector<FrameworkDocument::Invalidation>& areas = framework.invalidated();
  EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [](const auto& i) {
    return i.rect.left() == -5 && i.rect.top() == -5 && i.erase == 1;
  }));
  EXPECT_GT(areas.size(), 1u);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "frame"), 1);
  // The deletion is one step of the document's own history, not the host's.
  ASSERT_EQ(framework.undo_manager().units().size(), 1u);
  EXPECT_EQ(framework.undo_manager().units()[0].name, "delete regions");
  // Until a view takes the damage, more of it asks for no other frame.
  host.log.clear();
  doc->invalidate_rect(shpRect(0, 0, 5, 5), 1);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "frame"), 0);
  EXPECT_FALSE(framework.damage().take().empty());
  doc->tsUNDO_CMD();
  EXPECT_EQ(reading_order(*doc).size(), 2u);
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "frame"), 1);
  EXPECT_TRUE(framework.damage().waiting().redraw);
  // The recorder keeps only what the document holds back from a window host.
  for (int hint : framework.hints()) EXPECT_EQ(hint, HINT_RESULTS);

  // The host answers what the windows decide.
  EXPECT_TRUE(framework.ErrorTipInUse());
  EXPECT_TRUE(framework.moving_forbidden());
}

// Windows come and go over a document's life; its history stays with it.
TEST_F(DocumentHostTest, TheUndoHistoryOutlivesEachHost) {
  const struct {
    const char* name;
    bool attached_while_recording, attached_while_undoing;
  } cases[] = {
      {"recorded and undone in a window", true, true},
      {"recorded in a window, undone after it closed", true, false},
      {"recorded headless, undone in a window", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    framework.undo_manager().DiscardAll();
    docRegion* r = region_at(0, 100, 10, 110);
    doc->insert_region(r, 1, false, false);
    const size_t with = reading_order(*doc).size();
    framework.attach_host(c.attached_while_recording ? &host : nullptr);
    r->setSelectState(2);
    doc->set_marked_run(r, r);
    doc->delete_regions_cmd();
    ASSERT_EQ(reading_order(*doc).size(), with - 1);
    framework.attach_host(c.attached_while_undoing ? &host : nullptr);
    std::string step;
    EXPECT_TRUE(framework.undo_manager().last_undo_description(step));
    doc->tsUNDO_CMD();
    EXPECT_EQ(reading_order(*doc).size(), with);
    doc->tsREDO_CMD();
    EXPECT_EQ(reading_order(*doc).size(), with - 1);
    framework.attach_host(nullptr);
  }
}

}  // namespace
