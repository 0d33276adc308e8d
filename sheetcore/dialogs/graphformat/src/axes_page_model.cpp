#include "graphformat/axes_page_model.h"

#include "graphs/axes_page.h"
#include "page_check.h"
#include "platform/message_texts.h"

AxesPageModel::AxesPageModel(bool polar) : values(polar ? kPolarAxesTemplate : kXYAxesTemplate) {}

std::string AxesPageModel::validate() const {
  const auto bad = [](int32_t automatic, int32_t count) {
    return automatic == 0 && (count < 2 || count > 99);
  };
  if (bad(values.m_bFirstAutoGrid, values.m_nFirstCount))
    return Msg(polar() ? "BadRgridNo" : "BadXgridNo");
  if (bad(values.m_bSecondAutoGrid, values.m_nSecondCount))
    return Msg(polar() ? "BadAgridNo" : "BadYgridNo");
  return {};
}

bool AxesPageModel::store(std::string* message) const {
  if (!page_check_passes(validate(), message)) return false;
  values.write_axis_settings();
  return true;
}

void AxesPageModel::set_x_auto_grid(bool on) {
  values.m_bFirstAutoGrid = on ? 1 : 0;
  if (on) values.m_nFirstCount = x_default_count();
}

void AxesPageModel::set_y_auto_grid(bool on) {
  values.m_bSecondAutoGrid = on ? 1 : 0;
  if (on) values.m_nSecondCount = y_default_count();
}

void AxesPageModel::set_x_log(bool on) {
  values.m_bFirstLog = on ? 1 : 0;
  if (!on) return;
  set_x_auto_grid(true);
  if (!polar()) values.m_bEqualScales = 0;
}

void AxesPageModel::set_y_log(bool on) {
  if (polar()) return;
  values.m_bSecondLog = on ? 1 : 0;
  if (!on) return;
  set_y_auto_grid(true);
  values.m_bEqualScales = 0;
}

AxesPageEnabled AxesPageModel::enabled() const {
  AxesPageEnabled e;
  const bool x_log = values.m_bFirstLog != 0;
  const bool y_log = !polar() && values.m_bSecondLog != 0;
  e.x_auto_grid = !x_log;
  e.x_count = !x_log && values.m_bFirstAutoGrid == 0;
  e.y_auto_grid = !y_log;
  e.y_count = !y_log && values.m_bSecondAutoGrid == 0;
  e.equal_scales = !polar() && !x_log && !y_log;
  e.grid_colour = values.m_bFirstGrid != 0 || values.m_bSecondGrid != 0;
  return e;
}
