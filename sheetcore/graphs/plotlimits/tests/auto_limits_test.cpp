// Automatic limit placeholders refilled from a plot value the test builds: which nodes are
// replaced and with what, the errors flagged on the region, and the equal-scales y axis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "display/numerical_format.h"
#include "graphs/auto_limits.h"
#include "graphs/d2_graph_format.h"
#include "graphs/plot_limits.h"
#include "graphs/plot_nodes.h"
#include "sheetmath/ecb.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// A region whose expression is PLOT(y side, x side) with BIND(upper, lower) limit nodes; a
// limit is automatic (an empty placeholder with the flag), typed (a number) or empty.
enum Limit { AUTO, TYPED, EMPTY };

struct PlotRegion : ecb {
  PlotRegion(Limit y_upper, Limit y_lower, Limit x_upper, Limit x_lower) {
    plot = buynode(nw::PLOT);
    const Limit limits[4] = {y_upper, y_lower, x_upper, x_lower};
    for (int side = 0; side < 2; ++side) {
      tree* bind = buynode(nw::BIND);
      bind->hangLeft(limit_node(limits[2 * side]));
      bind->hangRight(limit_node(limits[2 * side + 1]));
      tree* holder = buynode(nw::SEQUENCE);
      holder->hangLeft(bind);
      tree* axis = buynode(nw::SEQUENCE);
      axis->hangLeft(holder);
      if (side == 0) plot->hangLeft(axis);
      else plot->hangRight(axis);
    }
    tree* root = get_eqn();
    tree* old = root->right;
    root->hangRight(plot);
    old->parent = nullptr;
    selltree(old);
  }
  static tree* limit_node(Limit l) {
    if (l == TYPED) return buyname("3");
    tree* n = buynullo();
    if (l == AUTO) n->setAttr(nattr::AUTO_FILLED);
    return n;
  }
  tree* limit(int i) { return plot_limit_nodes(plot).node[i]; }
  // The number a replaced limit shows (its leaf text, a leading UMINUS as a sign).
  double shown(int i) {
    tree* n = limit(i);
    if (n->NTYPE() == nw::UMINUS) return -std::strtod(n->right->text_or_empty(), nullptr);
    return std::strtod(n->text_or_empty(), nullptr);
  }
  bool flagged(const char* key) {
    for (tree* w = get_eqn()->right; w; w = w->right)
      if ((w->NTYPE() == nw::SERROR || w->NTYPE() == nw::NERROR) && error_key(w) == std::string(key))
        return true;
    return false;
  }
  tree* plot;
};

struct PlotValue {
  PlotValue() : info(INFO_COLUMNS, kInfoUnset) {
    info[INFO_X_MIN] = 0; info[INFO_X_MAX] = 10; info[INFO_Y_MIN] = 1; info[INFO_Y_MAX] = 3;
    info[INFO_TRACE_COUNT] = 1;
    info[INFO_USED_X_UPPER] = 10; info[INFO_USED_X_LOWER] = 0;
    info[INFO_USED_Y_UPPER] = 3; info[INFO_USED_Y_LOWER] = 1;
    traces = {{0, 1, 5, 2, 10, 3}};
  }
  PlotValueView view() { return {info, traces}; }
  std::vector<double> info;
  std::vector<std::vector<double>> traces;
};

NumericalFormat number_format;

TEST(AutoLimits, AutomaticLimitsTakeTheDataRange) {
  PlotRegion r(AUTO, AUTO, AUTO, TYPED);
  PlotValue v;
  v.info[INFO_AUTO_X_UPPER] = 12;
  d2_graph_format f;
  EXPECT_EQ(scale_plot(r, r.plot, f, v.view(), &number_format), 1);
  EXPECT_EQ(r.shown(0), 3);
  EXPECT_EQ(r.shown(1), 1);
  EXPECT_EQ(r.shown(2), 12);
  EXPECT_EQ(r.limit(3)->text_or_empty(), std::string("3"));  // typed: kept
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.limit(i)->tstAttr(nattr::AUTO_FILLED)) << i;
  EXPECT_EQ(v.info[INFO_Y_MEDIAN], 2);
}

TEST(AutoLimits, EqualLimitsAreSeparated) {
  PlotRegion r(AUTO, AUTO, AUTO, AUTO);
  PlotValue v;
  v.info[INFO_Y_MIN] = v.info[INFO_Y_MAX] = 5;
  v.info[INFO_X_MIN] = v.info[INFO_X_MAX] = 0;
  v.traces = {{0, 5}};
  d2_graph_format f;
  EXPECT_EQ(scale_plot(r, r.plot, f, v.view(), &number_format), 1);
  EXPECT_DOUBLE_EQ(r.shown(0), 5.005);
  EXPECT_DOUBLE_EQ(r.shown(1), 4.995);
  EXPECT_EQ(r.shown(2), 1);
  EXPECT_EQ(r.shown(3), -1);

  // A typed lower limit of 3 and an automatic upper of the same value.
  PlotRegion typed(AUTO, TYPED, EMPTY, EMPTY);
  PlotValue w;
  w.info[INFO_Y_MAX] = 3;
  w.info[INFO_USED_Y_LOWER] = 3;
  EXPECT_EQ(scale_plot(typed, typed.plot, f, w.view(), &number_format), 1);
  EXPECT_DOUBLE_EQ(typed.shown(0), 3.003);
}

TEST(AutoLimits, LogarithmicLowerLimitMustBePositive) {
  PlotRegion r(EMPTY, EMPTY, AUTO, AUTO);
  PlotValue v;
  d2_graph_format f;
  f.x_axis.log_scale = 1;
  EXPECT_EQ(scale_plot(r, r.plot, f, v.view(), &number_format), 0);
  EXPECT_TRUE(r.flagged("MustBePositivePlot"));
  EXPECT_EQ(r.shown(3), 0);  // the placeholder keeps the replacement

  PlotRegion polar(AUTO, AUTO, EMPTY, EMPTY);
  d2_graph_format pf(1);
  pf.y_axis.log_scale = 1;
  PlotValue p;
  p.info[INFO_Y_MIN] = -2;
  EXPECT_EQ(scale_plot(polar, polar.plot, pf, p.view(), &number_format), 1);
  EXPECT_FALSE(polar.flagged("MustBePositivePlot"));
}

TEST(AutoLimits, MissingDataChangesNothing) {
  d2_graph_format f;
  PlotRegion r(AUTO, AUTO, AUTO, AUTO);
  PlotValue none;
  none.info[INFO_X_MIN] = none.info[INFO_Y_MIN] = 1e307;
  none.info[INFO_X_MAX] = none.info[INFO_Y_MAX] = -1e307;
  EXPECT_EQ(scale_plot(r, r.plot, f, none.view(), &number_format), 0);
  EXPECT_TRUE(r.flagged("NoPointsToPlot"));

  PlotRegion q(AUTO, AUTO, AUTO, AUTO);
  PlotValue empty;
  empty.traces = {{}};
  EXPECT_EQ(scale_plot(q, q.plot, f, empty.view(), &number_format), 0);
  PlotValue short_info;
  short_info.info.resize(10);
  EXPECT_EQ(scale_plot(q, q.plot, f, short_info.view(), &number_format), 0);
  PlotValue reversed;
  reversed.info[INFO_X_MIN] = 11;
  EXPECT_EQ(scale_plot(q, q.plot, f, reversed.view(), &number_format), 0);
  PlotValue infinite;
  infinite.info[INFO_AUTO_X_UPPER] = 1.0 / 0.0;
  infinite.info[INFO_AUTO_X_LOWER] = 0.0 / 0.0;
  EXPECT_EQ(scale_plot(q, q.plot, f, infinite.view(), &number_format), 1);
  EXPECT_EQ(q.limit(2)->NTYPE(), nw::NULLO);  // not a number: not replaced
  EXPECT_EQ(q.limit(3)->NTYPE(), nw::NULLO);
}

TEST(AutoLimits, EqualScalesFillTheYAxis) {
  PlotRegion r(AUTO, AUTO, EMPTY, EMPTY);
  PlotValue v;
  v.info[INFO_TRACE_COUNT] = 2;
  v.info[INFO_Y_MEDIAN] = 2;
  v.info[INFO_CENTRE_Y0] = 0;
  d2_graph_format f;
  f.equal_scales = 1;
  EXPECT_EQ(scale_y_axis(r, r.plot, f, v.view(), 200, 100, &number_format), 1);
  EXPECT_DOUBLE_EQ(r.shown(0), 4.5);
  EXPECT_DOUBLE_EQ(r.shown(1), -0.5);
  // With equal scales, scalePlot leaves the y axis to this rule.
  PlotRegion s(AUTO, AUTO, AUTO, AUTO);
  PlotValue w;
  EXPECT_EQ(scale_plot(s, s.plot, f, w.view(), &number_format), 1);
  EXPECT_EQ(s.limit(0)->NTYPE(), nw::NULLO);
  // A format of width 0 and no display object: a finite span all the same.
  PlotRegion z(AUTO, AUTO, EMPTY, EMPTY);
  f.width = 0;
  PlotValue u;
  u.info[INFO_TRACE_COUNT] = 2;
  EXPECT_EQ(scale_y_axis(z, z.plot, f, u.view(), 0, 0, &number_format), 1);
  EXPECT_DOUBLE_EQ(z.shown(0) - z.shown(1), 2);
  // Both typed: nothing replaced.
  PlotRegion t(TYPED, TYPED, EMPTY, EMPTY);
  EXPECT_EQ(scale_y_axis(t, t.plot, f, u.view(), 0, 0, &number_format), 0);
}

}  // namespace
