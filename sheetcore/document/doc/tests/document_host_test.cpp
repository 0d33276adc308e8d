#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "sheetcore/document_host.h"

namespace {

// A window layer's host in miniature: it logs each request as one line.
class LoggingHost final : public DocumentHost {
 public:
  class Undo final : public UndoUnits {
   public:
    explicit Undo(std::vector<std::string>& log) : log_(log) {}
    void Open(const std::string& parent) override { log_.push_back("open " + parent); }
    void Close(bool commit) override { log_.push_back(commit ? "commit" : "abandon"); }
    void Add(const std::string& unit) override { log_.push_back("unit " + unit); }
    void UndoTo() override { log_.push_back("undo"); }
    void RedoTo() override { log_.push_back("redo"); }
    bool open() const override { return false; }
    void Enable(bool) override {}
    bool blocked() const override { return false; }

   private:
    std::vector<std::string>& log_;
  };

  void update_all_views(int hint) override { log.push_back("views " + std::to_string(hint)); }
  void invalidate_area(const shpRect& r, int erase) override {
    log.push_back("invalidate " + std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
                  std::to_string(erase));
  }
  shpPoint view_origin() const override { return {100, 50}; }
  void set_view_origin(shpPoint) override {}
  int view_zoom() const override { return 150; }
  void set_view_zoom(int) override {}
  UndoUnits& undo_units() override { return undo; }
  bool error_tip_in_use() const override { return true; }
  void show_error_tip(docRegion*) override { log.push_back("tip"); }
  void hide_error_tip(docRegion*) override { log.push_back("untip"); }
  void initiate_drag_drop(shpPoint) override { log.push_back("drag"); }
  bool moving_forbidden() const override { return true; }

  std::vector<std::string> log;
  Undo undo{log};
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
  doc->tsUNDO_CMD();

  // Deleting is one parent unit; areas to repaint stay in document coordinates whatever the
  // views' scroll offset.
  ASSERT_GE(host.log.size(), 4u);
  EXPECT_EQ(host.log.front(), "open delete regions");
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "unit CRgnDeleteUndoUnit"), host.log.end());
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "invalidate 0,0 1"), host.log.end());
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "commit"), host.log.end());
  EXPECT_EQ(host.log[host.log.size() - 2], "undo");
  EXPECT_EQ(host.log.back(), "views " + std::to_string(HINT_REDRAW));
  EXPECT_TRUE(framework.undo_manager().units().empty());
  EXPECT_TRUE(framework.invalidated().empty());
  EXPECT_TRUE(framework.hints().empty());

  // The host answers the view state.
  EXPECT_EQ(framework.view_zoom(), 150);
  EXPECT_TRUE(framework.ErrorTipInUse());
  EXPECT_TRUE(framework.moving_forbidden());
}

TEST_F(DocumentHostTest, DetachingGoesBackToTheRecorder) {
  framework.attach_host(&host);
  framework.attach_host(nullptr);
  doc->insert_region(region_at(0, 0, 10, 10), 1, false, false);
  doc->tsUNDO_CMD();
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(framework.hints().back(), HINT_REDRAW);
  EXPECT_EQ(framework.view_zoom(), 100);
  EXPECT_EQ(&framework.host(), &framework.recorder());
}

}  // namespace
