// The control's property pages: the page models over the plot's models and a copy of its own
// settings, which an apply writes back into the plot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plot3d/pages/advanced_page.h"
#include "plot3d/pages/axes_page.h"
#include "plot3d/pages/page_base.h"
#include "plot3d/plot_state.h"

namespace plot3d {

// The plot's settings as the pages edit them, and back (only what the pages edit changes).
pages::PlotViewSettings plot_view_settings(const PlotState& plot);
void store_plot_view_settings(PlotState& plot, const pages::PlotViewSettings& settings);

class PlotPages {
 public:
  PlotPages(PlotState& plot, pages::PageMemory& memory, ModelOwner* owner);
  ~PlotPages();
  PlotPages(const PlotPages&) = delete;
  PlotPages& operator=(const PlotPages&) = delete;

  // In sheet order: general, axes, appearance, lighting, title, back planes, special, advanced,
  // quick plot.
  const std::vector<pages::PlotPage*>& pages() const { return list_; }
  pages::PlotPage* page(pages::PageIndex index) const;
  template <class Page>
  Page* page_as(pages::PageIndex index) const { return dynamic_cast<Page*>(page(index)); }
  pages::PlotViewSettings& settings() { return settings_; }

  // OK or Apply: every modified page validated and applied, then the settings written into the
  // plot. False (and the message) when a page refused; the pages before it stay applied.
  // `changed` tells whether any page was applied.
  bool apply(std::string* message, bool* changed = nullptr);
  // Writes what the pages edit of the plot itself (view settings, axes box) into the plot.
  void store_into_plot();
  pages::AxesBox& axes_box() { return axes_; }

 private:
  PlotState& plot_;
  pages::PlotViewSettings settings_;
  pages::AxesBox axes_;
  std::vector<std::unique_ptr<pages::PlotPage>> owned_;
  std::vector<pages::PlotPage*> list_;
};

}  // namespace plot3d
