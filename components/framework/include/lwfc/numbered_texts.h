// Texts by number: string resources, messages and the like kept as tables of rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct NumberedText {
  uint32_t id;
  const char* text;
};

// The text numbered `id` in `table` (the first row of that number); null when none has it.
const char* find_numbered_text(std::span<const NumberedText> table, uint32_t id);
// The same text; empty when none has it.
std::string numbered_text(std::span<const NumberedText> table, uint32_t id);
