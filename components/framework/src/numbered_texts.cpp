#include "lwfc/numbered_texts.h"

const char* find_numbered_text(std::span<const NumberedText> table, uint32_t id) {
  for (const NumberedText& row : table)
    if (row.id == id) return row.text;
  return nullptr;
}

std::string numbered_text(std::span<const NumberedText> table, uint32_t id) {
  const char* text = find_numbered_text(table, id);
  return text != nullptr ? text : "";
}
