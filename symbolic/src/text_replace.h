// Text replacement of the bridge's name codes.
#pragma once

#include <string>
#include <string_view>

namespace symbridge {

// Replaces `from` by `to` until no occurrence is left: a replacement that brings characters
// together into a new `from` is replaced too (removing "%-" from "%%--" leaves ""). One pass
// over the text, which gives the result of replacing the first occurrence again and again
// for the codes used here: `from` overlaps no copy of itself and `to` forms no new `from`.
inline void replace_all(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty() || s.find(from) == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    out += c;
    if (out.size() >= from.size() &&
        std::string_view(out).substr(out.size() - from.size()) == from) {
      out.resize(out.size() - from.size());
      out += to;
    }
  }
  s = std::move(out);
}

}  // namespace symbridge
