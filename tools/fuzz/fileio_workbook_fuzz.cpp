// Spreadsheet workbooks as the file read component reads them: the bytes become a file that
// the workbook reader opens; it never crashes, and a sheet it gives has the shape it claims
// with every text cell inside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fileio/xls_workbook.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

const std::string& workbook_path() {
  static const std::string path = [] {
    char pattern[] = "/tmp/fileio_workbook_fuzzXXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) fail("no temporary file");
    close(fd);
    return std::string(pattern);
  }();
  return path;
}

}  // namespace

// FreeXL 1.0.6 keeps a small block when it gives up on some damaged files; that leak is the
// library's, not the reader's.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfreexl.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = workbook_path();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<std::string> names;
  std::string problem;
  if (!fileio::xls_sheet_names(path, names, problem)) return 0;
  for (const std::string& sheet : {std::string(), names.empty() ? std::string("x") : names.back()}) {
    fileio::CellMatrix m;
    if (fileio::read_xls_sheet(path, sheet, m, problem) != fileio::XlsReadStatus::ok) {
      if (problem.empty()) fail("a refusal without its reason");
      continue;
    }
    const size_t count = static_cast<size_t>(m.rows) * static_cast<size_t>(m.columns);
    if (m.rows <= 0 || m.columns <= 0 || m.re.size() != count) fail("a sheet of another shape than it claims");
    if (m.is_complex() && m.im.size() != count) fail("an imaginary plane of another size");
    for (const auto& [index, text] : m.texts)
      if (index >= count) fail("a text cell outside the sheet");
  }
  return 0;
}
