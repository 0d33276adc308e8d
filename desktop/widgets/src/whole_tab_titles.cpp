#include "desktop/whole_tab_titles.h"

#include <QTabBar>
#include <QTabWidget>

namespace desk {

void show_whole_tab_titles(QTabWidget& tabs) {
  tabs.setElideMode(Qt::ElideNone);
  tabs.setUsesScrollButtons(false);
  tabs.tabBar()->setExpanding(false);
}

}  // namespace desk
