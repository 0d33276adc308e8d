#include <cstring>

#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

int can_insert_mul(const tree* t, int number_test) {
  if (!t || t->NTYPE() != nw::NAME) return 0;
  const char* s = t->text_or_empty();
  const int n = static_cast<int>(std::strlen(s));
  if (n > 2) {
    if (s[0] == '\\' && s[1] == 'p') return 2;
    if (s[n - 2] == '\\' && s[n - 1] == 'p') return n - 2;
  }
  int k = 0;
  while (k < n && ((s[k] >= '0' && s[k] <= '9') || s[k] == '.')) ++k;
  const bool plain_number = k == n;
  if (number_test) return plain_number || std::strcmp(s, "\\p") == 0 ? 1 : 0;
  if (plain_number) return 0;
  return std::strchr("bhijo", s[n - 1]) ? n : k;
}
