// The editor's process-wide state and the interpreter's shared helpers.
#include "interp_shared.h"

#include "app/busy_section.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/runtime_class.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

int g_legacy_depth = 0;
EqBeepHook g_beep = nullptr;

}  // namespace

int legacy_read_depth() { return g_legacy_depth; }
void enter_legacy_read() { ++g_legacy_depth; }
void leave_legacy_read() {
  if (g_legacy_depth > 0) --g_legacy_depth;
}

EqBeepHook set_eq_beep_hook(EqBeepHook hook) {
  const EqBeepHook old = g_beep;
  g_beep = hook;
  return old;
}

void eq_beep() {
  if (g_beep != nullptr) g_beep();
}

void reset_editor_services() {
  g_legacy_depth = 0;
  g_beep = nullptr;
}

void eq_assert(const char* condition) { ts_assert_failed(condition, __FILE__, __LINE__); }

bool is_name_char(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         (code >= 161 && code <= 255) || code == '%' || code == '\'' || code == '.' || code == '_' || code == 145 ||
         code == 146 || code == CMD_DELETE;
}

uint32_t code_node_type(int code) {
  const uint32_t type = keycode_to_node_type(code);
  return (type & NTYPE_MASK) == nw::NULLO ? 0 : type;
}

bool is_whole_equation_form(const tree* t, bool with_definitions) {
  if (t == nullptr) return false;
  const uint32_t w = t->NTYPE();
  if (w == nw::GUI || w == nw::SURFACE || w == nw::SKETCH || w == nw::PLOT || t->kind() == nk::LOOMWORK) return true;
  return with_definitions && (w == nw::DEFINE || w == nw::GLOBEQ);
}

bool lies_in(const tree* n, const tree* below) {
  for (; n != nullptr; n = n->parent)
    if (n == below) return true;
  return false;
}

bool compile_flag(const tree* root) { return root != nullptr && root->option_value != 0; }

void eq_error_box(const char* key) {
  if (legacy_read_depth() == 0) show_error_message_fmt(nullptr, key);
}

void eq_status_line(const char* key) {
  if (legacy_read_depth() == 0) set_busy_status_message(key);
}
