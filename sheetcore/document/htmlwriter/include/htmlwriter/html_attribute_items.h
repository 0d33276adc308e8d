// The value of a "tsd:" attribute: "key:value" items joined by semicolons, and the forms its
// values are written in.
#pragma once

#include <string>

class tsryRGBcolor;

class HtmlAttributeItems {
 public:
  HtmlAttributeItems& add(const std::string& item) {
    if (!text_.empty()) text_ += ';';
    text_ += item;
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

inline std::string html_attribute_word(bool on) { return on ? "true" : "false"; }
// "#rrggbb".
std::string html_attribute_colour(const tsryRGBcolor& colour);
