// Call signatures: which parts of its arguments a function receives (united values, value parts
// or unit parts) and what kind of result it gives. Nine static signature objects; the signature
// table names them by position 1 to 15.
#pragma once

#include <cstdint>

#include "closure/asn.h"

enum class signature_input : uint8_t { united, value, unit };

// Result kinds (the same bits are variable flags).
inline constexpr uint32_t RESULT_PLAIN_VALUE = 0x280;  // plain and dimensionless
inline constexpr uint32_t RESULT_UNIT = 0x400;
inline constexpr uint32_t RESULT_UNITED = 0x40000;

struct asn_signature {
  signature_input input;
  uint32_t result_kind;
  const char* text;  // "value to unit" ...

  // False for unit signatures: a unit computation is never applied element by element.
  bool vectorizable() const { return input != signature_input::unit; }
  // A fresh list of the arguments, their value parts or their unit parts (built as needed).
  asn_list* map_arguments(asn_list* args) const;
  bool produces_unit() const { return result_kind == RESULT_UNIT; }
};

// Positions with a fixed use.
inline constexpr int SIG_UV_TO_UV = 1;
inline constexpr int SIG_UV_TO_VALUE = 2;
inline constexpr int SIG_UV_TO_UNIT = 3;
inline constexpr int SIG_BUILTIN_DEFAULT = 4;  // value to value
inline constexpr int SIG_VALUE_TO_UNIT = 5;
inline constexpr int SIG_VALUE_TO_UV = 6;
inline constexpr int SIG_UNIT_RULE = 7;  // unit to unit
inline constexpr int SIG_UNIT_TO_VALUE = 8;
inline constexpr int SIG_UNIT_TO_UV = 9;
inline constexpr int SIG_NONE = 13;         // a function without a signature, at emission
inline constexpr int SIG_VALUE_SIDE = 14;   // default of a pair call's value side
inline constexpr int SIG_UNIT_SIDE = 15;    // default of a pair call's unit side

// The signature at a table position 1 to 15; null for any other position.
const asn_signature* signature_at(int position);

// The signature named at the start of the text (after a leading "typed_"), with the number of
// characters the name used; null and 0 for an unknown name or a null text.
const asn_signature* signature_by_name(const char* text, int* consumed);
