#include "sheetcore/damage_record.h"

#include <utility>

void DamageRecord::Damage::merge(const Damage& other) {
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
  answers.insert(answers.end(), other.answers.begin(), other.answers.end());
  whole = whole || other.whole;
  page_changed = page_changed || other.page_changed;
  interrupted = interrupted || other.interrupted;
  redraw = redraw || other.redraw;
}

bool DamageRecord::add(const std::function<void(Damage&)>& change) {
  change(damage_);
  return ask_frame();
}

bool DamageRecord::ask_frame() {
  if (frame_asked_) return false;
  frame_asked_ = true;
  ++frames_asked_;
  return true;
}

bool DamageRecord::add_area(const shpRect& r, int erase) {
  return add([&](Damage& d) { d.areas.push_back({r, erase}); });
}

bool DamageRecord::add_answers(const std::vector<shpRect>& rects) {
  if (rects.empty()) return false;
  return add([&](Damage& d) { d.answers.insert(d.answers.end(), rects.begin(), rects.end()); });
}

bool DamageRecord::add_whole() {
  return add([](Damage& d) { d.whole = true; });
}

bool DamageRecord::add_page_change() {
  return add([](Damage& d) { d.page_changed = d.whole = true; });
}

bool DamageRecord::add_interruption() {
  return add([](Damage& d) { d.interrupted = true; });
}

bool DamageRecord::add_redraw() {
  return add([](Damage& d) { d.redraw = true; });
}

DamageRecord::Damage DamageRecord::take() {
  frame_asked_ = false;
  return std::exchange(damage_, Damage{});
}
