#include "closure/signatures.h"

#include <cstring>

#include "closure/nodes.h"

namespace {

constexpr asn_signature UV_TO_UV{signature_input::united, RESULT_UNITED, "united value to united value"};
constexpr asn_signature UV_TO_VALUE{signature_input::united, RESULT_PLAIN_VALUE, "united value to value"};
constexpr asn_signature UV_TO_UNIT{signature_input::united, RESULT_UNIT, "united value to unit"};
constexpr asn_signature VALUE_TO_VALUE{signature_input::value, RESULT_PLAIN_VALUE, "value to value"};
constexpr asn_signature VALUE_TO_UNIT{signature_input::value, RESULT_UNIT, "value to unit"};
constexpr asn_signature VALUE_TO_UV{signature_input::value, RESULT_UNITED, "value to united value"};
constexpr asn_signature UNIT_TO_UNIT{signature_input::unit, RESULT_UNIT, "unit to unit"};
constexpr asn_signature UNIT_TO_VALUE{signature_input::unit, RESULT_PLAIN_VALUE, "unit to value"};
constexpr asn_signature UNIT_TO_UV{signature_input::unit, RESULT_UNITED, "unit to united value"};

constexpr const asn_signature* TABLE[16] = {
    nullptr,         &UV_TO_UV,     &UV_TO_VALUE,   &UV_TO_UNIT,    &VALUE_TO_VALUE, &VALUE_TO_UNIT,
    &VALUE_TO_UV,    &UNIT_TO_UNIT, &UNIT_TO_VALUE, &UNIT_TO_UV,    &VALUE_TO_UV,    &UV_TO_UNIT,
    &UV_TO_UNIT,     &UV_TO_UV,     &VALUE_TO_VALUE, &UNIT_TO_UNIT,
};

struct Name {
  const char* text;
  int position;
};
constexpr Name NAMES[] = {
    {"uvcall", 1},      {"value_to_value", 4}, {"unit_to_unit", 7},  {"uv_to_uv", 1},
    {"uv_to_value", 2}, {"uv_to_unit", 3},     {"value_to_unit", 5},
};

}  // namespace

const asn_signature* signature_at(int position) {
  return position >= 1 && position <= 15 ? TABLE[position] : nullptr;
}

const asn_signature* signature_by_name(const char* text, int* consumed) {
  if (consumed != nullptr) *consumed = 0;
  if (text == nullptr) return nullptr;
  if (std::strncmp(text, "typed_", 6) == 0) text += 6;
  for (const Name& n : NAMES) {
    const size_t length = std::strlen(n.text);
    if (std::strncmp(text, n.text, length) == 0) {
      if (consumed != nullptr) *consumed = static_cast<int>(length);
      return TABLE[n.position];
    }
  }
  return nullptr;
}

asn_list* asn_signature::map_arguments(asn_list* args) const {
  if (args == nullptr) return nullptr;
  asn* head = args->head;
  if (input == signature_input::value) head = head->value_part(false);
  else if (input == signature_input::unit) head = head->unit_part(false);
  return make_list(head, map_arguments(args->tail));
}
