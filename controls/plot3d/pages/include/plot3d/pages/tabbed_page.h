// A page with tabs over records of one kind: the shown tab's values are kept in its record while
// another tab is shown, and the tab shown last is remembered in the plot.
#pragma once

#include <string>
#include <vector>

#include "plot3d/pages/page_base.h"

namespace plot3d::pages {

template <class Record>
class TabbedPage : public PlotPage {
 public:
  int tab_count() const { return tabs_; }
  int shown_tab() const { return tab_; }
  const Record& record(int tab) const { return records_[static_cast<size_t>(tab)]; }
  // Keeps the shown values and shows the tab's; refused while a value is out of range.
  bool select_tab(int tab, std::string* message = nullptr) {
    if (tab < 0 || tab >= tabs_) return false;
    if (!kill_active(message)) return false;
    keep_shown();
    remember_tab(slot_, tab);
    show_tab(tab);
    return true;
  }

 protected:
  // `tabs` tabs, remembered in the plot's `slot`; there is always a record, shown while there is
  // no tab.
  TabbedPage(PageIndex index, PageMemory* memory, int PageMemory::*slot, int tabs)
      : PlotPage(index, memory), records_(static_cast<size_t>(tabs > 0 ? tabs : 1)), slot_(slot), tabs_(tabs) {}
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
  void show_remembered_tab() { show_tab(remembered_tab(slot_, tabs_)); }
  void keep_shown() { keep_record(records_[static_cast<size_t>(tab_)]); }

  std::vector<Record> records_;
  int tab_ = 0;

 private:
  int PageMemory::*slot_;
  int tabs_;
};

}  // namespace plot3d::pages
