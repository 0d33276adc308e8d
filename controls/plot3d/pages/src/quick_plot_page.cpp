#include "plot3d/pages/quick_plot_page.h"

#include <cctype>
#include <cstdio>
#include <numbers>

#include "plot3d/pages/number_text.h"

namespace plot3d::pages {

namespace quick_plot_detail {

bool is_pi(std::string_view s) {
  return s.size() == 2 && std::tolower(static_cast<unsigned char>(s[0])) == 'p' &&
         std::tolower(static_cast<unsigned char>(s[1])) == 'i';
}

}  // namespace quick_plot_detail

bool parse_range_text(const std::string& full, double& value) {
  const std::string text = full.substr(0, 31);
  if (parse_number_text(text, value)) return true;
  if (quick_plot_detail::is_pi(text)) {
    value = std::numbers::pi;
    return true;
  }
  const size_t star = text.find('*');
  double factor = 0;
  if (star != std::string::npos && quick_plot_detail::is_pi(std::string_view(text).substr(star + 1)) &&
      parse_number_text(text.substr(0, star), factor)) {
    value = factor * std::numbers::pi;
    return true;
  }
  return false;
}

std::string range_text(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", 15, value);
  return buf;
}

QuickPlotPage::QuickPlotPage(std::vector<PlotModel*> models, PageMemory* memory)
    : ModelTabsPage(PageIndex::quick_plot, memory, std::move(models), nullptr, 0) {}

void QuickPlotPage::load() {
  for (size_t i = 0; i < models_.size(); ++i) {
    if (models_[i] && models_[i]->quickPlot) records_[i] = *models_[i]->quickPlot;
  }
  show_remembered_tab();
}

void QuickPlotPage::show_record(const QuickPlotData& r) {
  intervalsU = r.M - 1;
  intervalsV = r.N - 1;
  flagChoice = r.flag == 1 || r.flag == 2 ? r.flag : 0;
  uFrom = range_text(r.U0);
  uTo = range_text(r.U1);
  vFrom = range_text(r.V0);
  vTo = range_text(r.V1);
}

std::optional<std::string> QuickPlotPage::validate() const {
  if (intervalsU < 1 || intervalsU > 200 || intervalsV < 1 || intervalsV > 200) {
    return std::string("Enter an integer between 1 and 200.");
  }
  double v = 0;
  for (const std::string* t : {&uFrom, &uTo, &vFrom, &vTo}) {
    if (!parse_range_text(*t, v)) return std::string("Enter a number.");
  }
  return std::nullopt;
}

void QuickPlotPage::keep_record(QuickPlotData& r) {
  r.M = static_cast<int16_t>(intervalsU + 1);
  r.N = static_cast<int16_t>(intervalsV + 1);
  r.flag = flagChoice == 1 || flagChoice == 2 ? flagChoice : 0;
  parse_range_text(uFrom, r.U0);
  parse_range_text(uTo, r.U1);
  parse_range_text(vFrom, r.V0);
  parse_range_text(vTo, r.V1);
}

void QuickPlotPage::apply_to_objects() {
  keep_shown();
  for (size_t i = 0; i < models_.size(); ++i) {
    PlotModel* m = models_[i];
    if (!m) continue;
    auto q = std::make_unique<QuickPlotData>(records_[i]);
    q->variables = 0;
    m->quickPlot = std::move(q);
    m->invalidate();
  }
}

void QuickPlotPage::update_controls() {
  Enabled e;
  const PlotModel* m = tab_ < tab_count() ? models_[static_cast<size_t>(tab_)] : nullptr;
  if (m) {
    if (m->IsQuickplot && m->quickPlot) {
      if (m->quickPlot->variables == 1) {
        e.secondVariable = false;
        e.oneVariableLabel = true;
      }
    } else if (m->has_data()) {
      e.all = false;
    }
  }
  enabled_ = e;
}

}  // namespace plot3d::pages
