// The words of a script language and its tokens: line comments, strings, numbers (decimal,
// "&H" hexadecimal and "&O" octal), keywords and named constants; a case-insensitive language
// that fixes case rewrites keywords and constants typed in another case into their listed form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace desk {

// The language's key characters, as an editor's owner gives them.
struct ScriptKeyChars {
  bool case_sensitive = false;
  bool fix_case = false;
  std::string quotes;
  char comment1 = 0, comment2 = 0;
  std::string comment_word;  // a word that starts a comment line (see ScriptSyntax)
  std::string keywords;      // each preceded by one space
  std::string constants;     // each preceded by one space
};

enum class ScriptTokenKind { Comment, Number, String, Keyword, Constant };

struct ScriptToken {
  size_t start = 0, length = 0;
  ScriptTokenKind kind = ScriptTokenKind::Comment;
};

// The colour of each token kind (0xRRGGBB) and whether it is drawn bold.
struct ScriptTokenStyle {
  uint32_t color;
  bool bold;
};
ScriptTokenStyle script_token_style(ScriptTokenKind kind);

// A replacement of a word typed in another case by its listed form (same length).
struct ScriptCaseFix {
  size_t start = 0;
  std::string text;
};

struct ScriptScan {
  std::vector<ScriptToken> tokens;
  std::vector<ScriptCaseFix> fixes;
};

class ScriptSyntax {
 public:
  ScriptSyntax();
  // Takes the language of a key-character record (the lists replace the present ones).
  void apply(const ScriptKeyChars& keys);

  void setKeywords(std::string_view text);  // appends
  void setConstants(std::string_view text);
  void clearKeywords();
  void clearConstants();
  void setCaseSensitive(bool on);
  void setFixCase(bool on) { fix_case_ = on; }
  void setCommentChars(char first, char second) { comment1_ = first, comment2_ = second; }
  void setQuotes(std::string quotes) { quotes_ = std::move(quotes); }
  void setCommentWord(std::string word) { comment_word_ = std::move(word); }

  // The tokens of text[from, to) (positions in the whole text) and the case fixes due there.
  ScriptScan scan(std::string_view text, size_t from, size_t to) const;
  // The range from the start of the line holding `from` to the end of the line holding `to`.
  static std::pair<size_t, size_t> line_range(std::string_view text, size_t from, size_t to);

 private:
  // Where the word is in the searched list copy, or npos.
  size_t find_in(const std::string& key, std::string_view word) const;
  std::string searched(const std::string& list) const;

  bool case_sensitive_ = false;
  bool fix_case_ = true;
  char comment1_ = 1, comment2_ = 0;
  std::string quotes_ = "\"";
  std::string comment_word_;
  std::string keywords_, keywords_key_;
  std::string constants_, constants_key_;
};

}  // namespace desk
