// The style sheets of a page as the import reads them: rules of a selector text and its
// declarations, read by a small reader of our own (no selectors are matched, nothing is
// computed). Element names in selectors read upper-case, class names as written.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CssRule {
  std::string selector;
  // Property names lower-case, values trimmed, in the order written.
  std::vector<std::pair<std::string, std::string>> declarations;
  // The last value given for the property, or null.
  const std::string* get(std::string_view property) const;
};

// The rules of a style sheet text; a rule with several selectors gives one rule per selector.
// At-rules and comments are skipped; at most `max_rules` rules are read.
std::vector<CssRule> read_css_rules(std::string_view text, size_t max_rules = 10000);

// The declarations of an inline style attribute ("top:12;left:30").
std::vector<std::pair<std::string, std::string>> read_css_declarations(std::string_view text);
