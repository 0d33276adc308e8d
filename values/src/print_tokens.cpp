// Tokens, number tokens and the guard of the diagnostic printers.
#include <cinttypes>
#include <ostream>

#include "platform/crt_format.h"
#include "print_internal.h"

namespace values_print {

void separator(std::ostream& out, int k) {
  if (k > 0) {
    out << '\n';
    for (int i = 0; i < k; ++i) out << "  ";
  } else if (k == 0) {
    out << ' ';
  }
}

void token(std::ostream& out, std::string_view text, int k) {
  separator(out, k);
  out << text;
}

void number(std::ostream& out, double x, int k) { token(out, ts::crt_format("%lg", x), k); }

void number(std::ostream& out, int32_t n, int k) { token(out, ts::crt_format("%d", n), k); }

void address_number(std::ostream& out, const void* p, int k) {
  token(out, ts::crt_format("%" PRIuPTR, reinterpret_cast<uintptr_t>(p)), k);
}

const char* text_of(const sString* s) {
  const char* text = record<sString>(s).data.val;
  if (text == nullptr) throw print_fault("string without text");
  return text;
}

void write_internal_error(std::ostream& out) noexcept {
  try {
    out << " !!! internal error while printing Anyval !!!";
  } catch (...) {
    // The stream itself failed: nothing more can be written.
  }
}

}  // namespace values_print
