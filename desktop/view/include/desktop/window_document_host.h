// The per-document host of the windows: what a worksheet document asks of the views that show
// it (a frame, showing a box, the error tip, dragging regions). The first CTessaryView of a document attaches one; the last one detaches
// and deletes it, and the document goes back to its recording host.
#pragma once

#include <functional>
#include <vector>

#include "desktop/region_drag.h"
#include "sheetcore/document_host.h"
#include "sheetdialogs/error_tip.h"

class CTessaryDoc;
class CTessaryView;

namespace desk {

class WindowDocumentHost final : public DocumentHost {
 public:
  // The windows' host of `doc`; made and attached when the document has none.
  static WindowDocumentHost& attach(CTessaryDoc& doc);
  // The windows' host of `doc`; null when none is attached.
  static WindowDocumentHost* of(CTessaryDoc& doc);

  WindowDocumentHost(const WindowDocumentHost&) = delete;
  WindowDocumentHost& operator=(const WindowDocumentHost&) = delete;

  void add_view(CTessaryView* view);
  // The last view's removal detaches the host from the document and deletes it.
  void remove_view(CTessaryView* view);
  const std::vector<CTessaryView*>& views() const { return views_; }
  CTessaryView* first_view() const { return views_.empty() ? nullptr : views_.front(); }

  // Starts the drag of the marked regions from a document point; the default starts a Qt drag
  // with the regions' clipboard bytes. Tests and the drag code replace it.
  using DragStarter = std::function<void(CTessaryDoc&, shpPoint)>;
  void set_drag_starter(DragStarter starter) { drag_starter_ = std::move(starter); }
  // What runs the drags of regions and of equation parts: the system's drag from the first
  // view unless replaced (tests drop the data themselves).
  void set_drag_runner(DragRunner runner) { drag_runner_ = std::move(runner); }
  DragRunner drag_runner() const;
  // How many drags ran from this document: a press that ran one ends with it (the drag took
  // the release).
  int drags_run() const { return drags_run_; }

  // ---- DocumentHost
  // Each view takes its frame (it pulls the document's damage then).
  void frame_wanted() override;
  void ensure_visible(const shpBox& box) override;
  bool error_tip_in_use() const override;
  void show_error_tip(docRegion* region) override;
  void hide_error_tip(docRegion* region) override;
  void initiate_drag_drop(shpPoint from) override;
  bool initiate_equation_drag(docRegion& region, shpPoint local) override;
  bool moving_forbidden() const override;
  // Carried out by the first view.
  bool apply_region_attribute(docRegion& region, docRegionAttribute& attribute) override;

  // The region whose error the tip shows (null when none).
  docRegion* error_tip_region() const {
    return tip_.shown() ? static_cast<docRegion*>(const_cast<void*>(tip_.owner())) : nullptr;
  }
  // The region last asked to hide its tip while none showed, when it shows an error.
  const void* remembered_error_region() const { return tip_.remembered_error_region(); }

 private:
  explicit WindowDocumentHost(CTessaryDoc& doc);
  ~WindowDocumentHost() override;

  CTessaryDoc& doc_;
  std::vector<CTessaryView*> views_;
  DragStarter drag_starter_;
  DragRunner drag_runner_;
  int drags_run_ = 0;
  errortip::ErrorTipState tip_;
};

}  // namespace desk
