// The MathML parser: LL(2) over the selector's tokens, building values as it goes.
#pragma once

#include <antlr/LLkParser.hpp>

#include <stdexcept>
#include <string>

#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

// An end tag that names another element than its start tag.
class MismatchedTags : public std::runtime_error {
 public:
  MismatchedTags() : std::runtime_error("mismatched tags") {}
};

// Elements nested deeper than the reader follows.
class NestedTooDeeply : public std::runtime_error {
 public:
  NestedTooDeeply() : std::runtime_error("MathML nested too deeply") {}
};

class MathmlParser final : public antlr::LLkParser {
 public:
  MathmlParser(antlr::TokenBuffer& tokens, ItsAllocator* gc);

  // The start rule: one element.
  Anyval* element();

  antlr::RefAST getAST() override { return antlr::nullAST; }
  const char* getTokenName(int type) const override;
  const char* const* getTokenNames() const override;
  int getNumTokens() const override;

 private:
  Anyval* element_at(int depth);
  Anyval* tag_name();
  Anyval* string_item();
  Anyval* number_item();
  Anyval* content_item(int depth);
  static bool is_content_start(int type);

  ItsAllocator* gc_;
};

}  // namespace mathml
