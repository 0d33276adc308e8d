// Token types of the MathML lexers and parser (1 is the end of input).
#pragma once

namespace mathml {

struct MathmlTokenTypes {
  enum {
    EOF_ = 1,
    NULL_TREE_LOOKAHEAD = 3,
    ENTITY_REF = 4,
    STRING = 5,
    DIGIT = 6,
    NUM = 7,
    SNUM = 8,
    NUMBER = 9,
    WS_ = 10,
    OPEN_TAG = 11,
    IDENTIFIER_OR_NUMBER_OR_STRING = 12,
    IDENTIFIER = 13,
    LETTER = 14,
    SLASH = 15,
    CLOSE_TAG = 16,
    EQUALS = 17,
    IDENTIFIER_OR_STRING = 18,
  };
};
using MainLexerTokenTypes = MathmlTokenTypes;
using MathmlParserTokenTypes = MathmlTokenTypes;

}  // namespace mathml
