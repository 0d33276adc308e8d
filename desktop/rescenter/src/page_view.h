// The worksheet view of the resource centre's pages: a page just loaded reports no changes
// after its first drawing, and the context menu of an annotatable book page carries the
// annotation commands.
#pragma once

#include "desktop/tessary_view.h"

namespace rc {
class CResourceCenterDoc;
}

namespace desk {

class ResourceCenterFrame;

class CPageView final : public CTessaryView {
 public:
  CPageView(rc::CResourceCenterDoc& doc, ResourceCenterFrame& frame, QWidget* parent);
  std::unique_ptr<QMenu> make_context_menu(const QPoint& window_point) override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  rc::CResourceCenterDoc& rc_doc_;
  ResourceCenterFrame& frame_;
};

}  // namespace desk
