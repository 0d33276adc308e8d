// A page with one tab a model: the shown tab's values are kept in the model's record while
// another tab is shown, and the tab shown last is remembered in the plot.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "plot3d/model_properties.h"
#include "plot3d/pages/page_base.h"

namespace plot3d::pages {

template <class Record>
class ModelTabsPage : public PlotPage {
 public:
  int tab_count() const { return tabs_; }
  int shown_tab() const { return tab_; }
  const Record& record(int tab) const { return records_[static_cast<size_t>(tab)]; }
  // Keeps the shown values and shows the tab's; refused while a value is out of range.
  bool select_tab(int tab, std::string* message = nullptr) {
    if (tab < 0 || tab >= tabs_) return false;
    if (!kill_active(message)) return false;
    keep_shown();
    remember_tab(&PageMemory::modelTab, tab);
    show_tab(tab);
    return true;
  }

 protected:
  // A tab a model, and at least `min_tabs`; there is always a record, shown while there is no tab.
  ModelTabsPage(PageIndex index, PageMemory* memory, std::vector<PlotModel*> models, ModelOwner* owner, int min_tabs)
      : PlotPage(index, memory),
        models_(std::move(models)),
        owner_(owner),
        tabs_(std::max(static_cast<int>(models_.size()), min_tabs)) {
    records_.resize(static_cast<size_t>(std::max(tabs_, 1)));
  }
  // The tab's record into the shown values.
  virtual void show_record(const Record& r) = 0;
  // The shown values into the shown tab's record.
  virtual void keep_record(Record& r) = 0;

  // Shows the tab's record, then recomputes what is enabled.
  void show_tab(int tab) {
    tab_ = tab;
    show_record(records_[static_cast<size_t>(tab)]);
    update_controls();
  }
  void show_remembered_tab() { show_tab(remembered_tab(&PageMemory::modelTab, tabs_)); }
  void keep_shown() { keep_record(records_[static_cast<size_t>(tab_)]); }

  std::vector<PlotModel*> models_;
  ModelOwner* owner_;
  std::vector<Record> records_;
  int tab_ = 0;

 private:
  int tabs_;
};

}  // namespace plot3d::pages
