#include "sheetdialogs/paragraph_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "sheetdialogs/tab_stops_model.h"
#include "sheettext/ruler_model.h"
#include "text_measure_texts.h"

namespace paragraph_texts {

using namespace text_measure_texts;

// a * b / c rounded half away from zero.
int32_t scaled(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  return static_cast<int32_t>(std::llround(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c)));
}

}  // namespace paragraph_texts

ParagraphModel::ParagraphModel(const ParPropDefault& props, int unit, int32_t max_twips, int pixels_per_inch)
    : unit_(unit >= 0 && unit < paragraph_texts::kUnitCount ? unit : 0),
      max_twips_(max_twips),
      ppi_(pixels_per_inch > 0 ? pixels_per_inch : 96) {
  const auto value = [](int v) { return v == -1 ? 0 : v; };
  twips_[left_field] = to_twips(value(props.get_left()));
  twips_[right_field] = to_twips(value(props.get_right()));
  kind_ = std::clamp(value(props.get_spec()), 0, 2);
  twips_[first_line_field] = to_twips(value(props.get_specBy()));
  alignment = std::clamp(value(props.get_just()), 0, 2);
  bullets = std::clamp(value(props.get_bullet()), 0, 2);
  tabs_.mask = PFM_TABSTOPS;
  const tArray<int>& stops = props.get_tabs();
  const int32_t count = std::min<int32_t>(stops.count(), ParaFormat::kMaxTabs);
  for (int32_t i = 0; i < count; ++i) tabs_.tabs[i] = to_twips(stops.at(i));
  tabs_.tab_count = static_cast<int16_t>(count);
  show();
}

int32_t ParagraphModel::region_limit(int width, int pixels_per_inch) {
  return paragraph_texts::scaled(width, 1440, pixels_per_inch > 0 ? pixels_per_inch : 96);
}

int32_t ParagraphModel::to_twips(int pixels) const { return paragraph_texts::scaled(pixels, 1440, ppi_); }
int ParagraphModel::to_pixels(int32_t twips) const { return paragraph_texts::scaled(twips, ppi_, 1440); }
int32_t ParagraphModel::unit_twips() const { return ruler_unit(unit_).twips_per_unit; }

std::string ParagraphModel::unit_label() const {
  const std::string label = paragraph_texts::resource(paragraph_texts::kFirstLabel + static_cast<unsigned>(unit_));
  return label.empty() ? std::string() : " (" + label + ")";
}

std::optional<int32_t> ParagraphModel::parse_measure(const std::string& text) const {
  if (text.empty()) return std::nullopt;
  const paragraph_texts::TypedMeasure measure = paragraph_texts::read_typed_measure(text, true);
  int32_t per_unit = unit_twips();
  if (!measure.word.empty()) {
    const int unit = paragraph_texts::unit_named(measure.word);
    if (unit < 0) return std::nullopt;
    per_unit = ruler_unit(unit).twips_per_unit;
  }
  const double product = std::round(static_cast<double>(measure.number) * per_unit);
  // Far outside any field's range: kept at the ends of the integers, still refused.
  return static_cast<int32_t>(std::clamp(product, static_cast<double>(INT_MIN) + 1, static_cast<double>(INT_MAX) - 1));
}

std::string ParagraphModel::format_measure(int32_t twips) const {
  const double units = static_cast<double>(twips) / unit_twips();
  return paragraph_texts::hundredths_text(static_cast<long long>(std::floor(units * 100.0 + 0.5)));
}

void ParagraphModel::show() {
  for (int f = 0; f < field_count; ++f) {
    if (twips_[f] == INT32_MAX) continue;
    text[f] = f == first_line_field && kind_ == no_first_line ? std::string() : format_measure(twips_[f]);
  }
}

std::optional<ParagraphModel::Refusal> ParagraphModel::read(bool quiet) {
  for (int f = 0; f < field_count; ++f) {
    const Field field = static_cast<Field>(f);
    std::optional<int32_t> value = text[f].empty() ? std::optional<int32_t>(0) : parse_measure(text[f]);
    if (!value) {
      if (quiet) continue;
      return Refusal{paragraph_texts::resource(paragraph_texts::kUnreadable), Icon::information, field};
    }
    // What the field shows is what is kept.
    const std::string shown = format_measure(*value);
    value = parse_measure(shown).value_or(*value);
    if (!quiet && (*value < 0 || *value > max_twips_)) {
      std::string message = paragraph_texts::resource(paragraph_texts::kOutOfRange);
      for (const std::string& bound : {format_measure(0), format_measure(max_twips_)}) {
        const size_t place = message.find("%s");
        if (place != std::string::npos) message.replace(place, 2, bound);
      }
      return Refusal{message, Icon::warning, field};
    }
    twips_[f] = *value;
  }
  return std::nullopt;
}

void ParagraphModel::choose_kind(int kind) {
  read(true);
  kind = std::clamp(kind, 0, 2);
  if (kind != no_first_line) {
    if (kind_ == no_first_line) twips_[first_line_field] = saved_first_line_.value_or(kDefaultFirstLine);
  } else if (kind_ != no_first_line) {
    saved_first_line_ = twips_[first_line_field];
    twips_[first_line_field] = 0;
  }
  kind_ = kind;
  show();
}

void ParagraphModel::first_line_typed(const std::string& typed) {
  text[first_line_field] = typed;
  read(true);
  if (twips_[first_line_field] != 0 && kind_ == no_first_line) {
    kind_ = first_line;
    show();
  }
}

TabsDialogModel ParagraphModel::tabs() const {
  TabsDialogModel model;
  model.format = tabs_;
  model.ruler_units = unit_;
  model.document_default = false;
  return model;
}

void ParagraphModel::take_tabs(const TabsDialogModel& model) {
  tabs_ = model.format;
  tabs_.tab_count = std::clamp<int16_t>(tabs_.tab_count, 0, ParaFormat::kMaxTabs);
}

std::optional<ParagraphModel::Refusal> ParagraphModel::ok(ParPropDefault& out) {
  if (auto refused = read(false)) return refused;
  out.set_left(to_pixels(twips_[left_field]));
  out.set_right(to_pixels(twips_[right_field]));
  out.set_spec(kind_);
  out.set_specBy(kind_ != no_first_line ? to_pixels(twips_[first_line_field]) : 0);
  out.set_just(alignment);
  out.set_bullet(bullets);
  tArray<int> stops;
  for (int i = 0; i < tabs_.tab_count; ++i) stops.insert_sorted(to_pixels(tabs_.tabs[i]));
  // Even an empty list overrides the stops of a based-on style.
  stops.set_modified(true);
  out.set_tabs(&stops);
  return std::nullopt;
}

int profile_format_int(std::string& out, int value) {
  out = std::to_string(value);
  return 1;
}

int profile_parse_int(int& out, const std::string& text) {
  out = std::atoi(text.c_str());
  return 1;
}

int profile_copy_string(std::string& out, const std::string& text) {
  out = text;
  return 1;
}
