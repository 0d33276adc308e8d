#include "script_names.h"

#include <algorithm>
#include <cstdio>

#include "platform/symbol_font.h"
#include "valuehelpers/value_casts.h"
#include "valuehelpers/value_kinds.h"

namespace tsrycalc {
namespace {

// The coded form of the engine bytes B1 B2 ...: CODE_OPEN, two hex digits a byte, CODE_CLOSE.
constexpr std::string_view CODE_OPEN = "__tsu";
constexpr std::string_view CODE_CLOSE = "__";

// The code point of the UTF-8 sequence at text[i] and its length; 0 length when malformed.
char32_t decode_utf8(std::string_view text, size_t i, size_t& length) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  length = 0;
  if (n == 0 || i + n > text.size()) return 0;
  char32_t cp = lead & (0x3F >> (n - 1));
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  length = n;
  return cp;
}

void append_code(std::string& coded, std::string_view engine_bytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  coded += CODE_OPEN;
  for (const char c : engine_bytes) {
    const auto u = static_cast<unsigned char>(c);
    coded += HEX[u >> 4];
    coded += HEX[u & 15];
  }
  coded += CODE_CLOSE;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The name with its coded parts decoded; the same text when there are none.
std::string decoded(std::string_view name) {
  std::string out;
  size_t i = 0;
  while (i < name.size()) {
    const size_t open = name.find(CODE_OPEN, i);
    if (open == std::string_view::npos) break;
    out.append(name.substr(i, open - i));
    size_t k = open + CODE_OPEN.size();
    std::string bytes;
    while (k + 1 < name.size() && hex(name[k]) >= 0 && hex(name[k + 1]) >= 0) {
      bytes += static_cast<char>(hex(name[k]) * 16 + hex(name[k + 1]));
      k += 2;
    }
    if (bytes.empty() || name.substr(k, CODE_CLOSE.size()) != CODE_CLOSE) {
      out.append(name.substr(open, CODE_OPEN.size()));
      i = open + CODE_OPEN.size();
      continue;
    }
    out += bytes;
    i = k + CODE_CLOSE.size();
  }
  out.append(name.substr(i));
  return out;
}

}  // namespace

bool encode_names(std::string_view text, std::string& coded, NameProblem& problem) {
  // Only periods, backslashes and characters beyond ASCII are ever coded.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    return c == '.' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
  });
  if (plain) {
    coded.assign(text);
    return true;
  }
  coded.clear();
  coded.reserve(text.size());
  // What the current token is: a name ("x", "-mult"), something else (a number) or none yet.
  enum class Token { none, name, other } token = Token::none;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '"') {  // a string: copied as it stands, escapes and all
      size_t k = i + 1;
      while (k < text.size() && text[k] != '"') k += text[k] == '\\' ? 2 : 1;
      k = std::min(k + 1, text.size());
      coded.append(text.substr(i, k - i));
      i = k;
      token = Token::none;
      continue;
    }
    const bool escape = c == '\\';
    const size_t start = escape ? i + 1 : i;
    if (!escape && static_cast<unsigned char>(c) < 0x80) {
      if (c == '.' && token == Token::name && (is_ascii_letter(next) || (next >= '0' && next <= '9'))) {
        // A period inside a name belongs to it: it starts the literal subscript (I.y, T.0,
        // Jn.sc); the reader would end the name there.
        append_code(coded, ".");
        ++i;
        continue;
      }
      if (is_ascii_letter(c) || c == '_' || c == '%') {
        if (token == Token::none) token = Token::name;
      } else if (c == '-') {
        if (token == Token::none) token = is_ascii_letter(next) ? Token::name : Token::other;
      } else if ((c >= '0' && c <= '9') || c == '.' || c == '+') {
        if (token == Token::none) token = Token::other;
      } else {
        token = Token::none;
      }
      coded += c;
      ++i;
      continue;
    }
    if (token == Token::none) token = Token::name;
    if (start >= text.size()) {
      problem = {i, "a backslash must be followed by a character"};
      return false;
    }
    // A Unicode character (after a backslash or not), or the backslash form of an ASCII code.
    size_t length = 1;
    unsigned char code = static_cast<unsigned char>(text[start]);
    if (code >= 0x80) {
      const char32_t cp = decode_utf8(text, start, length);
      code = length != 0 ? ts::unicode_to_symbol(cp) : 0;
      if (length == 0) {
        problem = {start, "the text is not UTF-8"};
        return false;
      }
      if (code == 0) {
        char message[96];
        std::snprintf(message, sizeof message, "U+%04X cannot be part of a name",
                      static_cast<unsigned>(cp));
        problem = {start, message};
        return false;
      }
    } else if (code <= 0x20 || code == 0x7F) {
      problem = {i, "a backslash must be followed by a character"};
      return false;
    }
    append_code(coded, std::string{'\\', static_cast<char>(code)});
    i = start + length;
  }
  return true;
}

Anyval* decode_names(ItsAllocator* gc, Anyval* value) {
  if (value == nullptr || is_pseudo_pointer(value)) return value;
  if (is_kind(value, Id)) {
    const char* text = identifier_name(value);
    const std::string_view name = text != nullptr ? text : "";
    if (name.find(CODE_OPEN) == std::string_view::npos) return value;
    const std::string engine = decoded(name);
    return value_of(aIdentifier::mk(gc, static_cast<const aString*>(aString::mk(gc, engine.c_str())),
                                    as<sIdentifier>(value)->_error));
  }
  if (is_kind(value, List)) {
    for (sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl)
      c->_hd = decode_names(gc, static_cast<Anyval*>(c->_hd));
  } else if (is_kind(value, APair)) {
    auto* pair = as<sPair>(value);
    pair->_first = decode_names(gc, static_cast<Anyval*>(pair->_first));
    pair->_second = decode_names(gc, static_cast<Anyval*>(pair->_second));
  }
  return value;
}

bool holds_coded_names(std::string_view coded) { return coded.find(CODE_OPEN) != std::string_view::npos; }

std::string printable(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto u = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    const char32_t cp = u >= 0x80 ? decode_utf8(text, i, length) : u;
    if (length > 0 && (cp == '\n' || (cp >= 0x20 && cp != 0x7F && (cp < 0x80 || cp >= 0xA0)))) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    out += "\\x";
    out += HEX[u >> 4];
    out += HEX[u & 15];
    ++i;
  }
  return out;
}

}  // namespace tsrycalc
