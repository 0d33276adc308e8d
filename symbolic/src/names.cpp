#include "symbridge/names.h"

#include <string_view>

#include "name_pairs.h"
#include "text_replace.h"

namespace {

bool is_plain(const std::string& s) {
  for (unsigned char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// One back-quoted name as this coding makes it: quotes at both ends, none inside, beginning
// with "%-". (Any other back-quoted name could name a procedure library's name.)
bool is_one_quoted_name(const std::string& s) {
  return s.size() >= 5 && s.front() == '`' && s.back() == '`' && s.compare(1, 2, "%-") == 0 &&
         s.find('`', 1) == s.size() - 1;
}

}  // namespace

std::string fix_name_for_maple(const std::string& name) {
  if (name.at(0) == '`' && is_one_quoted_name(name)) return name;
  std::string s = name;
  symbridge::replace_all(s, "\\", "-m%");
  symbridge::replace_all(s, "'", "-p%");
  symbridge::replace_all(s, "`", "-b%");
  if (!is_plain(s) || symbridge::is_reserved_kernel_name(s)) return "`%-" + s + "`";
  return s;
}

std::string unfix_name_from_maple(const std::string& name) {
  // A coded back quote is held as a byte no name holds while the quotes and the "%-" marks
  // go, so that its code cannot take part in a "%-".
  constexpr std::string_view kHeldQuote = "\x01";
  std::string s = name;
  symbridge::replace_all(s, "-m%", "\\");
  symbridge::replace_all(s, "-p%", "'");
  symbridge::replace_all(s, "-b%", kHeldQuote);
  symbridge::replace_all(s, "`", "");
  symbridge::replace_all(s, "%-", "");
  symbridge::replace_all(s, kHeldQuote, "`");
  return s;
}
