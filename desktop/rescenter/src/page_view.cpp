#include "page_view.h"

#include <QAction>
#include <QMenu>

#include "desktop/resource_center_frame.h"
#include "rescenter/resource_center_doc.h"

namespace desk {

CPageView::CPageView(rc::CResourceCenterDoc& doc, ResourceCenterFrame& frame, QWidget* parent)
    : CTessaryView(doc.page_doc(), parent), rc_doc_(doc), frame_(frame) {}

void CPageView::paintEvent(QPaintEvent* e) {
  CTessaryView::paintEvent(e);
  if (rc_doc_.page_doc() != nullptr && rc_doc_.page_doc()->just_loaded()) {
    rc_doc_.page_doc()->page_drawn();
    rc_doc_.UpdateTitle();
    frame_.refresh_state();
    // Each page loaded into the view is calculated anew.
    ask_for_answers();
  }
}

std::unique_ptr<QMenu> CPageView::make_context_menu(const QPoint& window_point) {
  std::unique_ptr<QMenu> menu = CTessaryView::make_context_menu(window_point);
  if (!rc_doc_.IsAnnotatablePage()) return menu;
  if (!menu) menu = std::make_unique<QMenu>();
  menu->addSeparator();
  frame_.refresh_state();
  for (QAction* action : frame_.actions()) {
    const int id = action->data().toInt();
    if (id == rc::ID_ANNOTATE || id == rc::ID_ANNOTATION_COLOR || id == rc::ID_SAVE_ANNOTATIONS ||
        id == rc::ID_SAVE_ALL_ANNOTATIONS || id == rc::ID_SHOW_BOOK_PAGE || id == rc::ID_SHOW_ANNOTATED_PAGE ||
        id == rc::ID_DELETE_ANNOTATIONS || id == rc::ID_DELETE_ALL_ANNOTATIONS)
      menu->addAction(action);
  }
  return menu;
}

}  // namespace desk
