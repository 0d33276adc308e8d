// What the web page tests share: a string output for the writers and the attributes of
// written text read back the way a page's element gives them (entities decoded).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "htmlwriter/html_format_writer.h"
#include "web/html_settings_reader.h"

class StringOutput : public HtmlOutput {
 public:
  void write_direct(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

inline std::string html_decoded(std::string_view text) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool done = false;
    for (const auto& [entity, c] : kEntities) {
      if (text.substr(i, entity.size()) == entity) {
        out += c;
        i += entity.size();
        done = true;
        break;
      }
    }
    if (!done) out += text[i++];
  }
  return out;
}

// name="value" items of written text; a quote inside a value ends it, as in a page.
inline std::map<std::string, std::string> attributes_of(const std::string& text) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  while ((i = text.find("=\"", i)) != std::string::npos) {
    size_t start = i;
    while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\n' && text[start - 1] != '<')
      --start;
    const size_t end = text.find('"', i + 2);
    if (end == std::string::npos) break;
    out[text.substr(start, i - start)] = html_decoded(text.substr(i + 2, end - i - 2));
    i = end + 1;
  }
  return out;
}

inline AttributeSource source_of(const std::map<std::string, std::string>& attributes) {
  return [&attributes](const char* name) -> std::optional<std::string> {
    const auto it = attributes.find(name);
    if (it == attributes.end()) return std::nullopt;
    return it->second;
  };
}
