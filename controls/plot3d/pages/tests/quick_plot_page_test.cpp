// The QuickPlot data page: range texts with pi, interval limits, per-tab records and apply.
#include "plot3d/pages/quick_plot_page.h"

#include <gtest/gtest.h>

#include <numbers>

namespace plot3d::pages {
namespace {

TEST(RangeText, NumbersAndMultiplesOfPi) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"2*pi", true, 6.283185307179586}, {"PI", true, std::numbers::pi}, {" pi", false, 0},
      {"-0.5*Pi", true, -0.5 * std::numbers::pi}, {"2*pie", false, 0}, {"x*pi", false, 0},
      {"1e2", true, 100}, {"", false, 0},
  };
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(parse_range_text(c.text, v), c.ok) << c.text;
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  EXPECT_EQ(range_text(std::numbers::pi), "3.14159265358979");
  EXPECT_EQ(range_text(-5), "-5");
}

class QuickPlotPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& m : models_) m = std::make_unique<PlotModel>();
    models_[0]->IsQuickplot = 1;
    models_[0]->quickPlot = std::make_unique<QuickPlotData>();
    models_[0]->quickPlot->variables = 1;
    models_[0]->quickPlot->M = 51;
    models_[0]->quickPlot->flag = 2;
  }
  std::unique_ptr<QuickPlotPage> page() {
    auto p = std::make_unique<QuickPlotPage>(std::vector<PlotModel*>{models_[0].get(), models_[1].get()}, &memory_);
    p->activate();
    return p;
  }
  std::unique_ptr<PlotModel> models_[2];
  PageMemory memory_;
};

TEST_F(QuickPlotPageTest, FunctionOfOneVariableDisablesTheSecondRange) {
  auto p = page();
  EXPECT_EQ(memory_.page, 8);
  EXPECT_EQ(p->intervalsU, 50);
  EXPECT_EQ(p->flagChoice, 2);
  EXPECT_FALSE(p->enabled().secondVariable);
  EXPECT_TRUE(p->enabled().oneVariableLabel);
  ASSERT_TRUE(p->select_tab(1));
  EXPECT_TRUE(p->enabled().secondVariable);
  EXPECT_EQ(p->intervalsU, 20) << "a model without a record shows the defaults";
}

TEST_F(QuickPlotPageTest, InvalidIntervalsKeepTheTab) {
  auto p = page();
  for (int bad : {0, 201}) {
    p->intervalsV = bad;
    EXPECT_FALSE(p->select_tab(1)) << bad;
    EXPECT_EQ(p->shown_tab(), 0);
  }
  p->intervalsV = 200;
  p->uTo = "abc";
  std::string message;
  EXPECT_FALSE(p->select_tab(1, &message));
  EXPECT_EQ(message, "Enter a number.");
}

TEST_F(QuickPlotPageTest, ApplyWritesEveryRecordWithoutItsVariables) {
  auto p = page();
  p->uTo = "2*pi";
  ASSERT_TRUE(p->select_tab(1));
  p->intervalsV = 9;
  p->command();
  ASSERT_TRUE(p->apply());
  ASSERT_TRUE(models_[0]->quickPlot);
  EXPECT_DOUBLE_EQ(models_[0]->quickPlot->U1, 6.283185307179586);
  EXPECT_EQ(models_[0]->quickPlot->variables, 0);
  EXPECT_EQ(models_[0]->quickPlot->flag, 2);
  ASSERT_TRUE(models_[1]->quickPlot);
  EXPECT_EQ(models_[1]->quickPlot->N, 10);
  EXPECT_TRUE(models_[1]->needsRebuild);
}

TEST_F(QuickPlotPageTest, ModelBuiltFromDataDisablesThePage) {
  auto mesh = std::make_unique<HeightModel>();
  ASSERT_TRUE(mesh->set_heights({0, 1, 2, 3}, 2, 2));
  QuickPlotPage p({mesh.get()}, nullptr);
  p.activate();
  EXPECT_FALSE(p.enabled().all);
}

}  // namespace
}  // namespace plot3d::pages
