// The words of an e-book's web page as the word index takes them: any bytes as a page; the words
// come back sorted, once each, at least three characters, never a plain number, never markup.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rescenter/page_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> words = rc::html_page_words(html);
  if (!std::is_sorted(words.begin(), words.end())) __builtin_trap();
  if (std::adjacent_find(words.begin(), words.end()) != words.end()) __builtin_trap();
  for (const std::string& word : words) {
    if (word.size() < 3) __builtin_trap();
    if (std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
      __builtin_trap();
    for (const char c : word)
      if (c == '<' || c == '>' || c == '|' || std::isspace(static_cast<unsigned char>(c)) != 0) __builtin_trap();
  }
  const std::vector<std::string> lines = rc::page_index_lines(words, 1, "page.htm");
  if (lines.size() != words.size()) __builtin_trap();
  return 0;
}
