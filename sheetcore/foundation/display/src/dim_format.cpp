#include "display/dim_format.h"

#include <cstring>
#include <string>

#include "display/message_layout.h"
#include "names/local_names.h"
#include "platform/message_texts.h"

namespace {

constexpr const char* DEFAULT_KEYS[7] = {"MUNIT", "LUNIT", "TUNIT", "QUNIT",
                                         "XUNIT", "LMUNIT", "SUNIT"};
bool g_reading_configuration = false;

void copy_name(char* slot, const char* text) {
  const size_t n = strnlen(text, DIM_NAME_SIZE - 1);
  std::memcpy(slot, text, n);
  slot[n] = '\0';
}

}  // namespace

bool reading_configuration() { return g_reading_configuration; }
void set_reading_configuration(bool on) { g_reading_configuration = on; }

void dim_format::initialize_current_dimensions() {
  for (auto& n : names) n[0] = '\0';
  for (int i = 0; i < 7; ++i) copy_name(names[i], Msg(DEFAULT_KEYS[i]));
}

const char* dim_format::get_dimension_name(int index) const {
  return index >= 0 && index < DIM_SLOTS ? names[index] : "";
}

void dim_format::set_dimension_name(int index, const char* text) {
  if (index < 0 || index > 6 || !text || !*text) return;
  copy_name(names[index], text);
}

void dim_format::set_stored_dimension_name(int index, const char* text) {
  if (index < 0 || index > 7 || !text || !*text) return;
  copy_name(names[index], text);
}

void dim_format::set_names_cmd(const char* key, const char* text, int count) {
  // Names the text does not hold keep their current values.
  char parsed[7][DIM_NAME_SIZE] = {};
  for (int i = 0; i < count; ++i) copy_name(parsed[i], names[i]);
  const LayoutField f[] = {LayoutField::of(parsed[0]), LayoutField::of(parsed[1]),
                           LayoutField::of(parsed[2]), LayoutField::of(parsed[3]),
                           LayoutField::of(parsed[4]), LayoutField::of(parsed[5]),
                           LayoutField::of(parsed[6])};
  const int n = scan_message_layout(key, text, std::span(f, static_cast<size_t>(count)));
  if (g_reading_configuration) {
    for (int i = 0; i < n; ++i) {
      const std::string local = to_local_name(parsed[i], NAME_DIMENSION);
      copy_name(parsed[i], local.c_str());
    }
    // Files from before these dimensions had names give their defaults.
    if (n < 5) copy_name(parsed[4], Msg("XUNIT"));
    if (count == 7 && n < 6) copy_name(parsed[5], Msg("LMUNIT"));
    if (count == 7 && n < 7) copy_name(parsed[6], Msg("SUNIT"));
  }
  for (int i = 0; i < count; ++i) copy_name(names[i], parsed[i]);
}

void dim_format::set_dimension_names_cmd(const char* text) { set_names_cmd("dimenStrENG", text, 5); }
void dim_format::set_si_dimension_names_cmd(const char* text) {
  set_names_cmd("dimenSIStrENG", text, 7);
}

void dim_format::get_names(const char* key, int count, char* buffer, int size) const {
  if (!buffer || size <= 0) return;
  char copy[7][DIM_NAME_SIZE];
  for (int i = 0; i < 7; ++i) copy_name(copy[i], names[i]);
  const LayoutField f[] = {LayoutField::of(copy[0]), LayoutField::of(copy[1]),
                           LayoutField::of(copy[2]), LayoutField::of(copy[3]),
                           LayoutField::of(copy[4]), LayoutField::of(copy[5]),
                           LayoutField::of(copy[6])};
  const std::string text = format_message_layout(key, std::span(f, static_cast<size_t>(count)));
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void dim_format::get_current_dimension_names(char* buffer, int size) const {
  get_names("dimenStrENG", 5, buffer, size);
}
void dim_format::get_current_si_dimension_names(char* buffer, int size) const {
  get_names("dimenSIStrENG", 7, buffer, size);
}
