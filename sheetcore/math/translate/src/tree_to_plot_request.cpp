// A 2-D plot's request: ("-EVAL" ("-plot" a1 ... a22)), which the engine turns into its plot
// evaluation. Each side of the PLOT node is BIND(BIND(BIND(upper, lower), BIND(marker 1,
// marker 2)), expressions); the left side is the y axis, the right side the x axis. A side of the
// older shape is its expression list alone.
#include "sheetmath/node_kinds.h"
#include "sheetmath/plot_request_settings.h"
#include "sheetmath/plot_sides.h"
#include "translator_rules.h"
#include "translator_support.h"

using namespace translate_detail;

namespace plot_request_cpp {

PlotRequestSettingsReader settings_reader = nullptr;

bool is_empty_placeholder(const tree* n) { return n == nullptr || n->NTYPE() == nw::NULLO; }

// A limit the user left to the graph: empty, or filled in automatically.
double automatic_flag(const tree* limit) {
  return is_empty_placeholder(limit) || limit->tstAttr(nattr::AUTO_FILLED) ? 1.0 : 0.0;
}

// Whether the plot variable of an x expression is the expression itself: 0 for a plain name,
// 1 for anything else (the engine then widens its sample range to the default one).
double widening_flag(const tree* x) { return x != nullptr && x->NTYPE() == nw::NAME ? 0.0 : 1.0; }

}  // namespace plot_request_cpp

PlotRequestSettingsReader set_plot_request_settings_reader(PlotRequestSettingsReader reader) {
  const PlotRequestSettingsReader previous = plot_request_cpp::settings_reader;
  plot_request_cpp::settings_reader = reader;
  return previous;
}

PlotRequestSettings plot_request_settings(const tree* plot) {
  PlotRequestSettings settings;
  if (plot_request_cpp::settings_reader == nullptr || !plot_request_cpp::settings_reader(plot, settings))
    return PlotRequestSettings{};
  return settings;
}

// Kept out of the translation walk's frame, which every nesting level pays for.
[[gnu::noinline]] Anyval* TranslatorAccess::plot(tree* p) {
  using namespace plot_request_cpp;
  const PlotSideParts y = plot_side_read(p->left);
  const PlotSideParts x = plot_side_read(p->right);
  auto operand = [&](tree* n) -> Anyval* {
    return n != nullptr ? T(n) : av(ident(gc(), "-PLACEHOLDER", 0));
  };
  auto expressions = [&](tree* list_node) -> Anyval* {
    Cons* items = list_node != nullptr ? elements(list_node, false) : nullptr;
    if (items == nullptr) items = Cons::mk(gc(), av(ident(gc(), "-PLACEHOLDER", 0)), nullptr);
    return av(list(gc(), 0, items));
  };
  auto flag = [&](double v) { return av(number(gc(), v)); };

  Chain widening(gc());
  widening.push(av(ident(gc(), "-mkList", tag(x.list))));
  tree* last = x.list;
  for (; last != nullptr && last->NTYPE() == nw::SEQUENCE; last = last->left)
    widening.push(flag(widening_flag(last->right)));
  widening.push(flag(widening_flag(last)));

  const PlotRequestSettings format = plot_request_settings(p);
  Chain request(gc());
  request.push(av(ident(gc(), "-plot", tag(p))));
  request.push(expressions(x.list));
  request.push(av(list(gc(), tag(x.list), widening.head())));
  request.push(expressions(y.list));
  for (tree* limit : {x.lower, x.upper, y.lower, y.upper}) request.push(operand(limit));
  for (tree* limit : {x.lower, x.upper, y.lower, y.upper}) request.push(flag(automatic_flag(limit)));
  for (tree* marker : {y.marker1, y.marker2, x.marker1, x.marker2}) request.push(operand(marker));
  for (int v : {format.polar != 0 ? 1 : 0, format.x_log, format.y_log, format.equal_scales,
                format.x_autoscale, format.y_autoscale})
    request.push(flag(v));
  // Nothing to evaluate while the y expressions are still to be typed.
  request.push(flag(is_empty_placeholder(y.list) ? 1.0 : 0.0));
  return av(list_of(gc(), 0, ident(gc(), "-EVAL", 0), list(gc(), tag(p), request.head())));
}
