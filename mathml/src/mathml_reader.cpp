#include "mathml/mathml_reader.h"

#include <antlr/ANTLRException.hpp>
#include <antlr/CharInputBuffer.hpp>
#include <antlr/TokenBuffer.hpp>
#include <antlr/TokenStreamSelector.hpp>

#include <string>
#include <vector>

#include "mathml_lexers.h"
#include "mathml_parser.h"

namespace mathml {
namespace {

Anyval* error_value(ItsAllocator* gc, const std::string& message) {
  return static_cast<Anyval*>(
      static_cast<sAnyval*>(static_cast<void*>(aError::mk(gc, message.c_str(), 0, 0, nullptr, nullptr))));
}

}  // namespace

Anyval* read_mathml(ItsAllocator* gc, std::string_view bytes) {
  try {
    std::vector<unsigned char> buffer(bytes.begin(), bytes.end());
    antlr::CharInputBuffer input(buffer.data(), buffer.size());
    antlr::TokenStreamSelector selector;
    MainLexer main_lexer(input, selector);
    TagLexer tag_lexer(main_lexer.getInputState(), selector);
    selector.addInputStream(&main_lexer, "MainLexer");
    selector.addInputStream(&tag_lexer, "TagLexer");
    selector.select("MainLexer");
    antlr::TokenBuffer tokens(selector);
    MathmlParser parser(tokens, gc);
    return parser.element();
  } catch (const antlr::ANTLRException& e) {
    return error_value(gc, e.toString());
  } catch (const MismatchedTags& e) {
    return error_value(gc, e.what());
  } catch (const NestedTooDeeply& e) {
    return error_value(gc, e.what());
  } catch (...) {
    try {
      return error_value(gc, "Unknown error");
    } catch (...) {
      return nullptr;
    }
  }
}

}  // namespace mathml
