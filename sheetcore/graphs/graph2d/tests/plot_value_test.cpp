// The engine's answer to a plot region read as the graph's plot value: the info row and the
// traces, through the pair and united-value wrappers, and answers that hold no plot.
#include <gtest/gtest.h>

#include "gcext/gc_containers.h"
#include "graphs/plot_limits.h"
#include "sheetgraph/plot_value.h"
#include "testsupport/collector_test.h"
#include "values/embedded.h"
#include "values/views.h"

namespace {

class PlotValueTest : public ts::testing::CollectorTest {
 protected:
  // The column the plot evaluation answers: info, break marks, then the traces.
  aMatrix* plot_column(const std::vector<std::vector<double>>& traces) {
    std::vector<double> info(33, 0.0);
    for (int c = 0; c < 33; ++c) info[c] = c * 0.5;
    // Embedded pointers are held where the collector looks (the matrices are kept as well).
    ts::gc_vector<double> column{make_embedded(reinterpret_cast<sAnyval*>(kept(matrix(1, 33, info)))), 0.0};
    for (const auto& t : traces)
      column.push_back(make_embedded(reinterpret_cast<sAnyval*>(kept(matrix(static_cast<int>(t.size()), 1, t)))));
    aMatrix* m = kept(matrix(static_cast<int>(column.size()), 1, std::vector<double>(column.begin(), column.end())));
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return m;
  }
  aMatrix* kept(aMatrix* m) {
    kept_.push_back(m);
    return m;
  }
  ts::gc_vector<aMatrix*> kept_;
};

TEST_F(PlotValueTest, InfoRowAndTracesThroughTheWrappers) {
  aMatrix* column = plot_column({{0, 1, 1, 2, 2, 4}, {0, -1, 1, -2}});
  Anyval* pair = reinterpret_cast<Anyval*>(aPair::mk(gc_, reinterpret_cast<Anyval*>(column), nullptr));
  for (const sAnyval* answer : {reinterpret_cast<const sAnyval*>(column), reinterpret_cast<const sAnyval*>(pair)}) {
    const PlotData data = plot_data_from_value(answer);
    ASSERT_EQ(data.info.size(), 33u);
    EXPECT_DOUBLE_EQ(data.info[INFO_USED_Y_LOWER], 14);
    ASSERT_EQ(data.traces.size(), 2u);
    EXPECT_EQ(data.traces[0], (std::vector<double>{0, 1, 1, 2, 2, 4}));
    EXPECT_EQ(data.traces[1], (std::vector<double>{0, -1, 1, -2}));
  }
}

TEST_F(PlotValueTest, AnswersWithoutAPlotGiveNoData) {
  EXPECT_TRUE(plot_data_from_value(nullptr).info.empty());
  EXPECT_TRUE(plot_data_from_value(reinterpret_cast<sAnyval*>(number(3))).info.empty());
  EXPECT_TRUE(plot_data_from_value(reinterpret_cast<sAnyval*>(matrix(2, 1, {1, 2}))).info.empty());
  // An odd count of trace values drops the lone last one.
  const PlotData odd = plot_data_from_value(reinterpret_cast<sAnyval*>(plot_column({{1, 2, 3}})));
  EXPECT_EQ(odd.traces[0], (std::vector<double>{1, 2}));
}

}  // namespace
