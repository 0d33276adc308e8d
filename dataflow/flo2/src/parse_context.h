// What one call of the generated parser works with.
#pragma once

#include <string>
#include <vector>

class CParser;

namespace flo2_detail {

struct ParseContext {
  CParser* parser = nullptr;
  std::vector<std::string> texts;  // token texts; a token's value is its index here
  int result = 0;
  std::string lexer_error;  // set with a token that no rule accepts
};

const std::string& token_text(const ParseContext& ctx, int index);

}  // namespace flo2_detail
