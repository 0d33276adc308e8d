// The parsers of pasted and typed text: quotes, tab tables, real, complex and fraction
// prefixes and their classification. Each answers within the text and the table it fills.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "valuehelpers/text_parsing.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

class CountingTable final : public TabTable {
 public:
  void resize(int r, int c) override {
    rows = r;
    cols = c;
  }
  bool set_cell(int index, const std::string& text) override {
    require(index >= 0 && index < rows * cols && !text.empty());
    ++cells;
    return (index + static_cast<int>(text.size())) % 7 != 0;  // refuse now and then
  }
  int rows = 0, cols = 0;
  long cells = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* c = text.c_str();
  const int n = static_cast<int>(std::strlen(c));

  std::string unquoted;
  unquote_string(text, unquoted);
  require(unquoted.size() <= text.size());

  int rows = 0, cols = 0;
  require(parse_tab_table(c, nullptr, rows, cols) == n && rows >= 1 && cols >= 1);
  if (int64_t{rows} * cols <= 100000) {
    CountingTable table;
    parse_tab_table(c, &table, rows, cols);
    require(table.cells == int64_t{rows} * cols || table.cells > 0);
  }

  double d = 0, re = 0, im = 0;
  const int real = parse_real_prefix(c, d);
  require(real >= 0 && real <= n);
  const int complex = parse_complex_prefix(c, re, im);
  require(complex >= 0 && complex <= n);
  int whole = 0, numerator = 0, denominator = 0;
  const int fraction = parse_fraction_prefix(c, whole, numerator, denominator);
  require(fraction >= 0 && fraction <= n && denominator >= 0);

  for (int mask = 1; mask <= 7; ++mask) {
    double value[2] = {0, 0};
    const int form = classify_number_text(text, mask, value);
    require(form == NUMBER_TEXT_NONE || (form & mask) != 0);
    require(form == 1 || form == 2 || form == 4 || form == 12 || form == 16);
    if (form == NUMBER_TEXT_FRACTION || form == NUMBER_TEXT_MIXED) require(std::isfinite(value[0]));
  }
  return 0;
}
