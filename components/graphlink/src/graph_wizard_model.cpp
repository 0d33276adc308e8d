#include "graphlink/graph_wizard_model.h"

#include <cctype>

#include "graph_ctrl.h"

namespace graphlink {

void GraphWizardModel::select_category(int32_t category) {
  if (category >= 0 && category < kPlotCategories) category_ = category;
  select_entry(0);
}

int32_t GraphWizardModel::entry_count() const {
  return static_cast<int32_t>(plot_category_entries(category_).size());
}

std::string GraphWizardModel::entry_name(int32_t index) const {
  const auto entries = plot_category_entries(category_);
  return index >= 0 && index < entry_count() ? entries[static_cast<size_t>(index)].name : "";
}

void GraphWizardModel::select_entry(int32_t index) {
  const auto entries = plot_category_entries(category_);
  if (index < 0 || index >= entry_count()) return;
  entry_ = index;
  const PlotTypeEntry& entry = entries[static_cast<size_t>(index)];
  for (size_t i = 0; i < 3; ++i) {
    CountField& f = counts_[i];
    const int32_t m = entry.largest[i];
    f.largest = m;
    f.enabled = m > 1;
    f.shown = m != 0;
    if (m == 0)
      f.value = 0;
    else if (m == 1 || f.value == 0)
      f.value = 1;
    f.text = std::to_string(f.value);
  }
}

void GraphWizardModel::set_count_text(Count which, std::string text) {
  counts_[which].text = std::move(text);
}

bool GraphWizardModel::finish(std::string& error) {
  std::array<int32_t, 3> values{};
  for (size_t i = 0; i < 3; ++i) {
    const std::string& text = counts_[i].text;
    bool whole = !text.empty() && text.size() <= 9;
    int32_t n = 0;
    for (char c : text) {
      if (!std::isdigit(static_cast<unsigned char>(c))) whole = false;
      else n = n * 10 + (c - '0');
    }
    if (!whole || n > 1000) {
      error = "Please enter an integer between 0 and 1000.";
      return false;
    }
    values[i] = n;
  }
  for (size_t i = 0; i < 3; ++i) counts_[i].value = values[i];
  plot_type_ = plot_category_entries(category_)[static_cast<size_t>(entry_)].plot_type;
  return true;
}

CLSID GraphWizardModel::component_class() const { return two_d() ? kLWVexo2DClass.clsid : kLWVexo3DClass.clsid; }

}  // namespace graphlink
