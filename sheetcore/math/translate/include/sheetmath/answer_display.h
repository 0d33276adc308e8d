// The display value of an engine answer: a display tree, or an empty placeholder with a text
// saying why the answer cannot be shown.
#pragma once

#include <cstdint>

#include "values/views.h"

class tree;
class NumericalFormat;
class dim_format;
class ChemVarTable;
struct ICEngServer2;
struct ItsAllocator;

// The matrix flag by which an answer asks to be shown as a table.
inline constexpr int32_t kAnswerTableFlag = 0x100;

struct bovStruct {
  tree* node = nullptr;        // owned by the caller; never null
  const char* text = nullptr;  // null, or a constant text (an error key or "too large to display")
};

// What the answer's document contributes.
struct AnswerDocument {
  ICEngServer2* engine = nullptr;  // asked for the unit system (4 without it)
  ItsAllocator* allocator = nullptr;
  const dim_format* dims = nullptr;
  const ChemVarTable* chemistry = nullptr;
};

bovStruct build_ovalue_answer(const Anyval* value, const AnswerDocument& document,
                              NumericalFormat* format);

// Answers with more leaves than this show as too large: "Preferences" / "NODE_DISPLAY_LIMIT",
// 600 unless set, read once per process.
int node_display_limit();
void reset_node_display_limit();
