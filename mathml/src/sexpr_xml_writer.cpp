#include "mathml/sexpr_xml_writer.h"

#include <charconv>
#include <cstring>

#include "mathml/entity_tables.h"
#include "mathml/mathml_error.h"
#include "valuehelpers/value_kinds.h"

namespace mathml {
namespace {

[[noreturn]] void fail() { throw MathMLError("Anyval-to-XML error"); }

bool is_name_start(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool is_name_char(unsigned char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A tag or attribute name: an identifier whose name is an XML name.
std::string name_text(const sAnyval* value) {
  const char* name = identifier_name(value);
  if (name == nullptr || !is_name_start(static_cast<unsigned char>(name[0]))) fail();
  for (const char* p = name; *p != '\0'; ++p)
    if (!is_name_char(static_cast<unsigned char>(*p))) fail();
  return name;
}

void check_characters(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') fail();
}

std::string number_text(double x) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
  if (ec != std::errc()) fail();
  return std::string(buffer, end);
}

// A leaf text escaped for element content.
std::string leaf_text(const sAnyval* value, bool twice) {
  std::string text = atom_text(value);
  check_characters(text);
  return escape_text(text, twice);
}

// An attribute value: a string between single quotes (its apostrophes as references), any
// other leaf bare.
std::string attribute_value(const sAnyval* value, bool twice) {
  if (!is_kind(value, Str)) return leaf_text(value, twice);
  std::string text = as<sString>(value)->data.val;
  check_characters(text);
  const std::string escaped = escape_text(text, twice);
  const char* apostrophe = twice ? "&amp;apos;" : "&apos;";
  std::string out = "'";
  for (char c : escaped) {
    if (c == '\'') out += apostrophe;
    else out += c;
  }
  return out + "'";
}

void write_value(const sAnyval* value, IndentWriter& w, bool twice, int depth) {
  if (depth > MAX_NESTING) throw MathMLError("value nested too deeply");
  if (!is_kind(value, List)) {
    w.put(leaf_text(value, twice));
    return;
  }
  const sCons* cells = as<sList>(value)->_list;
  if (cells == nullptr) fail();
  std::string tag;
  std::string attributes;
  if (is_kind(cells->_hd, List)) {
    const sCons* head = as<sList>(cells->_hd)->_list;
    if (head == nullptr) fail();
    tag = name_text(head->_hd);
    for (const sCons* a = head->_tl; a != nullptr; a = a->_tl->_tl) {
      if (a->_tl == nullptr) fail();
      attributes += " " + name_text(a->_hd) + "=" + attribute_value(a->_tl->_hd, twice);
    }
  } else {
    tag = name_text(cells->_hd);
  }
  w.put("<" + tag + attributes);
  const sCons* children = cells->_tl;
  if (children == nullptr) {
    w.put("/>");
    return;
  }
  w.put(">");
  if (children->_tl != nullptr || is_kind(children->_hd, List)) {
    w.newline();
    w.indent();
    for (const sCons* c = children; c != nullptr; c = c->_tl) {
      write_value(c->_hd, w, twice, depth + 1);
      w.newline();
    }
    w.outdent();
  } else {
    write_value(children->_hd, w, twice, depth + 1);
  }
  w.put("</" + tag + ">");
}

}  // namespace

std::string atom_text(const sAnyval* value) {
  if (value == nullptr || is_pseudo_pointer(value)) fail();
  switch (value->type) {
    case Id: {
      const char* name = identifier_name(value);
      if (name == nullptr) fail();
      return name;
    }
    case Str: return "'" + std::string(as<sString>(value)->data.val) + "'";
    case Num: return number_text(as<sComplex>(value)->data.rp);
    case BigComplex: {
      const sAnyval* texts = as<sPair>(value)->_first;
      if (!is_kind(texts, APair) || !is_kind(as<sPair>(texts)->_first, Str)) fail();
      return as<sString>(as<sPair>(texts)->_first)->data.val;
    }
    default: fail();
  }
}

void write_xml(const sAnyval* value, IndentWriter& w, bool twice) {
  write_value(value, w, twice, 0);
}

}  // namespace mathml
