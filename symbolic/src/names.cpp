#include "symbridge/names.h"

#include <cstring>
#include <string_view>

#include "kernel_names.h"
#include "platform/com_server.h"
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

// The kernel reads a name ending in _d, _f, _i, _l or _s as a variable of a type (a real, an
// integer, a string ...), not as a plain unknown.
bool typed_by_suffix(const std::string& s) {
  return s.size() >= 2 && s[s.size() - 2] == '_' && std::string_view("dfils").find(s.back()) != std::string_view::npos;
}

// The name as the kernel must see it; `applied` names stand before arguments, where a name
// of a kernel command calls the command.
std::string kernel_text_of_name(const std::string& name, bool applied) {
  if (name.at(0) == '`' && is_one_quoted_name(name)) return name;
  std::string s = name;
  symbridge::replace_all(s, "\\", "-m%");
  symbridge::replace_all(s, "'", "-p%");
  symbridge::replace_all(s, "`", "-b%");
  // A typed name ends in a "%-" of the coding instead (dropped again on the way back).
  if (typed_by_suffix(s)) return "`%-" + s + "%-`";
  if (!is_plain(s) || symbridge::is_reserved_kernel_name(s) ||
      (!applied && symbridge::is_kernel_name(s) && !symbridge::is_library_procedure_name(s)))
    return "`%-" + s + "`";
  return s;
}

}  // namespace

std::string fix_name_for_maple(const std::string& name) { return kernel_text_of_name(name, false); }

// fix_name_for_maple for modules that load the bridge when they first need it: the text's
// length, written with its end into `out` when `capacity` exceeds it; 0 when there is none.
TS_COM_EXPORT size_t TsxKernelNameOf(const char* name, char* out, size_t capacity) {
  try {
    const std::string text = fix_name_for_maple(name != nullptr ? name : "");
    if (out != nullptr && capacity > text.size()) std::memcpy(out, text.c_str(), text.size() + 1);
    return text.size();
  } catch (...) {
    return 0;
  }
}

namespace symbridge {

std::string fix_applied_name_for_maple(const std::string& name) { return kernel_text_of_name(name, true); }

}  // namespace symbridge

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
