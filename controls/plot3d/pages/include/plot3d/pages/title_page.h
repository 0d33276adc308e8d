// The title page: the plot's title text and where it is shown (above, below, hidden).
#pragma once

#include <string>

#include "plot3d/pages/advanced_page.h"

namespace plot3d::pages {

class TitlePage : public PlotPage {
 public:
  static constexpr size_t kMaxTitle = 100;
  TitlePage(PlotViewSettings* plot, PageMemory* memory) : PlotPage(PageIndex::title, memory), plot_(plot) {}

  std::string title;
  int position = -1;  // 0 above, 1 below, 2 hidden; -1 none checked

 protected:
  void load() override;
  std::optional<std::string> validate() const override;
  void apply_to_objects() override;

 private:
  PlotViewSettings* plot_;
};

}  // namespace plot3d::pages
