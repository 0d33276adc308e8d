// A worksheet with its engine shown in a view as the window shows it: the document's damage and
// the engine's notices wait in the document until a frame (the host is only told that one is
// wanted); a frame takes the answers waiting and draws the damage, as the window does when it
// wakes; keys and clicks as the window hands them over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sheetcore/document_host.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_selection.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

class ViewHost final : public DocumentHost {
 public:
  // As the window does: the frame state hears of it, and the next wake-up takes the frame.
  void frame_wanted() override {
    ++frames_wanted;
    if (frame != nullptr) frame->damaged();
  }
  bool error_tip_in_use() const override { return false; }
  void show_error_tip(docRegion*) override {}
  void hide_error_tip(docRegion*) override {}
  void initiate_drag_drop(shpPoint) override {}
  bool moving_forbidden() const override { return false; }

  // How many times the document asked for a frame.
  int frames_wanted = 0;
  FrameState* frame = nullptr;
};

class WindowedSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    docDocumentView::reset_views();
    reset_drag_state();
    view = std::make_unique<docDocumentView>(doc.get());
    view->on_size({600, 400});
    view->make_current();
    window_host = std::make_unique<ViewHost>();
    window_host->frame = &view->frame();
    framework.attach_host(window_host.get());
    view->paint_client();
  }
  void TearDown() override {
    framework.attach_host(nullptr);
    window_host.reset();
    view.reset();
    reset_drag_state();
    docDocumentView::reset_views();
    EngineDocTest::TearDown();
  }
  // Types keys at a point of free space; the equation they start stays being edited.
  eqRegion* type_at(shpPoint at, const std::string& keys) {
    view->mouse_down(at);
    for (char c : keys) view->send_key(static_cast<unsigned char>(c), 0, 0, 0);
    docRegion* current = doc->current_region();
    return current != nullptr ? current->castToEq() : nullptr;
  }
  // The same, then a click in free space leaves the equation.
  eqRegion* typed(shpPoint at, const std::string& keys) {
    eqRegion* eq = type_at(at, keys);
    view->mouse_down({500, 380});
    return eq;
  }
  // Regions marked by dragging a band from one point to another.
  void mark_by_band(shpPoint from, shpPoint to) {
    view->mouse_down(from);
    view->drag_select_move(to);
    view->drag_select_end(to);
  }
  // An equation of a tree text at a place.
  eqRegion* math(int x, int baseline, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(x, baseline, x + 10, baseline + 10, x, baseline));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  // A frame, as the window takes it when it wakes: the answers waiting are taken, then the
  // document's damage is drawn (the rectangles of answers laid out are kept in `answered`).
  void settle() {
    if (doc->answer_cycle().due()) view->pump_messages();
    draw_frame();
  }
  void draw_frame() {
    const std::vector<shpRect>& laid = framework.damage().answers();
    answered.insert(answered.end(), laid.begin(), laid.end());
    // A whole paint is the window's paint to draw; other changes it only shows.
    (void)view->draw_frame(FrameState::Clock::now());
    if (view->frame().whole_wanted()) view->paint_client();
  }

  std::unique_ptr<docDocumentView> view;
  std::unique_ptr<ViewHost> window_host;
  // The rectangles of answers laid out again, as the frames took them (document coordinates).
  std::vector<shpRect> answered;
};
