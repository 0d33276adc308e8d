// Trees written as text for the tests: (KEYWORD left right) with the kind keywords, leaves as
// names ("x", "12", "_abc"), strings in double quotes, _ an empty placeholder, - an absent
// child, (MATRIX rows cols e1 e2 ...) with the elements column by column. PARENS and EROOT
// are closed; OPEN_PARENS is an open one. A keyword may carry a font style: name@2.
#pragma once

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace tree_text {

inline uint32_t word_of_keyword(const std::string& k) {
  if (k == "PARENS") return CLOSED_PARENS;
  if (k == "OPEN_PARENS") return nw::PARENS;
  if (k == "EROOT") return CLOSED_EROOT;
  if (k == "SCLOSE") return nw::SCLOSE;
  for (int i = 0; i < NODE_KIND_COUNT; ++i)
    if (k == node_kind_keyword(i)) return node_word_of_kind(i);
  return 0xFFFFFFFF;
}

inline void skip(const char*& p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
}

inline std::string token(const char*& p) {
  skip(p);
  std::string t;
  if (*p == '"') {
    t += *p++;
    while (*p && *p != '"') t += *p++;
    if (*p) t += *p++;
    return t;
  }
  while (*p && !std::isspace(static_cast<unsigned char>(*p)) && *p != '(' && *p != ')') t += *p++;
  return t;
}

// Null on malformed text; `depth` bounds the nesting.
inline tree* parse(const char*& p, int depth = 0) {
  skip(p);
  if (!*p || *p == ')' || depth > 200) return nullptr;
  if (*p != '(') {
    std::string t = token(p);
    if (t.empty()) return nullptr;
    if (t == "_") return buynullo();
    if (t[0] == '"') return buytextnode(nw::STRING, t.c_str());
    int style = 0;
    const size_t at = t.find('@');
    if (at != std::string::npos && at > 0) {
      style = std::atoi(t.c_str() + at + 1);
      t.resize(at);
    }
    tree* n = buyname(t.c_str());
    if (n) n->font_style = style;
    return n;
  }
  ++p;
  const std::string k = token(p);
  if (k == "MATRIX") {
    const int rows = std::atoi(token(p).c_str());
    const int cols = std::atoi(token(p).c_str());
    tree* parens = buynode(CLOSED_PARENS);
    tree* prev = nullptr;
    skip(p);
    while (*p && *p != ')') {
      tree* cell = buynode(nw::INARRAY);
      cell->count = rows;
      set_matrix_columns(cell, cols);
      cell->hangRight(parse(p, depth + 1));
      if (prev) prev->hangLeft(cell);
      else parens->hangRight(cell);
      prev = cell;
      skip(p);
    }
    if (*p == ')') ++p;
    return parens;
  }
  const uint32_t w = word_of_keyword(k);
  if (w == 0xFFFFFFFF) return nullptr;
  tree* n = buynode(w);
  for (int side = 0; side < 2; ++side) {
    skip(p);
    if (*p == ')' || !*p) break;
    tree* child = nullptr;
    if (*p == '-' && (p[1] == ' ' || p[1] == ')')) {
      ++p;
    } else {
      child = parse(p, depth + 1);
    }
    if (side == 0) n->hangLeft(child);
    else n->hangRight(child);
  }
  skip(p);
  if (*p == ')') ++p;
  return n;
}

inline tree* parse_tree(const char* text) {
  const char* p = text;
  return parse(p);
}

// The first node (pre-order) whose text is `text`, or the first of a kind keyword.
inline tree* find_text(tree* t, const char* text) {
  if (!t) return nullptr;
  if (t->text && std::strcmp(t->text, text) == 0) return t;
  if (tree* l = find_text(t->left, text)) return l;
  return find_text(t->right, text);
}

}  // namespace tree_text
