// The graph-product plot record: its index over the series, series data taken from and given
// back to the block pool with matching sizes (the heap routing aborts on a mismatch), the item
// box and the process-wide send handler.
#include <gtest/gtest.h>

#include <cstring>

#include "graphs/graph_product_data.h"
#include "records/block_pool.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

struct GraphProductData : testing::Test {
  void SetUp() override { pool_reset(PoolRouting::heap); }
  void TearDown() override {
    reset_graph_product_send_handler();
    reset_graph_product_item_release();
    pool_reset();
  }
};

TEST_F(GraphProductData, IndexPointsAtEachSeriesInOrder) {
  VexoPlotData data(12, 3);
  ASSERT_EQ(data.series_count, 3);
  EXPECT_EQ(data.plot_type, 12);
  EXPECT_STREQ(kGraphProductPlotTypes[data.plot_type], "Barplot");
  EXPECT_EQ(data.item_node(), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data.index[i].word, 0);
    EXPECT_EQ(data.index[i].series, &data.series[i]);
    EXPECT_EQ(data.series[i].real, nullptr);
    EXPECT_EQ(data.series[i].imaginary, nullptr);
  }
  VexoPlotData none(0, 0);
  EXPECT_EQ(none.index, nullptr);
  VexoPlotData negative(0, -4);
  EXPECT_EQ(negative.series_count, 0);
}

TEST_F(GraphProductData, SeriesDataGoBackWithTheirSizes) {
  {
    VexoPlotData data(0, 2);
    ASSERT_TRUE(data.allocate_series(1, 4, 2, true));
    const GraphProductSeries& s = data.series[1];
    EXPECT_EQ(s.real[1] - s.real[0], 4);  // columns of 4 rows in one block
    EXPECT_EQ(s.imaginary[1] - s.imaginary[0], 4);
    s.real[1][3] = 8.5;
    EXPECT_EQ(s.real[0][7], 8.5);
    EXPECT_FALSE(data.allocate_series(1, 2, 2, false));  // keeps its data
    EXPECT_FALSE(data.allocate_series(2, 1, 1, false));
    EXPECT_FALSE(data.allocate_series(0, 0, 3, false));
    EXPECT_FALSE(data.allocate_series(0, 1 << 20, 1 << 20, false));
    ASSERT_TRUE(data.allocate_series(0, 3, 1, false));
    EXPECT_EQ(data.series[0].imaginary, nullptr);
  }  // every block freed here with its size; a mismatch would abort
  SUCCEED();
}

TEST_F(GraphProductData, MismatchedFreeIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        pool_reset(PoolRouting::heap);
        pool_free(pool_alloc_zeroed(64), 32);
      },
      "");
}

int g_sent_type = -1;
GraphProductIndexEntry* g_sent_index = nullptr;
tree* g_released = nullptr;

TEST_F(GraphProductData, ItemBoxSendingAndRelease) {
  tree* item = buynode(nw::VEXO);
  item->box = shpBox(1, 2, 3, 4, 5, 6);
  {
    VexoPlotData data(4, 1);
    EXPECT_EQ(data.item_box(), shpBox(0, 0, 0, 0, 0, 0));
    data.attach_item(item);
    EXPECT_EQ(data.item_box(), shpBox(1, 2, 3, 4, 5, 6));
    data.clear_item_box();
    EXPECT_EQ(item->box, shpBox(0, 0, 0, 0, 0, 0));

    EXPECT_EQ(data.send_plot(), 0);  // no handler
    set_graph_product_send_handler([](int32_t type, int32_t flag, GraphProductIndexEntry* index,
                                      char* buffer) {
      g_sent_type = type;
      g_sent_index = index;
      std::memset(buffer, 'x', 259);  // the whole buffer is the handler's
      return flag == 1 ? 7 : 0;
    });
    EXPECT_EQ(data.send_plot(), 7);
    EXPECT_EQ(g_sent_type, 4);
    EXPECT_EQ(g_sent_index, data.index);
    set_graph_product_item_release([](tree* node) { g_released = node; });
  }
  EXPECT_EQ(g_released, item);
  selltree(item);
}

}  // namespace
