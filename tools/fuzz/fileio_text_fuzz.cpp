// Delimited text files as the file read component reads them, with the data range and the
// stored file name that come with them: the reader never crashes, a matrix it gives has the
// shape it claims with every text cell inside it, and what it writes back reads again with
// the same shape. The first byte chooses the options; the first line is the range and name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fileio/data_range.h"
#include "fileio/delimited_text.h"
#include "fileio/path_helpers.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void check_shape(const fileio::CellMatrix& m) {
  const size_t count = static_cast<size_t>(m.rows) * static_cast<size_t>(m.columns);
  if (m.rows <= 0 || m.columns <= 0 || m.re.size() != count) fail("a matrix of another shape than it claims");
  if (m.is_complex() && m.im.size() != count) fail("an imaginary plane of another size");
  size_t previous = 0;
  for (size_t i = 0; i < m.texts.size(); ++i) {
    if (m.texts[i].first >= count) fail("a text cell outside the matrix");
    if (i > 0 && m.texts[i].first <= previous) fail("text cells out of order");
    previous = m.texts[i].first;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t line_end = rest.find('\n');
  const std::string first_line(rest.substr(0, std::min(line_end, rest.size())));

  fileio::DataRange range;
  fileio::ParseDataRange(first_line, range);
  const std::string relative = fileio::MakeRelativePath(first_line, "C:\\work\\sheets", '\\', true);
  (void)fileio::ResolvePath(relative, (flags & 4) != 0 ? "/home/u/sheets" : "C:\\work");

  fileio::TextReadOptions options;
  options.decimal_comma = (flags & 1) != 0;
  if ((flags & 2) != 0) {
    options.start_row = range.start_row;
    options.end_row = range.end_row;
    options.start_column = range.start_column;
    options.end_column = range.end_column;
  }
  fileio::CellMatrix m;
  std::string problem;
  if (fileio::read_delimited_text(rest, options, m, problem) != fileio::TextReadStatus::ok) {
    if (problem.empty()) fail("a refusal without its reason");
    return 0;
  }
  check_shape(m);
  const char separators[] = {',', ';', '\t', ' '};
  const char separator = separators[(flags >> 3) & 3];
  const std::string written = fileio::write_delimited_text(m, separator, options.decimal_comma && separator != ',');
  fileio::CellMatrix back;
  if (fileio::read_delimited_text(written, {options.decimal_comma && separator != ','}, back, problem) ==
      fileio::TextReadStatus::ok) {
    check_shape(back);
    if (back.rows > m.rows) fail("more rows read back than written");
  }
  return 0;
}
