// A page with one tab a model; the tab shown last is remembered in the plot's model tab.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "plot3d/model_properties.h"
#include "plot3d/pages/tabbed_page.h"

namespace plot3d::pages {

template <class Record>
class ModelTabsPage : public TabbedPage<Record> {
 protected:
  // A tab a model, and at least `min_tabs`.
  ModelTabsPage(PageIndex index, PageMemory* memory, std::vector<PlotModel*> models, ModelOwner* owner, int min_tabs)
      : TabbedPage<Record>(index, memory, &PageMemory::modelTab, std::max(static_cast<int>(models.size()), min_tabs)),
        models_(std::move(models)),
        owner_(owner) {}

  std::vector<PlotModel*> models_;
  ModelOwner* owner_;
};

}  // namespace plot3d::pages
