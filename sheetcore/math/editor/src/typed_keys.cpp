// Parsing and sending lines in the typed-key syntax.
#include "sheetmath/typed_keys.h"

#include <cstdio>

#include "names/local_names.h"
#include "platform/symbol_font.h"
#include "platform/utf.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region.h"
#include "sheetmath/equation_commands.h"

namespace {

constexpr uint32_t KEYWORD_CATEGORY = 8192;

bool fail(std::vector<TypedKey>& keys, std::string* error, std::string message) {
  keys.clear();
  if (error) *error = std::move(message);
  return false;
}

void add_word(std::vector<TypedKey>& keys, const std::string& word) {
  const std::string shown = to_local_name(word.c_str(), KEYWORD_CATEGORY);
  for (char c : shown) keys.push_back({static_cast<unsigned char>(c), NO_MODIFIERS, 0});
}

// The keys of the character whose UTF-8 form starts at line[i] (i advanced past it): a Latin-1
// character is its own code, as the window types it; a character of the Symbol font is its
// code there marked Greek ("α" is a{Greek}, "∞" the Symbol code 0xA5 marked so). Bytes that are
// no UTF-8 stay keys of their own. False with the message for a character neither form holds.
bool add_character(std::string_view line, size_t& i, std::vector<TypedKey>& keys, std::string& message) {
  size_t next = i;
  const char32_t cp = ts::decode_utf8_at(line, next);
  if (cp == ts::BAD_UTF8_SEQUENCE || cp <= 0xFF) {
    keys.push_back({cp == ts::BAD_UTF8_SEQUENCE ? static_cast<unsigned char>(line[i]) : static_cast<int>(cp),
                    NO_MODIFIERS, 0});
    i = cp == ts::BAD_UTF8_SEQUENCE ? i + 1 : next;
    return true;
  }
  // A Symbol code that is an ASCII sign would type that sign's operator.
  const unsigned char symbol = ts::unicode_to_symbol(cp);
  const bool letter = (symbol >= 'a' && symbol <= 'z') || (symbol >= 'A' && symbol <= 'Z');
  if (!letter && symbol < 0xA0) {
    char text[96];
    std::snprintf(text, sizeof text, "U+%04X at column %zu cannot be typed", static_cast<unsigned>(cp), i + 1);
    message = text;
    return false;
  }
  keys.push_back({symbol, NO_MODIFIERS, 0});
  keys.push_back({CMD_APPLY_GREEK_FONT, NO_MODIFIERS, 0});
  i = next;
  return true;
}

}  // namespace

bool parse_typed_line(std::string_view line, std::vector<TypedKey>& keys, std::string* error) {
  keys.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c != '{') {
      std::string message;
      if (!add_character(line, i, keys, message)) return fail(keys, error, message);
      continue;
    }
    if (i + 1 < line.size() && line[i + 1] == '{') {
      keys.push_back({'{', NO_MODIFIERS, 0});
      i += 2;
      continue;
    }
    const size_t close = line.find('}', i);
    if (close == std::string_view::npos) return fail(keys, error, "unclosed '{' at column " + std::to_string(i + 1));
    const std::string_view inside = line.substr(i + 1, close - i - 1);
    const size_t blank = inside.find(' ');
    const std::string name(inside.substr(0, blank));
    const std::string arg = blank == std::string_view::npos ? std::string() : std::string(inside.substr(blank + 1));
    i = close + 1;
    if (name == "Word") {
      if (arg.empty()) return fail(keys, error, "{Word} needs a keyword");
      add_word(keys, arg);
      continue;
    }
    const EquationCommand* cmd = command_by_name(name);
    if (cmd == nullptr) return fail(keys, error, "unknown command {" + name + "}");
    if (cmd->id != 0) {
      if (!arg.empty()) return fail(keys, error, "{" + name + "} takes no argument");
      keys.push_back({0, NO_MODIFIERS, cmd->id});
      continue;
    }
    keys.push_back({cmd->code, arg.empty() ? std::string(NO_MODIFIERS) : arg, 0});
  }
  return true;
}

void type_keys(KeyTarget& target, const std::vector<TypedKey>& keys) {
  for (const TypedKey& k : keys) {
    if (k.command == 0) {
      target.key(k.code, k.arg.c_str());
      continue;
    }
    if (auto* region = dynamic_cast<docRegion*>(&target)) {
      region->OnCmdMsg(static_cast<unsigned>(k.command), 0, nullptr);
    } else if (const EquationCommand* cmd = command_by_id(k.command); cmd && cmd->feed == Feed::key) {
      target.key(cmd->code, NO_MODIFIERS);
    }
  }
}

bool type_keys(KeyTarget& target, std::string_view line, std::string* error) {
  std::vector<TypedKey> keys;
  if (!parse_typed_line(line, keys, error)) return false;
  type_keys(target, keys);
  return true;
}
