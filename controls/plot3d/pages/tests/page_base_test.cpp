// The apply protocol of the pages: leaving validates, Apply and OK write, changes recompute
// the enabled state.
#include "plot3d/pages/page_base.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace plot3d::pages {
namespace {

class CountingPage : public PlotPage {
 public:
  CountingPage(PageMemory* m) : PlotPage(PageIndex::lighting, m) {}
  int loads = 0, applies = 0, updates = 0;
  bool valid = true, throwOnUpdate = false;
  HelpTopics help_topics() const override { return {{"frame-ws", "frame-other"}, {"sheet-df", "sheet-other"}}; }

 protected:
  void load() override { ++loads; }
  std::optional<std::string> validate() const override {
    return valid ? std::nullopt : std::optional<std::string>("out of range");
  }
  void apply_to_objects() override { ++applies; }
  void update_controls() override {
    ++updates;
    if (throwOnUpdate) throw std::runtime_error("control gone");
  }
};

TEST(PageBase, LeavingValidatesAndApplyWrites) {
  PageMemory memory;
  CountingPage page(&memory);
  page.activate();
  EXPECT_EQ(memory.page, 3);
  EXPECT_EQ(page.loads, 1);
  page.command();
  EXPECT_TRUE(page.modified());
  EXPECT_TRUE(page.kill_active());
  EXPECT_EQ(page.applies, 0) << "switching pages does not change the plot";
  page.activate();
  EXPECT_EQ(page.loads, 1) << "the fields are loaded once";
  EXPECT_TRUE(page.apply());
  EXPECT_EQ(page.applies, 1);
  EXPECT_FALSE(page.modified());
  EXPECT_TRUE(page.cancel_closes_only());
  EXPECT_TRUE(page.apply_if_modified());
  EXPECT_EQ(page.applies, 1) << "the frame's Apply skips an unmodified page";
  EXPECT_TRUE(page.apply());
  EXPECT_EQ(page.applies, 2) << "the own sheet's OK applies every page shown";
}

TEST(PageBase, RefusedValuesStopLeavingAndApplying) {
  CountingPage page(nullptr);
  page.activate();
  page.command();
  page.valid = false;
  std::string message;
  EXPECT_FALSE(page.kill_active(&message));
  EXPECT_EQ(message, "out of range");
  EXPECT_FALSE(page.apply());
  EXPECT_EQ(page.applies, 0);
  EXPECT_TRUE(page.modified());
}

TEST(PageBase, FailingControlUpdateIsIgnored) {
  CountingPage page(nullptr);
  page.command();
  EXPECT_EQ(page.updates, 0) << "no control updates before the page is shown";
  page.activate();
  page.throwOnUpdate = true;
  EXPECT_NO_THROW(page.command());
  EXPECT_EQ(page.updates, 2);
}

TEST(PageBase, HelpTopicsByHostProgram) {
  CountingPage page(nullptr);
  EXPECT_STREQ(page.frame_help_topic(true), "frame-ws");
  EXPECT_STREQ(page.frame_help_topic(false), "frame-other");
  EXPECT_STREQ(page.sheet_help_topic(true), "sheet-df");
  EXPECT_STREQ(page.sheet_help_topic(false), "sheet-other") << "the own sheet in the worksheet program";
}

// A page of an index with the topics every page of that index has.
class IndexedPage : public PlotPage {
 public:
  explicit IndexedPage(PageIndex index) : PlotPage(index, nullptr) {}

 protected:
  void apply_to_objects() override {}
};

TEST(PageBase, EachPageHasTheHelpTopicsOfItsTab) {
  struct Case {
    PageIndex index;
    const char* frame_in_worksheet;
    const char* sheet_elsewhere;
  };
  const Case cases[] = {
      {PageIndex::general, "3d_plot_format_dialog_box_general_tab.html", "Linkweaver3d_plot_format_dialog_box_general.html"},
      {PageIndex::axes, "3d_plot_format_dialog_box_axes_tab.html", "3D_Plot_Format_dialog_box_Axes_tab.html"},
      {PageIndex::lighting, "3d_plot_format_dialog_box_lighting_tab.html", "3D_Plot_Format_dialog_box_Lighting_tab.html"},
      {PageIndex::back_planes, "3d_plot_format_dialog_box_backplanes_tab.html", "3D_Plot_Format_dialog_box_Backplanes_tab.html"},
      {PageIndex::quick_plot, "3d_plot_format_dialog_box_(quickplot_data_tab).html",
       "3D_Plot_Format_dialog_box_(quickplot_data_tab).html"},
  };
  for (const Case& c : cases) {
    const IndexedPage page(c.index);
    EXPECT_STREQ(page.frame_help_topic(true), c.frame_in_worksheet) << static_cast<int>(c.index);
    EXPECT_STREQ(page.sheet_help_topic(false), c.sheet_elsewhere) << static_cast<int>(c.index);
  }
}

TEST(PageBase, AllTwoDimensional) {
  using V = std::optional<ViewAs>;
  EXPECT_TRUE(all_two_dimensional({}));
  EXPECT_TRUE(all_two_dimensional({V(ViewAs::contour), V(ViewAs::vector_field)}));
  EXPECT_FALSE(all_two_dimensional({V(ViewAs::contour), V(ViewAs::surface)}));
  EXPECT_FALSE(all_two_dimensional({V(ViewAs::contour), std::nullopt}));
}

}  // namespace
}  // namespace plot3d::pages
