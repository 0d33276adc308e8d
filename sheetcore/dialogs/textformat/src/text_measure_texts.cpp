#include "text_measure_texts.h"

#include <strings.h>

#include <charconv>
#include <cmath>

#include "resources/language_resources.h"
#include "sheettext/ruler_model.h"

namespace text_measure_texts {

std::string resource(unsigned id) {
  const char* text = load_string_resource(id);
  return text != nullptr ? text : "";
}

TypedMeasure read_typed_measure(const std::string& text, bool beyond_range_read) {
  size_t at = 0;
  while (at < text.size() && blank(text[at])) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  size_t rest = 0;
  if (error == std::errc() || (beyond_range_read && error == std::errc::result_out_of_range)) {
    rest = static_cast<size_t>(stop - text.data());
    if (error != std::errc()) value = value < 0 ? -HUGE_VAL : HUGE_VAL;
  } else {
    value = 0;
  }
  while (rest < text.size() && blank(text[rest])) ++rest;
  TypedMeasure typed{static_cast<float>(value), text.substr(rest)};
  while (!typed.word.empty() && blank(typed.word.back())) typed.word.pop_back();
  return typed;
}

int unit_named(const std::string& word) {
  for (int u = 0; u < kUnitCount; ++u) {
    const std::string name = resource(static_cast<unsigned>(ruler_unit(u).name_id));
    if (!name.empty() && strcasecmp(name.c_str(), word.c_str()) == 0) return u;
  }
  return -1;
}

std::string hundredths_text(long long hundredths) {
  const int decimals = hundredths % 100 == 0 ? 0 : hundredths % 10 == 0 ? 1 : 2;
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(hundredths) / 100.0,
                                     std::chars_format::fixed, decimals);
  return std::string(text, written.ptr);
}

}  // namespace text_measure_texts
