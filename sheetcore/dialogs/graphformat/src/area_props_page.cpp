#include "graphformat/area_props_page.h"

#include "sheetcore/region.h"
#include "sheetcore/region_kinds.h"

namespace area_props_page {

Lock* start_marker(docRegion* region) {
  Lock* lock = region != nullptr ? region->castToLock() : nullptr;
  if (lock == nullptr) return nullptr;
  if (!lock->is_start()) lock = lock->partner();
  return lock != nullptr && lock->is_start() ? lock : nullptr;
}

template <typename Area>
AreaProps props_of(const Area& area) {
  return {area.name(), static_cast<uint8_t>(area.getShowName()), static_cast<uint8_t>(area.getShowIcon()),
          static_cast<uint8_t>(area.getShowBorder()), static_cast<uint8_t>(area.getShowTimeStamp())};
}

template <typename Area>
void put_props(Area& area, const AreaProps& props) {
  area.set_name(props.name);
  area.setShowName(props.flag1 != 0);
  area.setShowIcon(props.flag2 != 0);
  area.setShowBorder(props.flag3 != 0);
  area.setShowTimeStamp(props.flag4 != 0);
  area.redraw_self();
}

uint8_t flag_of(int check, uint8_t own) {
  return check == kIndeterminate ? own : static_cast<uint8_t>(check != 0 ? 1 : 0);
}

}  // namespace area_props_page

bool is_area_region(docRegion* region) {
  return region != nullptr &&
         (region->castToCollapseBar() != nullptr || area_props_page::start_marker(region) != nullptr);
}

AreaProps read_area_props(docRegion* area) {
  if (area == nullptr) return {};
  if (CollapseBar* bar = area->castToCollapseBar()) return area_props_page::props_of(*bar);
  if (Lock* start = area_props_page::start_marker(area)) return area_props_page::props_of(*start);
  return {};
}

void write_area_props(docRegion* area, const AreaProps& props) {
  if (area == nullptr) return;
  if (CollapseBar* bar = area->castToCollapseBar()) {
    area_props_page::put_props(*bar, props);
    return;
  }
  Lock* start = area_props_page::start_marker(area);
  if (start == nullptr) return;
  area_props_page::put_props(*start, props);
  if (Lock* end = start->partner()) area_props_page::put_props(*end, props);
}

void CheckStateEvaluator::evaluate(const AreaProps& props) {
  if (done()) return;
  const int value = props.*flag_ != 0 ? 1 : 0;
  state_ = state_ < 0 ? value : state_ == value ? state_ : kIndeterminate;
}

AreaPropsPage::AreaPropsPage(const std::vector<docRegion*>& selection, docRegion* current) {
  for (docRegion* region : selection)
    if (is_area_region(region)) areas_.push_back(region);
  if (areas_.empty() && is_area_region(current)) areas_.push_back(current);
  if (areas_.empty()) return;
  CheckStateEvaluator evaluators[] = {CheckStateEvaluator(&AreaProps::flag1), CheckStateEvaluator(&AreaProps::flag2),
                                      CheckStateEvaluator(&AreaProps::flag3), CheckStateEvaluator(&AreaProps::flag4)};
  for (docRegion* area : areas_) {
    const AreaProps props = read_area_props(area);
    for (CheckStateEvaluator& e : evaluators) e.evaluate(props);
  }
  if (areas_.size() < 2) name = read_area_props(areas_.front()).name;
  check_1049 = evaluators[0].state();
  check_1050 = evaluators[1].state();
  check_1051 = evaluators[2].state();
  check_1053 = evaluators[3].state();
}

void AreaPropsPage::set_name(const std::string& text) {
  name = text.substr(0, kAreaNameLimit);
  check_1049 = name.empty() ? 0 : 1;
}

void AreaPropsPage::ok(const UndoSink& undo) {
  using area_props_page::flag_of;
  for (docRegion* area : areas_) {
    const AreaProps before = read_area_props(area);
    if (undo) undo({area, before});
    AreaProps after;
    after.name = name;
    after.flag1 = flag_of(check_1049, before.flag1);
    after.flag2 = flag_of(check_1050, before.flag2);
    after.flag3 = flag_of(check_1051, before.flag3);
    after.flag4 = flag_of(check_1053, before.flag4);
    write_area_props(area, after);
  }
}

void undo_area_props(const AreaPropsPage::UndoUnit& unit) { write_area_props(unit.area, unit.before); }
