#include <cstdio>
#include <string>

#include "serial_fixture.h"

std::string printed(const tree* t) {
  if (t == nullptr) return "-";
  char head[256];
  std::snprintf(head, sizeof head, "%04X[a%X o%lX v%d c%d k%d f%d e%d b%d]", t->type & 0xFFFFu,
                t->attributes & 0x38400Cu, static_cast<unsigned long>(t->options), t->option_value, t->count,
                t->columns, t->font_style, t->spare, t->breakpoint);
  std::string s = head;
  if (t->text != nullptr) s += "'" + std::string(t->text) + "'";
  if (t->left != nullptr && t->left->parent != t) s += "!parent";
  if (t->right != nullptr && t->right->parent != t) s += "!parent";
  return s + "(" + printed(t->left) + "," + printed(t->right) + ")";
}
