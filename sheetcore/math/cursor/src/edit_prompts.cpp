#include "sheetmath/edit_prompts.h"

#include <array>
#include <cstring>

#include "app/busy_section.h"
#include "platform/message_texts.h"
#include "sheetcore/document_setup.h"

namespace {

constexpr std::array<const char*, PROMPT_COUNT> kKeys = {
    nullptr,           "EditDenom",          "EditNumer",          "EditExpon",
    "EditSubsc",       "EditRad",            "EditAbs",            "EditUnit",
    "EditXYExpr",      "EditXYNextExpr",     "EditXYUBData",       "EditXYUBLimit",
    "EditXYLBData",    "EditXYLBLimit",      "EditPolarRadExpr",   "EditPolarAngExpr",
    "EditPolarNextRadExpr", "EditPolarNextAngExpr", "EditPolarUBData", "EditPolarUBLimit",
    "EditPolarLBData", "EditPolarLBLimit",   "EditPlotMarker",     "EditSurfaceExpr",
    "EditContourExpr", "Edit3DScatterExpr",  "EditVectorExpr",     "Edit3DBarExpr",
    "Edit3DExpr",      "EditString"};

struct PromptState {
  std::array<const char*, PROMPT_COUNT> texts{};
  bool loaded = false;
  tree* last_node = nullptr;
  int last_index = -1;
};

PromptState& state() {
  static PromptState s;
  return s;
}

// Every document made ready for new content loads the texts.
struct PromptTextsSetup {
  PromptTextsSetup() { register_document_setup(&load_edit_prompt_texts); }
};
const PromptTextsSetup prompt_texts_setup;

}  // namespace

void load_edit_prompt_texts() {
  PromptState& s = state();
  if (s.loaded) return;
  s.texts[0] = "";
  for (int i = 1; i < PROMPT_COUNT; ++i) s.texts[i] = Msg(kKeys[i]);
  s.loaded = true;
}

const char* edit_prompt_text(int index) {
  return index >= 0 && index < PROMPT_COUNT ? state().texts[index] : nullptr;
}

const char* edit_prompt_key(int index) { return index > 0 && index < PROMPT_COUNT ? kKeys[index] : nullptr; }

void node_notify(tree* node, int index) {
  PromptState& s = state();
  if (node == s.last_node && index == s.last_index) return;
  if (const char* text = edit_prompt_text(index); text != nullptr) set_busy_status_text(text);
  s.last_node = node;
  s.last_index = index;
}

void clear_edit_prompt() {
  PromptState& s = state();
  const char* shown = s.last_index > 0 ? edit_prompt_text(s.last_index) : nullptr;
  const char* status = busy_status_text();
  if (shown != nullptr && *shown != '\0' && status != nullptr && std::strcmp(status, shown) == 0)
    set_busy_status_message("PressF1ForHelp");
  s.last_node = nullptr;
  s.last_index = -1;
}

tree* last_notified_node() { return state().last_node; }
int last_notified_index() { return state().last_index; }

void reset_edit_prompts() { state() = PromptState{}; }
