// The texts the worksheet test harness takes from its callers: the dump options, the argument
// of a one-file dump and the search-and-replace command. Never crashes; the parts found are
// parts of the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tsrytest/quick_test.h"
#include "tsrytest/search_replace.h"
#include "tsrytest/test_dump.h"

namespace {
void harness_fuzz_expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const tsrytest::DumpOptions options = tsrytest::parse_dump_options(text);
  harness_fuzz_expect(!options.compute_disabled || text.find("ComputeDisabledRegions") != std::string::npos,
                      "a keyword found that is not there");

  std::string path, rest;
  tsrytest::split_quick_test_argument(text, path, rest);
  harness_fuzz_expect(text.compare(0, path.size(), path) == 0, "the path is not the text's start");
  harness_fuzz_expect(path.size() + rest.size() <= text.size(), "more text than given");

  const tsrytest::ReplaceCommand command = tsrytest::parse_replace_command(text);
  harness_fuzz_expect(text.compare(0, command.path.size(), command.path) == 0, "the command's path is not its start");
  harness_fuzz_expect(command.find.find(' ') == std::string::npos && command.replace.find(' ') == std::string::npos,
                      "a word with a blank");
  std::string folder, single;
  tsrytest::replace_folder_of(command.path, folder, single);
  harness_fuzz_expect(folder.empty() || single.empty(), "both a folder and a single file");
  (void)tsrytest::names_worksheet_or_book(text);
  return 0;
}
