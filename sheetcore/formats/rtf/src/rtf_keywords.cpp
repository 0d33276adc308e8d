#include "rtf/rtf_keywords.h"

#include <cstring>
#include <iterator>

namespace rtf {
namespace {

struct Row {
  const char* text;
  int id;
};

// In the order look-ups try them. A field is read for its result (a link's text), its
// instruction skipped with the "*" group that holds it.
constexpr Row kTable[] = {
    {"*", -2},          {"stylesheet", 6},  {"pict", 2},        {"object", 3},      {"eqn", 4},
    {"bitmap", 5},      {"atnid", -2},      {"footnote", -2},   {"annotation", -2}, {"header", -2},
    {"footer", -2},     {"info", -2},       {"field", -1},      {"xe", -2},         {"bxe", -2},
    {"ixe", -2},        {"txe", -2},        {"rxe", -2},        {"tc", -2},         {"bkmk", -2},
    {"colortbl", 1},    {"fonttbl", 0},     {"rtf", -1},        {"ansi", -1},       {"mac", -1},
    {"pc", -1},         {"pca", -1},        {"deff", 100},      {"plain", 101},     {"cf", 102},
    {"f", 103},         {"fs", 104},        {"b", 105},         {"i", 106},         {"ul", 107},
    {"strike", 108},    {"link", 119},      {"objclass", 120},  {"objdata", 122},   {"rsltpict", 121},
    {"result", 123},    {"wmetafile", 124}, {"picw", 125},      {"pich", 126},      {"picwgoal", 130},
    {"pichgoal", 131},  {"picbmp", 127},    {"picbpp", 128},    {"bin", 129},       {"dn", 109},
    {"up", 110},        {"par", 111},       {"pard", 112},      {"li", 113},        {"fi", 114},
    {"ri", 134},        {"ql", 115},        {"qr", 116},        {"qc", 117},        {"qj", 118},
    {"fi", 114},        {"{", 200},         {"}", 200},         {"\\", 200},        {"'", 201},
    {"red", 300},       {"green", 301},     {"blue", 302},      {"fnil", 400},      {"froman", 401},
    {"fswiss", 402},    {"fmodern", 403},   {"fscript", 404},   {"fdecor", 405},    {"ftech", 406},
    {"fbidi", 407},     {"tab", 500},       {"fcharset", 502},  {"tx", 503},        {"s", 132},
    {"sbasedon", 133},  {"rquote", 504},    {"lquote", 504},    {"rdblquote", 505}, {"ldblquote", 505},
    {"page", 507},      {"posx", 508},      {"posy", 509},      {"absnoovrlp", 510}, {"phmrg", 511},
    {"pvmrg", 512},     {"absw", 513},      {"absh", 514},      {"phcol", 515},     {"pvpara", 516},
};

}  // namespace

int keyword_id(const char* word) {
  if (word == nullptr) return kIgnored;
  for (const Row& row : kTable)
    if (std::strcmp(row.text, word) == 0) return row.id;
  return kIgnored;
}

const char* keyword_text(int id) {
  for (const Row& row : kTable)
    if (row.id == id) return row.text;
  return nullptr;
}

}  // namespace rtf
