// What every property page of the plot shares: when its values reach the plot (Apply and OK,
// never on leaving the page), validation, recomputing the enabled state after each change, and
// the remembered page and tabs kept in the plot between openings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d::pages {

// Kept by the plot: the page the sheet opens on and the tab each page showed last.
struct PageMemory {
  int page = 0;
  int modelTab = -1;  // shared by the pages with one tab a model; -1 none chosen
  int axisTab = 0;
  int lightTab = 0;
  int planeTab = 0;
};

// The pages in sheet order; the position is the page index.
enum class PageIndex : int { general = 0, axes, appearance, lighting, title, back_planes, special, advanced, quick_plot };

class PlotPage {
 public:
  PlotPage(PageIndex index, PageMemory* memory) : index_(index), memory_(memory) {}
  virtual ~PlotPage() = default;
  PlotPage(const PlotPage&) = delete;
  PlotPage& operator=(const PlotPage&) = delete;

  PageIndex index() const { return index_; }
  // The page is shown: it remembers itself in the plot, and its fields are loaded once.
  void activate();
  // A control of the page changed: the page is modified and its controls' states recomputed
  // (a failure there is ignored).
  void command();
  // Leaving the page: validation only. False and the message when a field is refused.
  bool kill_active(std::string* message = nullptr);
  // Apply or OK of the plot's own sheet: validates, then writes the fields into the plot.
  bool apply(std::string* message = nullptr);
  // Apply of a container's property frame: the same, for a modified page only.
  bool apply_if_modified(std::string* message = nullptr) { return modified_ ? apply(message) : true; }
  bool modified() const { return modified_; }
  // After an apply the sheet's Cancel only closes.
  bool cancel_closes_only() const { return cancelToClose_; }

  // Help topics: the frame's Help names the first topic of `frame` inside the worksheet program
  // and the second elsewhere; the sheet's Help button the first of `sheet` inside the data-flow
  // program and the second elsewhere.
  struct HelpTopics {
    const char* frame[2];
    const char* sheet[2];
  };
  // Each page's own, by its index.
  virtual HelpTopics help_topics() const;
  const char* frame_help_topic(bool in_worksheet_program) const { return help_topics().frame[in_worksheet_program ? 0 : 1]; }
  const char* sheet_help_topic(bool in_dataflow_program) const { return help_topics().sheet[in_dataflow_program ? 0 : 1]; }

 protected:
  virtual void load() {}
  virtual std::optional<std::string> validate() const { return std::nullopt; }
  virtual void apply_to_objects() = 0;
  virtual void update_controls() {}
  // After a change's controls were recomputed.
  virtual void after_command() {}
  PageMemory* memory() const { return memory_; }
  // The tab the plot remembers in `which` when it is one of `count`; else the first.
  int remembered_tab(int PageMemory::*which, int count) const {
    const int tab = memory_ ? memory_->*which : 0;
    return tab >= 0 && tab < count ? tab : 0;
  }
  void remember_tab(int PageMemory::*which, int tab) {
    if (memory_) memory_->*which = tab;
  }

 private:
  PageIndex index_;
  PageMemory* memory_;
  bool loaded_ = false;
  bool modified_ = false;
  bool cancelToClose_ = false;
};

// Which controls of a page are enabled, recomputed by the page's update_controls.
template <class States>
class ControlStates {
 public:
  using Enabled = States;
  const Enabled& enabled() const { return enabled_; }

 protected:
  Enabled enabled_;
};

// True when every model is viewed as a contour plot or a vector field by its pending ViewAs; a
// model without pending settings (none) counts as not two-dimensional. No models: true.
bool all_two_dimensional(const std::vector<std::optional<ViewAs>>& pending);

}  // namespace plot3d::pages
