#include "mathml_parser.h"

#include <antlr/NoViableAltException.hpp>

#include <string>

#include "gcext/gc_containers.h"
#include "mathml/mathml_reader.h"
#include "mathml_token_types.h"

namespace mathml {
namespace {

using T = MathmlTokenTypes;

const char* const TOKEN_NAMES[] = {
    "<0>",        "EOF",         "<2>",   "NULL_TREE_LOOKAHEAD", "ENTITY_REF", "STRING",
    "DIGIT",      "NUM",         "SNUM",  "NUMBER",              "WS_",        "OPEN_TAG",
    "IDENTIFIER_OR_NUMBER_OR_STRING", "IDENTIFIER", "LETTER", "SLASH", "CLOSE_TAG", "EQUALS",
    "IDENTIFIER_OR_STRING"};
constexpr int TOKEN_COUNT = sizeof TOKEN_NAMES / sizeof TOKEN_NAMES[0];

Anyval* as_value(void* record) { return static_cast<Anyval*>(record); }

// The list of the values, in order.
Anyval* list_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& items) {
  Cons* cells = nullptr;
  for (auto it = items.rbegin(); it != items.rend(); ++it) cells = Cons::mk(gc, *it, cells);
  return as_value(aList::mk(gc, cells, 0));
}

}  // namespace

MathmlParser::MathmlParser(antlr::TokenBuffer& tokens, ItsAllocator* gc)
    : antlr::LLkParser(tokens, 2), gc_(gc) {}

const char* MathmlParser::getTokenName(int type) const {
  return type >= 0 && type < TOKEN_COUNT ? TOKEN_NAMES[type] : "<unknown>";
}

const char* const* MathmlParser::getTokenNames() const { return TOKEN_NAMES; }

int MathmlParser::getNumTokens() const { return TOKEN_COUNT; }

Anyval* MathmlParser::element() { return element_at(1); }

bool MathmlParser::is_content_start(int type) {
  return type == T::STRING || type == T::NUMBER || type == T::OPEN_TAG || type == T::IDENTIFIER;
}

Anyval* MathmlParser::tag_name() {
  const std::string name = LT(1)->getText();
  match(T::IDENTIFIER);
  return as_value(aIdentifier::mk(gc_, name.c_str()));
}

Anyval* MathmlParser::string_item() {
  const std::string text = LT(1)->getText();
  match(T::STRING);
  return as_value(aString::mk(gc_, text.c_str()));
}

Anyval* MathmlParser::number_item() {
  const std::string text = LT(1)->getText();
  match(T::NUMBER);
  return as_value(aBigComplex::mk(gc_, aString::mk(gc_, text.c_str()), nullptr));
}

Anyval* MathmlParser::content_item(int depth) {
  switch (LA(1)) {
    case T::STRING: return string_item();
    case T::NUMBER: return number_item();
    case T::OPEN_TAG: return element_at(depth + 1);
    case T::IDENTIFIER: return tag_name();
    default: throw antlr::NoViableAltException(LT(1), getFilename());
  }
}

Anyval* MathmlParser::element_at(int depth) {
  if (depth > MAX_ELEMENT_NESTING) throw NestedTooDeeply();
  // start_tag
  match(T::OPEN_TAG);
  Anyval* tag = tag_name();
  const std::string tag_text = as<aIdentifier>(tag)->name();
  // Attribute name text to (name, value); a repeated name keeps its last value.
  ts::gc_map<std::string, std::pair<Anyval*, Anyval*>> attributes;
  while (LA(1) == T::IDENTIFIER) {
    Anyval* name = tag_name();
    match(T::EQUALS);
    Anyval* value = string_item();
    attributes[as<aIdentifier>(name)->name()] = {name, value};
  }
  // element_tail
  ts::gc_vector<Anyval*> items;
  if (LA(1) == T::SLASH) {
    match(T::SLASH);
    match(T::CLOSE_TAG);
  } else if (LA(1) == T::CLOSE_TAG) {
    match(T::CLOSE_TAG);
    // content
    while (!(LA(1) == T::OPEN_TAG && LA(2) == T::SLASH)) {
      if (!is_content_start(LA(1)) || !is_content_start(LA(2)))
        throw antlr::NoViableAltException(LT(1), getFilename());
      items.push_back(content_item(depth));
    }
    match(T::OPEN_TAG);
    match(T::SLASH);
    Anyval* end = tag_name();
    match(T::CLOSE_TAG);
    if (tag_text != as<aIdentifier>(end)->name()) throw MismatchedTags();
  } else {
    throw antlr::NoViableAltException(LT(1), getFilename());
  }
  // build_element_value
  Anyval* head = tag;
  if (!attributes.empty()) {
    ts::gc_vector<Anyval*> parts{tag};
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
      parts.push_back(it->second.first);
      parts.push_back(it->second.second);
    }
    head = list_of(gc_, parts);
  }
  items.insert(items.begin(), head);
  return list_of(gc_, items);
}

}  // namespace mathml
