#include "draw/polyline.h"

#include <gtest/gtest.h>

#include "draw_testing/recording_context.h"

namespace {

using Args = std::vector<int32_t>;

TEST(PolyLine, RepeatedPointsAreBufferedOnce) {
  RecordingContext gc;
  PolyLine line(&gc, nullptr);
  line.add_point(1, 1);
  line.add_point(1, 1);
  line.add_point(2, 2);
  line.add_point(1, 1);
  EXPECT_EQ(line.buffered(), 3);
}

TEST(PolyLine, LongTracesGoInConnectedBatches) {
  RecordingContext gc;
  PolyLine line(&gc, nullptr);
  for (int i = 0; i < 3000; ++i) line.add_point(i, i % 7);
  line.flush();
  const auto batches = gc.of("dspPolyline");
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].args.size(), 2u * 2048);
  EXPECT_EQ(batches[1].args.size(), 2u * 953);
  // The second batch starts at the 2048th point.
  EXPECT_EQ(batches[1].args[0], 2047);
  EXPECT_EQ(batches[1].args[1], 2047 % 7);
  EXPECT_EQ(batches[1].args[2], 2048);
}

TEST(PolyLine, FlushEdgeCases) {
  RecordingContext gc;
  PolyLine line(&gc, nullptr);
  EXPECT_EQ(line.flush(), 0);
  EXPECT_TRUE(gc.ops.empty());
  line.add_point(4, 5);
  line.flush();
  ASSERT_EQ(gc.ops.size(), 1u);
  EXPECT_EQ(gc.ops[0].args, (Args{4, 5, 4, 5}));
  EXPECT_EQ(line.buffered(), 0);
}

TEST(PolyLine, PenIsSelectedForTheBatchAndGivenBack) {
  RecordingContext gc;
  RecordingPen mine(PEN_SOLID, 3, {255, 0, 0});
  RecordingPen theirs(PEN_SOLID, 1, {0, 0, 0});
  gc.dspSelectPen(&theirs);
  PolyLine line(&gc, &mine);
  line.add_point(0, 0);
  line.add_point(9, 9);
  EXPECT_EQ(line.flush(), reinterpret_cast<intptr_t>(&mine));
  EXPECT_EQ(gc.ops.at(0).pen_weight, 3);
  EXPECT_EQ(gc.CurrentPenWeight(), 1);
}

TEST(PolyLine, PrinterBatchesUseThePrinterDeviceMode) {
  struct Case {
    bool pass_through;
    bool preview;
    bool device_mode;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    RecordingContext gc;
    gc.printer = true;
    set_print_preview_active(c.preview);
    PolyLine line(&gc, nullptr, c.pass_through);
    line.add_point(0, 0);
    line.add_point(1, 1);
    line.flush();
    EXPECT_EQ(gc.of("dspPolyline").at(0).text == "printer", c.device_mode);
    EXPECT_EQ(gc.of("dspUnsetPrinterDeviceMode").size(), c.device_mode ? 1u : 0u);
  }
  set_print_preview_active(false);
}

TEST(LineDDAPolyLine, DashPatternRunsOnAcrossBatches) {
  RecordingContext gc;
  LineDDAPolyLine line(&gc, nullptr);
  for (int i = 0; i <= 2050; ++i) line.add_point(i * 3, 0);
  line.flush();
  const auto batches = gc.of("dspLineDDAPolyline");
  ASSERT_EQ(batches.size(), 2u);
  // Arguments: pass-through flag, pattern distance, pen state, then the points.
  EXPECT_EQ(batches[0].args[1], 0);
  // 2047 segments of 3 carried into the second batch: 6141 mod 8.
  EXPECT_EQ(batches[1].args[1], 6141 % 8);
  EXPECT_EQ(batches[1].args[2], (6141 % 8) < 6 ? 1 : 0);
  EXPECT_EQ(batches[1].args[3], 2047 * 3);
}

TEST(LineDDAPolyLine, MetafilesGetPlainPolylines) {
  RecordingContext gc;
  gc.metafile = true;
  LineDDAPolyLine line(&gc, nullptr);
  line.add_point(0, 0);
  line.flush();
  EXPECT_EQ(gc.of("dspPolyline").size(), 1u);
  EXPECT_TRUE(gc.of("dspLineDDAPolyline").empty());
}

}  // namespace
