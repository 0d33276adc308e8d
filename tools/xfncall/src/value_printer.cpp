#include "value_printer.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "escapes.h"
#include "platform/message_texts.h"
#include "values/embedded.h"

namespace xfncall {
namespace {

void print(std::string& out, const Anyval* v, int depth);

void print_complex(std::string& out, double re, double im) {
  out += format_number(re);
  if (im == 0) return;
  out += std::signbit(im) ? '-' : '+';
  out += format_number(std::fabs(im));
  out += 'i';
}

// C0 and C1 control bytes and DEL: printed raw, they could drive the terminal.
bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
}

void append_hex_escape(std::string& out, char c) {
  constexpr char kHex[] = "0123456789abcdef";
  const auto u = static_cast<unsigned char>(c);
  out += "\\x";
  out += kHex[u >> 4];
  out += kHex[u & 15];
}

void print_string(std::string& out, const char* text) {
  out += '"';
  for (const char* p = text ? text : ""; *p; ++p) {
    const size_t k = kEscapedChars.find(*p);
    if (k != std::string_view::npos) {
      out += '\\';
      out += kEscapeLetters[k];
    } else if (is_control(*p)) {
      append_hex_escape(out, *p);
    } else {
      out += *p;
    }
  }
  out += '"';
}

void print_list(std::string& out, const sList* list, int depth) {
  out += '(';
  bool first = true;
  for (const sCons* cell = list->_list; cell; cell = cell->_tl) {
    if (!first) out += ' ';
    first = false;
    print(out, static_cast<const Anyval*>(cell->_hd), depth + 1);
  }
  out += ')';
}

void print_matrix(std::string& out, const sMatrix* m, int depth) {
  const int32_t rows = m->data.dims[0], cols = m->data.dims[1];
  const int32_t stride = m->_anr >= rows ? m->_anr : rows;
  out += "(-mkMatrix " + std::to_string(rows) + ' ' + std::to_string(cols);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      const size_t k = static_cast<size_t>(r) + static_cast<size_t>(c) * stride;
      const double re = m->data.rvp ? m->data.rvp[k] : 0.0;
      out += ' ';
      if (const sAnyval* e = embedded_value(re)) {
        print(out, static_cast<const Anyval*>(e), depth + 1);
      } else {
        print_complex(out, plain_number(re), m->data.ivp ? m->data.ivp[k] : 0.0);
      }
    }
  }
  out += ')';
}

void print(std::string& out, const Anyval* v, int depth) {
  if (depth > kMaxPrintDepth) {
    out += kCutShort;
    return;
  }
  // A part a request leaves without a value (an empty place the translation skipped).
  if (v == nullptr) {
    out += "no value";
    return;
  }
  if (!is_pseudo_pointer(v)) {
    switch (v->type) {
      case Num: {
        const auto* z = as<sComplex>(v);
        print_complex(out, z->data.rp, z->data.ip);
        return;
      }
      case Str:
        print_string(out, as<sString>(v)->data.val);
        return;
      case List:
        print_list(out, as<sList>(v), depth);
        return;
      case Mat:
        print_matrix(out, as<sMatrix>(v), depth);
        return;
      default:
        break;
    }
  }
  std::ostringstream text;
  v->printf(text, 0);
  out += escape_controls(text.str(), true);  // dumps of programs span lines
}

}  // namespace

std::string format_number(double x) {
  // As worksheets show them; the reader takes these words back.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

std::string print_value(const Anyval* v) {
  std::string out;
  print(out, v, 0);
  return out;
}

std::string escape_controls(std::string_view text, bool keep_line_feeds) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (is_control(c) && !(keep_line_feeds && c == '\n')) {
      append_hex_escape(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

std::string error_line(const sError* e, bool text) {
  const char* key = e->description && e->description->data.val ? e->description->data.val : "";
  std::string out = "error: ";
  out += escape_controls(text && InTable(key) ? Msg(key) : key);
  if (e->param_no != 0) out += " (argument " + std::to_string(e->param_no) + ")";
  return out;
}

}  // namespace

std::string error_text(const sError* e) { return error_line(e, false); }

std::string error_message(const sError* e) { return error_line(e, true); }

}  // namespace xfncall
