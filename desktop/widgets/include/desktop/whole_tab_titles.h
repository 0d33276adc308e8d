// A tab widget whose bar shows every tab's whole title: no shortened titles and no scroll
// arrows, so that the window holding it opens at least as wide as its titles need.
#pragma once

class QTabWidget;

namespace desk {

void show_whole_tab_titles(QTabWidget& tabs);

}  // namespace desk
