// Token rules: comments, blanks and continuations are skipped; "load" opens an include file;
// keywords, numbers, identifiers, strings and operators by longest match (earlier rule first
// at equal length); any other character is a token of its own that no rule accepts.
#include "script_scanner.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>

#include "compile_state.h"
#include "flo2/parser.h"
#include "parse_context.h"
#include "parse_errors.h"
#include "script_grammar.hpp"

namespace flo2_detail {
namespace {

struct Word {
  const char* text;
  int token;
};

constexpr Word kKeywords[] = {
    {"exit", LEXER_POP},      {"function", FUNCTION}, {"in", IN},         {"if", IF},
    {"else", ELSE},           {"elseif", ELSEIF},     {"while", WHILE},   {"repeat", REPEAT},
    {"until", UNTIL},         {"end", END},           {"break", BREAK},   {"return", RETURN},
    {"for", FOR},             {"delete", DELETE},     {"rows", ROWS},     {"cols", COLS},
    {"nelem", NELEM},         {"new", NEW},           {"real", REAL},     {"complex", COMPLEX},
    {"void", VOID},           {"static", STATIC},     {"error", ERROR_KW}, {"isreal", ISREAL},
    {"iscomplex", ISCOMPLEX}, {"iszero", ISZERO},     {"inf", INF},       {"Inf", INF},
    {"INF", INF},             {"nan", NAN_KW},        {"NaN", NAN_KW},    {"Nan", NAN_KW},
    {"NAN", NAN_KW},          {"list", LIST},         {"show", SHOW},     {"xor", XOR},
};

constexpr Word kPairs[] = {{".'", DOTTRANS}, {".*", DOTMUL}, {"./", DOTDIV}, {".^", DOTPOW},
                           {":=", ASSIGN_OPT}, {"==", EQ},   {"!=", NE},     {"<=", LE},
                           {">=", GE}};

constexpr const char kSingles[] = "+-*/\\^'=:,;()[]{}<>&|~";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

void ScriptScanner::push(std::istream* in) {
  buffers_.push_back({in, {}, 0});
  lineno_ = 1;
}

void ScriptScanner::pop() {
  if (!buffers_.empty()) buffers_.pop_back();
}

char ScriptScanner::at(size_t k) const {
  const Buffer& b = buffers_.back();
  return b.pos + k < b.line.size() ? b.line[b.pos + k] : '\0';
}

std::string ScriptScanner::consumed() const {
  if (buffers_.empty()) return {};
  const Buffer& b = buffers_.back();
  return b.line.substr(0, b.pos);
}

bool ScriptScanner::load_line(bool set_text) {
  Buffer& b = buffers_.back();
  b.line.clear();
  b.pos = 0;
  if (!b.in || !std::getline(*b.in, b.line)) {
    b.line.clear();
    if (b.in) b.in->clear(b.in->rdstate() & ~std::ios::failbit);
    return false;
  }
  const bool ended = !b.in->eof();
  if (set_text) {
    std::string text = b.line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() > kMaxLineText) text.resize(kMaxLineText);
    compile_state().line_text = text;
  }
  if (ended) b.line.push_back('\n');
  return true;
}

void ScriptScanner::peek_line() {
  if (buffers_.empty()) return;
  Buffer& b = buffers_.back();
  if (b.pos < b.line.size()) return;
  if (!load_line(true)) compile_state().line_text.clear();
}

int ScriptScanner::end_of_stream() {
  ThreadCompileState& st = compile_state();
  if (buffers_.size() > 1 && !st.saved_lines.empty()) {
    lineno_ = st.saved_lines.back();
    st.saved_lines.pop_back();
  }
  st.line_text.clear();
  return LEXER_POP;
}

bool ScriptScanner::skip_block_comment() {
  // After "/*" and its stars: up to a "*" directly followed by "/".
  bool star = false;
  for (;;) {
    Buffer& b = buffers_.back();
    if (b.pos >= b.line.size()) {
      if (!load_line(false)) return false;
      continue;
    }
    const char c = b.line[b.pos++];
    if (c == '\n') ++lineno_;
    if (star && c == '/') return true;
    star = c == '*';
  }
}

int ScriptScanner::include(ParseContext& ctx, const std::string& name) {
  ThreadCompileState& st = compile_state();
  if (st.saved_lines.size() >= kMaxSavedLines) {
    report_error("Too many nested 'load' levels loading file '" + name + "'", nullptr);
    return LOAD_FAILED;
  }
  // Only regular files: a device or a pipe could be read for ever.
  std::error_code ec;
  auto file = std::make_unique<std::ifstream>();
  if (std::filesystem::is_regular_file(name, ec)) file->open(name, std::ios::in | std::ios::binary);
  if (!file->is_open()) {
    report_error("Unable to open file '" + name + "'", nullptr);
    return LOAD_FAILED;
  }
  st.saved_lines.push_back(lineno_);
  ctx.parser->pushOwnedStream(std::move(file), name);
  st.line_text.clear();
  return LEXER_PUSH;
}

int ScriptScanner::lex(ParseContext& ctx, std::string& text) {
  text.clear();
  for (;;) {
    if (buffers_.empty()) return LEXER_POP;
    Buffer& b = buffers_.back();
    if (b.pos >= b.line.size()) {
      if (!load_line(true)) return end_of_stream();
      continue;
    }
    const char* p = b.line.c_str() + b.pos;
    const char c = *p;
    if (c == '/' && p[1] == '/') {  // comment to the line end
      b.pos = b.line.back() == '\n' ? b.line.size() - 1 : b.line.size();
      continue;
    }
    if (std::strncmp(p, "/**/", 4) == 0) {
      b.pos += 4;
      continue;
    }
    if (c == '/' && p[1] == '*') {
      b.pos += 2;
      while (at(0) == '*') ++b.pos;
      if (!skip_block_comment()) return end_of_stream();
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++b.pos;
      continue;
    }
    if (c == '_' && (p[1] == '\n' || (p[1] == '\r' && p[2] == '\n'))) {
      b.pos = b.line.size();
      ++lineno_;
      continue;
    }
    if (c == '\n') {
      ++b.pos;
      ++lineno_;
      return CR;
    }
    if (std::strncmp(p, "load", 4) == 0) {
      size_t k = 4;
      if (p[k] == ' ' || p[k] == '\t') ++k;
      if (p[k] == '"') {
        size_t e = k + 1;
        while (p[e] && p[e] != '"' && p[e] != '\n') ++e;
        if (p[e] == '"' && e > k + 1) {
          const std::string name(p + k + 1, e - k - 1);
          b.pos += e + 1;
          return include(ctx, name);
        }
      }
    }
    size_t len = 0;
    int token = 0;
    if (is_digit(c) || (c == '.' && is_digit(p[1]))) {
      while (is_digit(p[len])) ++len;
      if (p[len] == '.' && is_digit(p[len + 1])) {
        ++len;
        while (is_digit(p[len])) ++len;
      }
      if (p[len] == 'e' || p[len] == 'E') {
        size_t q = len + 1;
        if (p[q] == '+' || p[q] == '-') ++q;
        if (is_digit(p[q])) {
          while (is_digit(p[q])) ++q;
          len = q;
        }
      }
      token = NUMBER;
      if (p[len] == 'i' || p[len] == 'j') {
        ++len;
        token = IMAGINARY;
      }
    } else if (is_letter(c)) {
      while (is_letter(p[len]) || is_digit(p[len]) || p[len] == '_') ++len;
      token = IDENTIFIER;
      for (const Word& w : kKeywords)
        if (std::strlen(w.text) == len && std::strncmp(w.text, p, len) == 0) token = w.token;
      if (token == LEXER_POP) {  // "exit": the end of this file
        b.pos += len;
        return end_of_stream();
      }
    } else if (c == '"') {
      size_t e = 1;
      while (p[e] && p[e] != '"' && p[e] != '\n') ++e;
      if (p[e] == '"' && e > 1) {
        len = e + 1;
        token = STRING;
      }
    } else if (std::strncmp(p, "$debug", 6) == 0) {
      len = 6;
      token = DEBUG;
    } else if (std::strncmp(p, "$say", 4) == 0) {
      len = 4;
      token = SAY;
    }
    if (!token) {
      for (const Word& w : kPairs)
        if (c == w.text[0] && p[1] == w.text[1]) {
          len = 2;
          token = w.token;
        }
    }
    if (!token) {
      len = 1;
      // A NUL would read as the end of input: give it a code no rule accepts.
      token = c == '?' ? LIST : c == '\0' ? 1 : (std::strchr(kSingles, c) ? c : static_cast<unsigned char>(c));
    }
    b.pos += len;
    if (token == IDENTIFIER || token == NUMBER || token == IMAGINARY || token == STRING) {
      if (len > kMaxTokenText) {
        ctx.lexer_error = "token longer than 255 characters";
        return TOO_LONG;
      }
      text.assign(p, len);
    }
    return token;
  }
}

}  // namespace flo2_detail
