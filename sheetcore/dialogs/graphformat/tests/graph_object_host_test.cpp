// Applying a format through the graph object redraws the graph with it.
#include <gtest/gtest.h>

#include "graphformat/graph_object_host.h"
#include "graphformat/graph_text_dialogs.h"
#include "graphformat/plot_format_sheet.h"
#include "graphs/graph_defaults.h"
#include "sheetgraph/graph2d.h"

namespace {

TEST(GraphObjectHost, ApplyingTheSheetRedrawsTheGraphWithTheNewFormat) {
  reset_graph_format_scratch();
  d2_graph_format format;
  DocGraphDefaults defaults;
  bool changed = false;
  GraphObjectHost host(&format, defaults, [&] { return changed; }, [&](bool c) { changed = c; });
  grfGraph2D& graph = grfGraph2D::of(format);
  int hooked = 0;
  graph.set_redraw_hook([&] { ++hooked; });
  const int before = graph.redraw_count();

  PlotFormatSheet sheet(host, false, false);
  sheet.axes.set_y_log(true);
  sheet.labels->title = "Decay";
  ASSERT_TRUE(sheet.apply(nullptr));

  EXPECT_GT(graph.redraw_count(), before);
  EXPECT_GT(hooked, 0);
  EXPECT_EQ(grfGraph2D::of(format).y_axis().log_scale, 1);
  EXPECT_STREQ(grfGraph2D::of(format).title(), "Decay");
  EXPECT_TRUE(host.last_effects().recalculate);
  EXPECT_TRUE(changed);
}

TEST(GraphObjectHost, TitleDialogCancelLeavesTheGraphAsItWas) {
  reset_graph_format_scratch();
  d2_graph_format format;
  format.set_title("Start");
  DocGraphDefaults defaults;
  bool changed = false;
  GraphObjectHost host(&format, defaults, [&] { return changed; }, [&](bool c) { changed = c; });
  GraphTitleDialogModel dialog(host, 1);
  dialog.clear_title();
  EXPECT_STREQ(grfGraph2D::of(format).title(), "");
  dialog.cancel();
  EXPECT_STREQ(grfGraph2D::of(format).title(), "Start");
  EXPECT_FALSE(changed);
}

}  // namespace
