#include "nesting_limit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 16> kVoid = {"area", "base", "br",    "col",   "embed", "hr",
                                                    "img",  "input", "link", "meta",  "param", "source",
                                                    "track", "wbr",  "basefont", "frame"};
// Elements whose start tag closes an open one of the same name.
constexpr std::array<std::string_view, 9> kSelfClosing = {"p", "li", "td", "th", "tr", "option", "dt", "dd", "tbody"};
// Elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 6> kRawText = {"script", "style", "textarea", "title", "xmp", "plaintext"};

template <size_t N>
bool in(const std::array<std::string_view, N>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string tag_name_at(const std::string& page, size_t& i) {
  std::string name;
  while (i < page.size() && (std::isalnum(static_cast<unsigned char>(page[i])) || page[i] == '-' || page[i] == ':' ||
                             page[i] == '_')) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[i])));
    ++i;
  }
  return name;
}

// The index after the tag's closing ">", quotes respected; npos when it never closes.
size_t tag_end(const std::string& page, size_t i, bool& self_closing) {
  char quote = 0;
  for (; i < page.size(); ++i) {
    const char c = page[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      self_closing = i > 0 && page[i - 1] == '/';
      return i + 1;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string limit_nesting(const std::string& page, size_t max_depth, bool& cut) {
  cut = false;
  std::string out;
  out.reserve(page.size());
  std::vector<std::string> open;
  size_t i = 0;
  while (i < page.size()) {
    const size_t lt = page.find('<', i);
    if (lt == std::string::npos) {
      out.append(page, i, std::string::npos);
      break;
    }
    out.append(page, i, lt - i);
    i = lt;
    if (page.compare(i, 4, "<!--") == 0) {
      const size_t end = page.find("-->", i + 4);
      const size_t stop = end == std::string::npos ? page.size() : end + 3;
      out.append(page, i, stop - i);
      i = stop;
      continue;
    }
    const bool closing = i + 1 < page.size() && page[i + 1] == '/';
    size_t j = i + (closing ? 2 : 1);
    const std::string name = tag_name_at(page, j);
    bool self_closing = false;
    const size_t end = name.empty() ? std::string::npos : tag_end(page, j, self_closing);
    if (end == std::string::npos) {  // not a tag: plain text
      out += '<';
      ++i;
      continue;
    }
    if (closing) {
      auto it = std::find(open.rbegin(), open.rend(), name);
      if (it != open.rend()) open.erase(std::next(it).base(), open.end());
      out.append(page, i, end - i);
      i = end;
      continue;
    }
    if (in(kSelfClosing, name) && !open.empty() && open.back() == name) open.pop_back();
    const bool container = !self_closing && !in(kVoid, name);
    if (container && open.size() >= max_depth) {
      cut = true;  // the start tag is left out
      i = end;
      continue;
    }
    out.append(page, i, end - i);
    i = end;
    if (in(kRawText, name)) {
      // The content runs to the matching end tag, markup or not.
      const std::string close = "</" + name;
      size_t k = end;
      for (;;) {
        k = page.find("</", k);
        if (k == std::string::npos) break;
        std::string lowered = page.substr(k, close.size());
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lowered == close) break;
        k += 2;
      }
      const size_t stop = k == std::string::npos ? page.size() : k;
      out.append(page, i, stop - i);
      i = stop;
      continue;
    }
    if (container) open.push_back(name);
  }
  return out;
}
