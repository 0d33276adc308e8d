#include "graphs/trace2d.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED(trace2D, tsObject, 0);

namespace {

// The style values travel as compressed counts; one outside their range (never made by the
// program) is written as 0 rather than failing the save.
uint32_t as_count(int32_t v) {
  return v < 0 || static_cast<uint32_t>(v) > tsCompressedUint32::maxCompressedUint32 ? 0u
                                                                                    : static_cast<uint32_t>(v);
}

int32_t read_count(tsArchive& ar) {
  uint32_t v = 0;
  ar >> tsCompressedUint32(&v);
  return static_cast<int32_t>(v);  // at most 0x3FFFFFFF
}

}  // namespace

trace2D trace2D::numbered(int n) {
  trace2D t;
  t.line_style = n % 4 + 1;
  t.colour = n % 7;
  return t;
}

bool trace2D::same_style(const trace2D& o) const {
  return symbol == o.symbol && line_style == o.line_style && colour == o.colour &&
         type == o.type && line_weight == o.line_weight && saved_weight == o.saved_weight &&
         name == o.name;
}

void trace2D::write(tsArchive& ar, uint16_t version) const {
  const int32_t written_type = trace_type_written(type, version);
  ar << tsCompressedUint32(as_count(line_style)) << tsCompressedUint32(as_count(colour));
  const bool no_name = !name.has_value();
  ar.Write_Bits(symbol == 0, written_type == 0, line_weight == 1, saved_weight == 1, no_name);
  if (symbol != 0) ar << tsCompressedUint32(as_count(symbol));
  if (written_type != 0) ar << tsCompressedUint32(as_count(written_type));
  if (line_weight != 1) ar << tsCompressedUint32(as_count(line_weight));
  if (saved_weight != 1) ar << tsCompressedUint32(as_count(saved_weight));
  if (!no_name) ar.Write_String(*name);
}

void trace2D::read(tsArchive& ar, uint16_t) {
  line_style = read_count(ar);
  colour = read_count(ar);
  int symbol_default = 0, type_default = 0, weight_default = 0, saved_default = 0, no_name = 0;
  ar.Read_Bits(symbol_default, type_default, weight_default, saved_default, no_name);
  symbol = symbol_default ? 0 : read_count(ar);
  type = type_default ? 0 : read_count(ar);
  line_weight = weight_default ? 1 : read_count(ar);
  saved_weight = saved_default ? 1 : read_count(ar);
  if (no_name)
    name.reset();
  else
    name = ar.Read_String();
}

bool trace_name_is_custom(const char* name, int n) {
  if (name == nullptr) return false;
  char default_name[32];
  std::snprintf(default_name, sizeof default_name, "trace %d", n + 1);
  if (std::strcmp(name, default_name) == 0) return false;
  const size_t length = std::strlen(name);
  return std::any_of(name, name + length,
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; });
}
