#include "sheetmath/mathml_fences.h"

#include <cctype>
#include <vector>

namespace {

// One start tag's attribute value ("" when absent, `fallback` when not given at all).
std::string attribute(std::string_view tag, std::string_view name, const std::string& fallback) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const size_t end = tag.find(tag[p], p + 1);
    if (end == std::string_view::npos) continue;
    return std::string(tag.substr(p + 1, end - p - 1));
  }
  return fallback;
}

// The end of the element starting at `at` (one past its end tag), or npos when it is not closed.
size_t element_end(std::string_view text, size_t at) {
  int depth = 0;
  for (size_t p = at; p < text.size();) {
    const size_t open = text.find('<', p);
    if (open == std::string_view::npos) return std::string_view::npos;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::string_view::npos;
    const std::string_view tag = text.substr(open, close - open + 1);
    if (tag.starts_with("<!--") || tag.starts_with("<?")) {
      // Comments and declarations neither open nor close an element.
    } else if (tag.starts_with("</")) {
      --depth;
    } else if (!tag.ends_with("/>")) {
      ++depth;
    }
    p = close + 1;
    if (depth == 0) return p;
  }
  return std::string_view::npos;
}

bool is_mfenced_start(std::string_view text, size_t at) {
  if (!text.substr(at).starts_with("<mfenced")) return false;
  const size_t after = at + 8;
  return after < text.size() && (text[after] == '>' || text[after] == '/' || std::isspace(static_cast<unsigned char>(text[after])));
}

std::string mo(const std::string& fence) { return fence.empty() ? std::string() : "<mo>" + fence + "</mo>"; }

// The separators between children: one character each, the last repeated for the rest.
std::vector<std::string> separators_of(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out.emplace_back(1, c);
  return out;
}

}  // namespace

std::string mfenced_as_rows(std::string_view mathml) {
  std::string out;
  size_t p = 0;
  while (p < mathml.size()) {
    const size_t at = mathml.find("<mfenced", p);
    if (at == std::string_view::npos) break;
    if (!is_mfenced_start(mathml, at)) {
      out.append(mathml.substr(p, at + 1 - p));
      p = at + 1;
      continue;
    }
    const size_t end = element_end(mathml, at);
    if (end == std::string_view::npos) break;  // not well formed: left as it is
    out.append(mathml.substr(p, at - p));
    const size_t tag_end = mathml.find('>', at);
    const std::string_view tag = mathml.substr(at, tag_end - at + 1);
    const std::string open = attribute(tag, "open", "("), close = attribute(tag, "close", ")");
    const std::vector<std::string> separators = separators_of(attribute(tag, "separators", ","));
    out += "<mrow>" + mo(open);
    if (!tag.ends_with("/>")) {
      const size_t inner_end = mathml.rfind("</", end - 1);
      int child = 0;
      for (size_t c = tag_end + 1; c < inner_end;) {
        const size_t start = mathml.find('<', c);
        if (start == std::string_view::npos || start >= inner_end) break;
        const size_t child_end = element_end(mathml, start);
        if (child_end == std::string_view::npos || child_end > inner_end) break;
        if (child > 0 && !separators.empty())
          out += mo(separators[std::min(static_cast<size_t>(child - 1), separators.size() - 1)]);
        out += mfenced_as_rows(mathml.substr(start, child_end - start));
        ++child;
        c = child_end;
      }
    }
    out += mo(close) + "</mrow>";
    p = end;
  }
  out.append(mathml.substr(std::min(p, mathml.size())));
  return out;
}
