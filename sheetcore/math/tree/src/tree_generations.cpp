#include <cctype>
#include <cstring>

#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "tree_walk.h"

namespace {

constexpr const char* PLOT3D = "Orvantis.Plot3D.1";
constexpr const char* PICTURE_CONTROL = "Orvantis.PictureCtrl.1";

bool is_logic(int kind) { return kind >= nk::AND && kind <= nk::NOT; }

// A file name of letters and digits with at most one '.', read after the opening quote up to
// the closing quote, the end or 256 characters.
bool plain_file_name(const char* text) {
  if (!text) return true;
  const char* p = text;
  if (*p == '"') ++p;
  int dots = 0;
  for (int n = 0; *p && *p != '"' && n < 256; ++p, ++n) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '.') {
      if (++dots > 1) return false;
    } else if (!(c < 0x80 && std::isalnum(c))) {
      return false;
    }
  }
  return true;
}

bool file_function(const char* name) {
  if (!name) return false;
  for (const char* prefix : {"READ", "WRITE", "APPEND", "VIEW"})
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

// The function applied to a string argument: PAIR(name, string) or PAIR(name, SEQUENCE(...)).
const tree* applied_function(const tree* s) {
  const tree* p = s->parent;
  if (!p) return nullptr;
  const tree* above = p->parent;
  if (above && above->NTYPE() == nw::PAIR) return above;
  if (p->NTYPE() == nw::SEQUENCE && above && above->parent && above->parent->NTYPE() == nw::PAIR)
    return above->parent;
  return nullptr;
}

bool string_only_in_70(const tree* s) {
  const tree* pair = applied_function(s);
  if (pair && pair->left && pair->left->NTYPE() == nw::NAME && file_function(pair->left->text) &&
      plain_file_name(s->text))
    return false;
  return true;
}

bool hosts(const tree* component, const char* prog_id) {
  const tree* gui = component->right ? component->right->left : nullptr;
  return gui && gui->NTYPE() == nw::GUI && TreeHasComponent(gui, prog_id);
}

bool is_component(const tree* t) { return t->kind() == nk::LOOMWORK; }

int side_count(const tree* side, bool inputs) {
  if (!side) return 0;
  if (side->kind() == nk::PARENS && side->right && side->right->NTYPE() == nw::INARRAY) {
    const tree* first = side->right;
    return inputs ? matrix_columns(first) : first->count;
  }
  return 1;
}

}  // namespace

int component_outputs_count(const tree* c) {
  if (!c || (c->count & 0x2)) return 0;
  return side_count(c->left, false);
}

int component_inputs_count(const tree* c) {
  if (!c || (c->count & 0x1) || !c->right) return 0;
  return side_count(c->right->right, true);
}

bool component_has_many_ports(const tree* c) {
  return component_inputs_count(c) > 4 || component_outputs_count(c) > 4;
}

int TreeHas70OnlyNode(const tree* top) {
  return any_node(top, [](const tree* t) {
    const int k = t->kind();
    if (k == nk::LIST || k == nk::RETURN || k == nk::ONERROR || k == nk::CONTINUE ||
        k == nk::LOOMWORK || is_logic(k) || k == nk::MIXEDNUM)
      return true;
    if (k == nk::SOLVE && t->parent && t->parent->kind() == nk::LIST) return true;
    return k == nk::STRING && string_only_in_70(t);
  });
}

int TreeHas80OnlyNode(const tree* top) {
  return any_node(top, [](const tree* t) {
    if (is_logic(t->kind())) return true;
    return is_component(t) &&
           (component_has_many_ports(t) || hosts(t, PLOT3D) || hosts(t, PICTURE_CONTROL));
  });
}

int TreeHas90OnlyNode(const tree* top) {
  return any_node(top, [](const tree* t) {
    if (is_logic(t->kind())) return true;
    return is_component(t) && (component_has_many_ports(t) || hosts(t, PICTURE_CONTROL));
  });
}

int TreeHas10OnlyNode(const tree* top) {
  return any_node(top, [](const tree* t) {
    return t->kind() == nk::MIXEDNUM || (is_component(t) && hosts(t, PICTURE_CONTROL));
  });
}
