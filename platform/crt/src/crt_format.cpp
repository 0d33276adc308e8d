#include "platform/crt_format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <wchar.h>

#include "msvc_float_text.h"
#include "platform/c_locale.h"

// Conversions are rebuilt from parsed parts and handed to snprintf one at a time.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace ts {
namespace {

// One parsed conversion: %[flags][width][.precision][length]conversion.
struct Spec {
  std::string flags;
  int width = -1;      // none when negative
  int precision = -1;  // none when negative
  std::string length;
  char conversion = 0;

  bool has_flag(char f) const { return flags.find(f) != std::string::npos; }
  std::string text(bool with_width) const {
    std::string s = "%" + flags;
    if (with_width && width >= 0) s += std::to_string(width);
    if (precision >= 0) s += "." + std::to_string(precision);
    return s + length + conversion;
  }
};

template <class T>
void append_printf(std::string& out, const std::string& spec, T arg) {
  char buf[256];
  const int n = std::snprintf(buf, sizeof buf, spec.c_str(), arg);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<std::size_t>(n));
    return;
  }
  const std::size_t old = out.size();
  out.resize(old + static_cast<std::size_t>(n) + 1);
  std::snprintf(out.data() + old, static_cast<std::size_t>(n) + 1, spec.c_str(), arg);
  out.resize(old + static_cast<std::size_t>(n));
}

// e, f and g conversions: finite values get the Windows runtime's digits; infinities and
// NaNs keep the C library's text. Then sign and padding.
void append_floating(std::string& out, Spec spec, double value) {
  const bool left = spec.has_flag('-');
  const bool finite = std::isfinite(value);
  const bool zeros = spec.has_flag('0') && finite;
  std::string text;
  if (finite) {
    if (std::signbit(value))
      text = "-";
    else if (spec.has_flag('+'))
      text = "+";
    else if (spec.has_flag(' '))
      text = " ";
    text += detail::msvc_float_text(value, spec.conversion, spec.precision, spec.has_flag('#'));
  } else {
    std::erase(spec.flags, '-');
    std::erase(spec.flags, '0');
    spec.length.clear();
    append_printf(text, spec.text(false), value);
  }
  const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
  if (text.size() >= width) {
    out += text;
  } else if (left) {
    out += text;
    out.append(width - text.size(), ' ');
  } else if (zeros) {
    const std::size_t sign = std::strchr("+- ", text[0]) ? 1 : 0;
    text.insert(sign, width - text.size(), '0');
    out += text;
  } else {
    out.append(width - text.size(), ' ');
    out += text;
  }
}

// Reads a decimal number at p (no sign); -1 when there are no digits.
int read_number(const char*& p) {
  if (*p < '0' || *p > '9') return -1;
  int n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) n = n < 100000000 ? n * 10 + (*p - '0') : n;
  return n;
}

// Parses the conversion after '%' at p; on success p points past it. Widths and
// precisions given as '*' are taken from the arguments.
bool parse_spec(const char*& p, va_list& args, Spec& spec) {
  while (*p && std::strchr("-+ #0'", *p)) spec.flags += *p++;
  if (*p == '*') {
    ++p;
    const int w = va_arg(args, int);
    if (w < 0) spec.flags += '-';
    spec.width = w < 0 ? (w == INT32_MIN ? INT32_MAX : -w) : w;
  } else {
    spec.width = read_number(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      ++p;
      const int prec = va_arg(args, int);
      spec.precision = prec < 0 ? -1 : prec;
    } else {
      spec.precision = read_number(p);
      if (spec.precision < 0) spec.precision = 0;
    }
  }
  static const char* const lengths[] = {"hh", "ll", "h", "l", "L", "j", "z", "t", "q"};
  for (const char* len : lengths) {
    const std::size_t n = std::strlen(len);
    if (std::strncmp(p, len, n) == 0) {
      spec.length = len;
      p += n;
      break;
    }
  }
  if (*p == '\0' || !std::strchr("diouxXcspneEfFgGaA%", *p)) return false;
  spec.conversion = *p++;
  return true;
}

template <class Signed>
void append_signed(std::string& out, const Spec& spec, va_list& args) {
  using Arg = std::conditional_t<(sizeof(Signed) < sizeof(int)), int, Signed>;
  append_printf(out, spec.text(true), static_cast<Arg>(va_arg(args, Arg)));
}

template <class Unsigned>
void append_unsigned(std::string& out, const Spec& spec, va_list& args) {
  using Arg = std::conditional_t<(sizeof(Unsigned) < sizeof(int)), unsigned, Unsigned>;
  append_printf(out, spec.text(true), static_cast<Arg>(va_arg(args, Arg)));
}

void append_integer(std::string& out, const Spec& spec, va_list& args) {
  const std::string& l = spec.length;
  const bool is_signed = spec.conversion == 'd' || spec.conversion == 'i';
  if (l == "l") {
    is_signed ? append_signed<long>(out, spec, args) : append_unsigned<unsigned long>(out, spec, args);
  } else if (l == "ll" || l == "q" || l == "L") {
    Spec s = spec;
    s.length = "ll";
    is_signed ? append_signed<long long>(out, s, args)
              : append_unsigned<unsigned long long>(out, s, args);
  } else if (l == "j") {
    is_signed ? append_signed<intmax_t>(out, spec, args) : append_unsigned<uintmax_t>(out, spec, args);
  } else if (l == "z") {
    is_signed ? append_signed<std::make_signed_t<std::size_t>>(out, spec, args)
              : append_unsigned<std::size_t>(out, spec, args);
  } else if (l == "t") {
    is_signed ? append_signed<std::ptrdiff_t>(out, spec, args)
              : append_unsigned<std::make_unsigned_t<std::ptrdiff_t>>(out, spec, args);
  } else {  // none, h, hh: promoted to int; snprintf narrows as the length says
    is_signed ? append_signed<int>(out, spec, args) : append_unsigned<unsigned>(out, spec, args);
  }
}

void append_conversion(std::string& out, const Spec& spec, va_list& args) {
  switch (spec.conversion) {
    case '%':
      out += '%';
      return;
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
      append_integer(out, spec, args);
      return;
    case 'c':
      if (spec.length == "l")
        append_printf(out, spec.text(true), va_arg(args, wint_t));
      else
        append_printf(out, spec.text(true), va_arg(args, int));
      return;
    case 's':
      if (spec.length == "l")
        append_printf(out, spec.text(true), va_arg(args, const wchar_t*));
      else
        append_printf(out, spec.text(true), va_arg(args, const char*));
      return;
    case 'p':
      append_printf(out, spec.text(true), va_arg(args, void*));
      return;
    case 'n':
      (void)va_arg(args, void*);
      return;
    case 'a': case 'A':
      if (spec.length == "L")
        append_printf(out, spec.text(true), va_arg(args, long double));
      else
        append_printf(out, spec.text(true), va_arg(args, double));
      return;
    default:  // e E f F g G; a long double is printed as the double it rounds to
      if (spec.length == "L")
        append_floating(out, spec, static_cast<double>(va_arg(args, long double)));
      else
        append_floating(out, spec, va_arg(args, double));
      return;
  }
}

}  // namespace

std::string crt_vformat(const char* format, va_list args) {
  std::string out;
  if (!format) return out;
  ScopedCLocale c_numbers;
  va_list ap;
  va_copy(ap, args);
  for (const char* p = format; *p;) {
    if (*p != '%') {
      const char* next = std::strchr(p, '%');
      const std::size_t n = next ? static_cast<std::size_t>(next - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    const char* start = p++;
    Spec spec;
    if (!parse_spec(p, ap, spec)) {
      out.append(start, static_cast<std::size_t>(p - start));
      continue;
    }
    append_conversion(out, spec, ap);
  }
  va_end(ap);
  return out;
}

std::string crt_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = crt_vformat(format, args);
  va_end(args);
  return out;
}

std::string format_double(double value, char conversion, int precision) {
  if (conversion == '\0' || !std::strchr("eEfFgGaA", conversion))
    throw std::invalid_argument(std::string("format_double: unsupported conversion '") +
                                conversion + "'");
  Spec spec;
  spec.precision = precision < 0 ? -1 : precision;
  spec.conversion = conversion;
  std::string out;
  ScopedCLocale c_numbers;
  if (conversion == 'a' || conversion == 'A')
    append_printf(out, spec.text(false), value);
  else
    append_floating(out, spec, value);
  return out;
}

}  // namespace ts
