#include "testsupport/param_names.h"

#include <cctype>

namespace ts::testing {

namespace {

struct Spelling {
  char c;
  const char* word;
};

constexpr Spelling SPELLINGS[] = {
    {'+', "plus"}, {'-', "minus"}, {'*', "times"}, {'/', "over"},  {'^', "pow"},
    {'=', "eq"},   {'<', "lt"},    {'>', "gt"},    {'!', "bang"},  {'.', "dot"},
    {'%', "pct"},  {'&', "and"},   {'|', "or"},    {'\'', "quote"}, {'#', "hash"},
    {'$', "dollar"}, {'@', "at"},  {'~', "tilde"}, {':', "colon"}, {'?', "query"},
    {'[', "lb"},   {']', "rb"},    {'{', "lc"},    {'}', "rc"},    {',', "comma"},
    {'`', "bq"},   {'"', "dq"},    {'\\', "bs"},
};

const char* spelling_of(char c) {
  for (const Spelling& s : SPELLINGS)
    if (s.c == c) return s.word;
  return nullptr;
}

void separate(std::string& name) {
  if (!name.empty() && name.back() != '_') name += '_';
}

}  // namespace

std::string param_name(std::string_view text, size_t max_length) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (const char* word = spelling_of(c)) {
      separate(name);
      name += word;
      name += '_';
    } else {
      separate(name);
    }
  }
  while (!name.empty() && name.front() == '_') name.erase(0, 1);
  if (name.size() > max_length) name.resize(max_length);
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace ts::testing
