// A worksheet with its engine shown in a view as the window shows it: the document's hints go
// to the view at once (the window's document host), invalidated areas to the record the view
// repaints from, the engine's notices to the document's answer cycle, which takes turns when
// settled; keys and clicks as the window hands
// them over.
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
  ViewHost(CTessaryDoc& framework, docDocumentView& view) : framework_(framework), view_(view) {}
  void update_all_views(int hint) override {
    framework_.recorder().update_all_views(hint);
    crossed.push_back(hint);
    view_.on_update(hint);
  }
  void invalidate_area(const shpRect& r, int erase) override { framework_.recorder().invalidate_area(r, erase); }
  void answers_changed(const std::vector<shpRect>& rects) override { framework_.recorder().answers_changed(rects); }
  shpPoint view_origin() const override { return view_.scroll_offset(); }
  void set_view_origin(shpPoint p) override { view_.set_scroll_offset(p); }
  int view_zoom() const override { return view_.zoom(); }
  void set_view_zoom(int percent) override { view_.set_zoom(percent); }
  bool error_tip_in_use() const override { return false; }
  void show_error_tip(docRegion*) override {}
  void hide_error_tip(docRegion*) override {}
  void initiate_drag_drop(shpPoint) override {}
  bool moving_forbidden() const override { return false; }

  // The hints that reached this host (the recorder also keeps those the document keeps back).
  std::vector<int> crossed;

 private:
  CTessaryDoc& framework_;
  docDocumentView& view_;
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
    window_host = std::make_unique<ViewHost>(framework, *view);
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
  // A turn of the document's answer cycle, which the window's timer takes between events.
  void settle() { view->pump_messages(); }

  std::unique_ptr<docDocumentView> view;
  std::unique_ptr<ViewHost> window_host;
};
