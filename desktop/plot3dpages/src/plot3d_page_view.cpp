#include <QTabBar>

#include "desktop/plot3d_property_sheet.h"

namespace desk {

void Plot3DPageView::show_model() {
  loading_ = true;
  show_values();
  show_enabled();
  loading_ = false;
}

void Plot3DPageView::changed() {
  if (loading_) return;
  store_model();
  page().command();
  show_enabled();
}

void Plot3DPageView::bind_model_tabs(QTabBar* tabs, std::function<bool(int)> select, std::function<int()> shown) {
  connect(tabs, &QTabBar::currentChanged, this,
          [this, tabs, select = std::move(select), shown = std::move(shown)](int index) {
            if (loading_) return;
            store_model();
            if (!select(index)) {
              const QSignalBlocker block(tabs);
              tabs->setCurrentIndex(shown());
            }
            show_model();
          });
}

}  // namespace desk
