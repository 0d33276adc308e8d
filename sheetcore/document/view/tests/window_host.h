// The window's document host as the view tests stand it in: the document's hints go to the
// view at once, invalidated areas to the record the view repaints from.
#pragma once

#include "sheetcore/document_host.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"

class ViewHost final : public DocumentHost {
 public:
  ViewHost(CTessaryDoc& framework, docDocumentView& view) : framework_(framework), view_(view) {}
  void update_all_views(int hint) override {
    framework_.recorder().update_all_views(hint);
    view_.on_update(hint);
  }
  void invalidate_window(const shpRect& r, int erase) override { framework_.recorder().invalidate_window(r, erase); }
  shpPoint view_origin() const override { return view_.scroll_offset(); }
  void set_view_origin(shpPoint p) override { view_.set_scroll_offset(p); }
  int view_zoom() const override { return view_.zoom(); }
  void set_view_zoom(int percent) override { view_.set_zoom(percent); }
  UndoUnits& undo_units() override { return framework_.recorder().undo_units(); }
  bool error_tip_in_use() const override { return false; }
  void show_error_tip(docRegion*) override {}
  void hide_error_tip(docRegion*) override {}
  void initiate_drag_drop(shpPoint) override {}
  bool moving_forbidden() const override { return false; }

 private:
  CTessaryDoc& framework_;
  docDocumentView& view_;
};
