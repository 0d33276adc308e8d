// Test dumps as stored beside the worksheets: read from their bytes (checked: size, NUL bytes,
// line ends), split into the entries of the test cases, and compared with a new dump.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tsrytest {

// The largest stored dump read (bytes).
inline constexpr size_t kLargestStoredDump = 16u << 20;

// One entry of a dump: the lines of one test case (its ERROR, WARNING and PERFORMANCE lines
// with the detail lines after them), or a line that names no test case.
struct DumpEntry {
  std::string key;                 // "test case N", or "worksheet" for other lines
  std::vector<std::string> lines;  // without line ends
};

struct StoredDump {
  std::vector<DumpEntry> entries;
};

// Reads a dump's text. CR LF and lone CR end lines as LF does; a final line without a line
// end counts. False, with the reason, for a text larger than kLargestStoredDump or one that
// holds a NUL byte.
bool read_stored_dump(std::string_view bytes, StoredDump& out, std::string& problem);

// A line as compared: the measured time of a PERFORMANCE line is left out (it differs from run
// to run); every other line stays as it is.
std::string comparable_line(const std::string& line);

// One difference between a stored dump and a new one.
struct DumpDifference {
  std::string key;
  std::vector<std::string> expected;  // the stored lines (empty: the entry is new)
  std::vector<std::string> found;     // the new lines (empty: the entry went away)
};

// The entries whose lines differ, in the order of the new dump, then the stored entries that
// the new dump no longer has.
std::vector<DumpDifference> compare_dumps(const StoredDump& expected, const StoredDump& found);

// The differences as a readable report: for each, its key, then "-" lines expected and "+"
// lines found.
std::string describe_differences(const std::vector<DumpDifference>& differences);

}  // namespace tsrytest
