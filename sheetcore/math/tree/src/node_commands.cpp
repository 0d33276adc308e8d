#include <cstring>
#include <vector>

#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

struct CodeCommand {
  uint32_t id;
  int code;
};
// Context-menu commands that set an alternative display code.
constexpr CodeCommand kDisplayCodes[] = {
    {137, 1},   {32948, 1}, {32967, 1}, {32996, 1}, {32944, 2}, {32965, 2}, {32968, 2},
    {32974, 2}, {32975, 2}, {32977, 2}, {32993, 2}, {32949, 3}, {32945, 4}, {32947, 5},
    {32946, 6}, {32997, 7},
};

struct MethodCommand {
  uint32_t id;
  int32_t value;
};
// Integration methods: `options` 0 (automatic off) and the method in `option_value`.
constexpr MethodCommand kIntegrationMethods[] = {
    {32917, 6}, {32918, 2}, {32919, 3}, {32920, 4}, {32921, 5},
};

constexpr uint32_t CMD_CLEAR_DISPLAY_CODE = 32966;
constexpr uint32_t CMD_AUTOMATIC_METHOD = 32923;
constexpr uint32_t CMD_LAGUERRE = 32942;
constexpr uint32_t CMD_COMPANION_MATRIX = 32943;

bool shows_literal_subscript_part(const tree* t) {
  return t->sym() && t->text && std::strchr(t->text, '.') != nullptr;
}

int command(tree* t, uint32_t id, void* extra) {
  for (const CodeCommand& c : kDisplayCodes)
    if (c.id == id) {
      SetAltAttributes(t, c.code);
      return 1;
    }
  for (const MethodCommand& m : kIntegrationMethods)
    if (m.id == id) {
      t->options = 0;
      t->option_value = m.value;
      return 1;
    }
  switch (id) {
    case CMD_CLEAR_DISPLAY_CODE:
      if (t->NTYPE() == nw::NAME && (extra || !shows_literal_subscript_part(t))) return 0;
      SetAltAttributes(t, 0);
      return 1;
    case CMD_AUTOMATIC_METHOD:
      t->options = t->options == 0 ? 1 : 0;
      return 1;
    case CMD_LAGUERRE:
      t->options = 1;
      return 1;
    case CMD_COMPANION_MATRIX:
      t->options = 2;
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void SetAltAttributes(tree* t, int code) {
  if (!t) return;
  t->clrAttr(nattr::ALT_DISPLAY);
  if (code >= 1 && code <= 7) t->setAttr(static_cast<uint32_t>(code) << 19);
}

void ClearCustomOperatorBits(tree* top) {
  std::vector<tree*> stack;
  if (top) stack.push_back(top);
  while (!stack.empty()) {
    tree* t = stack.back();
    stack.pop_back();
    SetAltAttributes(t, 0);
    if ((t->type & HAS_LEFT_OPERAND) && t->left) stack.push_back(t->left);
    if ((t->type & HAS_RIGHT_OPERAND) && t->right) stack.push_back(t->right);
  }
}

int tree_command(tree* t, uint32_t id, int code, void* extra) {
  if (!t) return 0;
  if (code == 0) return command(t, id, extra);
  if (code == -1) {
    if (id < 132 || id > 136) return 0;
    if (extra) static_cast<CmdUI*>(extra)->Enable(1);
    return 1;
  }
  return 1;
}

int tree::OnCmdMsg(uint32_t id, int code, void* extra) { return tree_command(this, id, code, extra); }
