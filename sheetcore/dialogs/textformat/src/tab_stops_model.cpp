#include "sheetdialogs/tab_stops_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "sheettext/ruler_model.h"
#include "text_measure_texts.h"

namespace tab_stops_texts {

using namespace text_measure_texts;
constexpr unsigned kUnknownUnit = kUnreadable;
constexpr unsigned kTooMany = 61257;

}  // namespace tab_stops_texts

TabStopsModel::TabStopsModel(const TabsDialogModel& model)
    : unit_(model.ruler_units), kinds_offered_(model.document_default) {
  if ((model.format.mask & PFM_TABSTOPS) == 0) return;
  const int count = std::clamp<int>(model.format.tab_count, 0, ParaFormat::kMaxTabs);
  std::vector<std::pair<int32_t, char>> read;
  for (int i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i);
    read.emplace_back(model.format.tabs[i], kinds_offered_ && at < model.kinds.size() ? model.kinds[at] : char{0});
  }
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [position, kind] : read) {
    if (!stops_.empty() && stops_.back() == position) continue;
    stops_.push_back(position);
    kinds_.push_back(kind);
  }
  if (!kinds_offered_ || kinds_.empty()) return;
  kind_check = kinds_[0] != 0 ? guides_only : tabs_only;
  for (char kind : kinds_)
    if ((kind != 0) != (kinds_[0] != 0)) kind_check = mixed;
}

int32_t TabStopsModel::unit_twips() const {
  const int32_t twips = ruler_unit(unit_).twips_per_unit;
  return twips > 0 ? twips : 1440;
}

std::string TabStopsModel::unit_name(int unit) const {
  return tab_stops_texts::resource(static_cast<unsigned>(ruler_unit(unit).name_id));
}

std::string TabStopsModel::edit_label() const {
  if (unit_ < 0 || unit_ >= tab_stops_texts::kUnitCount) return {};
  return tab_stops_texts::resource(tab_stops_texts::kFirstLabel + static_cast<unsigned>(unit_));
}

std::string TabStopsModel::write_position(int32_t twips) const {
  return tab_stops_texts::hundredths_text(std::llround(static_cast<double>(twips) * 100.0 / unit_twips()));
}

TabStopsModel::Reading TabStopsModel::read_position(const std::string& text) const {
  using namespace tab_stops_texts;
  Reading reading;
  if (text.empty()) return reading;
  const TypedMeasure measure = read_typed_measure(text, false);
  int32_t twips = unit_twips();
  if (!measure.word.empty()) {
    const int unit = unit_named(measure.word);
    if (unit < 0) {
      reading.refusal = Refusal{resource(kUnknownUnit), Icon::information};
      return reading;
    }
    twips = ruler_unit(unit).twips_per_unit;
  }
  const double product = static_cast<double>(measure.number) * twips;
  if (!(product >= -0.5 && product < kMaxTwips + 0.5)) {
    std::string message = resource(kOutOfRange);
    for (const std::string& bound : {write_position(0), write_position(kMaxTwips)}) {
      const size_t place = message.find("%s");
      if (place != std::string::npos) message.replace(place, 2, bound);
    }
    reading.refusal = Refusal{message, Icon::warning};
    return reading;
  }
  // Stored where its text in the current unit says.
  const int32_t typed = static_cast<int32_t>(std::lround(product));
  const std::string written = write_position(typed);
  float shown = 0;
  std::from_chars(written.data(), written.data() + written.size(), shown);
  reading.twips = std::clamp<int32_t>(static_cast<int32_t>(std::lround(static_cast<double>(shown) * unit_twips())),
                                      0, kMaxTwips);
  return reading;
}

std::vector<std::string> TabStopsModel::stop_texts() const {
  std::vector<std::string> texts;
  for (int32_t stop : stops_) texts.push_back(write_position(stop));
  return texts;
}

void TabStopsModel::select(int index) {
  if (index < 0 || static_cast<size_t>(index) >= stops_.size()) {
    selected = -1;
    return;
  }
  selected = index;
  entry = write_position(stops_[static_cast<size_t>(index)]);
}

void TabStopsModel::insert(int32_t twips) {
  const auto at = std::lower_bound(stops_.begin(), stops_.end(), twips);
  if (at != stops_.end() && *at == twips) return;
  kinds_.insert(kinds_.begin() + (at - stops_.begin()), char{0});
  stops_.insert(at, twips);
}

std::optional<TabStopsModel::Refusal> TabStopsModel::set() {
  const Reading reading = read_position(entry);
  selected = -1;
  if (reading.refusal) return reading.refusal;
  if (!reading.twips) return std::nullopt;
  if (stops_.size() >= static_cast<size_t>(ParaFormat::kMaxTabs)) {
    entry.clear();
    return Refusal{tab_stops_texts::resource(tab_stops_texts::kTooMany), Icon::plain};
  }
  insert(*reading.twips);
  return std::nullopt;
}

std::optional<TabStopsModel::Refusal> TabStopsModel::clear() {
  if (selected >= 0 && static_cast<size_t>(selected) < stops_.size()) {
    stops_.erase(stops_.begin() + selected);
    kinds_.erase(kinds_.begin() + selected);
    selected = -1;
    return std::nullopt;
  }
  selected = -1;
  const Reading reading = read_position(entry);
  if (reading.refusal) return reading.refusal;
  if (!reading.twips) return std::nullopt;
  const auto at = std::find(stops_.begin(), stops_.end(), *reading.twips);
  if (at == stops_.end()) return std::nullopt;
  kinds_.erase(kinds_.begin() + (at - stops_.begin()));
  stops_.erase(at);
  return std::nullopt;
}

void TabStopsModel::clear_all() {
  stops_.clear();
  kinds_.clear();
  selected = -1;
}

std::optional<TabStopsModel::Refusal> TabStopsModel::ok(TabsDialogModel& model) {
  if (set_enabled())
    if (auto refused = set()) return refused;
  model.format.tab_count = static_cast<int16_t>(stops_.size());
  std::fill(std::begin(model.format.tabs), std::end(model.format.tabs), 0);
  std::copy(stops_.begin(), stops_.end(), model.format.tabs);
  if (kinds_offered_) {
    model.kinds = kinds_;
    if (kind_check != mixed) std::fill(model.kinds.begin(), model.kinds.end(), static_cast<char>(kind_check));
  }
  model.format.mask = PFM_TABSTOPS;
  return std::nullopt;
}
