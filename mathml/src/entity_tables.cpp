#include "mathml/entity_tables.h"

#include <cstdint>
#include <map>
#include <string>

#include "platform/symbol_font.h"

namespace mathml {
namespace {

struct EntityRow {
  const char* name;
  const char* text;
};

// In insertion order; a later row replaces an earlier value under the same key.
constexpr EntityRow ROWS[] = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"colon", ":"}, {"equals", "="},
    // Greek letters of the Symbol font
    {"Agr", "\\A"}, {"alpha", "\\a"}, {"Bgr", "\\B"}, {"beta", "\\b"}, {"KHgr", "\\C"},
    {"chi", "\\c"}, {"Delta", "\\D"}, {"delta", "\\d"}, {"Egr", "\\E"}, {"epsiv", "\\e"},
    {"PHgr", "\\F"}, {"phi", "\\f"}, {"Ggr", "\\G"}, {"ggr", "\\g"}, {"EEgr", "\\H"},
    {"eegr", "\\h"}, {"Igr", "\\I"}, {"igr", "\\i"}, {"THgr", "\\J"}, {"phgr", "\\j"},
    {"Kgr", "\\K"}, {"kgr", "\\k"}, {"Lgr", "\\L"}, {"lgr", "\\l"}, {"Mgr", "\\M"},
    {"mgr", "\\m"}, {"Ngr", "\\N"}, {"ngr", "\\n"}, {"Ogr", "\\O"}, {"ogr", "\\o"},
    {"Pgr", "\\P"}, {"pgr", "\\p"}, {"THgr", "\\Q"}, {"thgr", "\\q"}, {"Rgr", "\\R"},
    {"rgr", "\\r"}, {"Sgr", "\\S"}, {"sgr", "\\s"}, {"Tgr", "\\T"}, {"tgr", "\\t"},
    {"Ugr", "\\U"}, {"ugr", "\\u"}, {"OHgr", "\\W"}, {"ohgr", "\\w"}, {"Xi", "\\X"},
    {"xi", "\\x"}, {"Psi", "\\Y"}, {"psi", "\\y"}, {"Zgr", "\\Z"}, {"zgr", "\\z"},
    {"infin", "\\\xA5"},
    // signs of the Symbol font
    {"Upsi", "\\\xA1"}, {"prop", "\\\xB5"}, {"empty", "\\\xC6"}, {"hArr", "\\\xDB"},
    {"acute", "\\\xA2"}, {"PartialD", "\\\xB6"}, {"cap", "\\\xC7"}, {"lArr", "\\\xDC"},
    {"fscr", "\\\xA6"}, {"bull", "\\\xB7"}, {"cup", "\\\xC8"}, {"uArr", "\\\xDD"},
    {"clubs", "\\\xA7"}, {"divide", "\\\xB8"}, {"sup", "\\\xC9"}, {"rArr", "\\\xDE"},
    {"diams", "\\\xA8"}, {"ap", "\\\xBB"}, {"supe", "\\\xCA"}, {"dArr", "\\\xDF"},
    {"hearts", "\\\xA9"}, {"hellip", "\\\xBC"}, {"NotSubset", "\\\xCB"}, {"diam", "\\\xE0"},
    {"spades", "\\\xAA"}, {"boxv", "\\\xBD"}, {"sub", "\\\xCC"}, {"lang", "\\\xE1"},
    {"lrarr", "\\\xAB"}, {"boxh", "\\\xBE"}, {"sube", "\\\xCD"}, {"Sgr", "\\\xE5"},
    {"uarr", "\\\xAD"}, {"isin", "\\\xCE"}, {"int", "\\\xF2"}, {"darr", "\\\xAF"},
    {"aleph", "\\\xC0"}, {"notin", "\\\xCF"}, {"lbrace", "\\\xED"}, {"cir", "\\\xB0"},
    {"Ffr", "\\\xC1"}, {"ang", "\\\xD0"}, {"rbrace", "\\\xFD"}, {"plusmn", "\\\xB1"},
    {"Rfr", "\\\xC2"}, {"nabla", "\\\xD1"}, {"radic", "\\\xD6"}, {"weierp", "\\\xC3"},
    {"reg", "\\\xD2"}, {"times", "\\\xB4"}, {"otimes", "\\\xC4"}, {"Pgr", "\\\xD5"},
    {"not", "\\\xD8"},
    {"deg", "\xB0"},
};

struct EntityTables {
  std::map<std::string, std::string, std::less<>> by_name;
  std::map<std::string, std::string, std::less<>> by_text;

  void build() {
    by_name.clear();
    by_text.clear();
    for (const EntityRow& row : ROWS) {
      by_name[row.name] = row.text;
      by_text[row.text] = row.name;
    }
  }
};

EntityTables& tables() {
  static EntityTables t = [] {
    EntityTables fresh;
    fresh.build();
    return fresh;
  }();
  return t;
}

const std::string* find(const std::map<std::string, std::string, std::less<>>& map,
                        std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

const std::string* lookup_entity_text(std::string_view name) { return find(tables().by_name, name); }
const std::string* lookup_entity_name(std::string_view text) { return find(tables().by_text, text); }
size_t entity_name_count() { return tables().by_name.size(); }
size_t entity_text_count() { return tables().by_text.size(); }
void reset_entity_tables() { tables().build(); }

std::string display_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') continue;
    const char32_t drawn = ts::symbol_to_unicode(static_cast<unsigned char>(text[i + 1]));
    if (drawn == 0) continue;
    out += entity_escape(text.substr(from, i - from));
    out += "&#" + std::to_string(static_cast<uint32_t>(drawn)) + ";";
    from = i + 2;
    ++i;
  }
  out += entity_escape(text.substr(from));
  return out;
}

std::string entity_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (const std::string* name = lookup_entity_name(text.substr(i, 2))) {
        out += '&';
        out += *name;
        out += ';';
        i += 2;
        continue;
      }
      // An unknown pair stays; the scan goes on at the character after the backslash.
      out += '\\';
      ++i;
      continue;
    }
    if (const std::string* name = lookup_entity_name(text.substr(i, 1))) {
      out += '&';
      out += *name;
      out += ';';
    } else {
      out += text[i];
    }
    ++i;
  }
  return out;
}

std::string escape_text(std::string_view text, bool twice) {
  std::string once = entity_escape(text);
  return twice ? entity_escape(once) : once;
}

}  // namespace mathml
