// The graph component's property pages and its insertion page as models: the plot kind and
// graph type page, the inputs page (names, static variables, conditioning flags) and the
// outputs page, and the wizard page whose settings a new graph component takes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controlbase/property_page.h"

namespace statslink {

class CQmintGraph;

struct GraphTypePageModel {
  int kind = 205;
  std::string axis;
  std::string plot;
  bool remove_before_call = true;

  void Init(const CQmintGraph& graph);
  void Ok(CQmintGraph& graph) const;
};

struct GraphNamesPageModel {
  explicit GraphNamesPageModel(bool for_outputs) : outputs(for_outputs) {}
  bool outputs;
  std::string static_vars;
  std::array<std::string, 4> names;
  std::array<bool, 4> conditioning{};
  std::array<bool, 4> enabled{};

  void Init(CQmintGraph& graph);
  void Ok(CQmintGraph& graph) const;
  void Reset(CQmintGraph& graph);
};

// The insertion page: one input, "Linear", "Line with Scatter", no conditioning input.
struct GraphWizardPageModel {
  int inputs = 1;
  std::string axis = "Linear";
  std::string plot = "Line with Scatter";
  bool conditioning = false;

  // The new graph takes the one-plot kind and these settings.
  void ApplyTo(CQmintGraph& graph) const;
};

std::vector<std::unique_ptr<CLWPropertyPage>> make_graph_property_pages();

}  // namespace statslink
