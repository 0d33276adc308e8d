// A worksheet built from a request script and calculated by the document prints the same lines
// as the request-script calculator for the same script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sheet_fixture.h"
#include "tsrysheet/script_sheet.h"

namespace tsrysheet::testing {
namespace {

// An error line keeps its key: the calculator names the place in its own request ("undefined
// variable: kN", "(argument 1 of tanh)"), the worksheet hangs the error at the node instead.
std::string comparable(const std::string& line) {
  if (line.rfind("error: ", 0) != 0) return line;
  const size_t end = line.find_first_of(":(", 7);
  std::string key = line.substr(0, end);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

void expect_same_lines(const Lines& sheet, const Lines& calculator) {
  ASSERT_FALSE(calculator.empty());
  for (const auto& [k, line] : calculator) {
    auto found = sheet.find(k);
    ASSERT_NE(found, sheet.end()) << "region " << k << " printed nothing; the calculator: " << line;
    EXPECT_EQ(comparable(found->second), comparable(line)) << "region " << k;
  }
  for (const auto& [k, line] : sheet)
    EXPECT_TRUE(calculator.count(k) != 0) << "region " << k << " printed only by the worksheet: " << line;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a script without its directive lines of one kind.
std::string without(const std::string& script, const std::string& directive) {
  std::istringstream in(script);
  std::string out, line;
  while (std::getline(in, line))
    if (line.rfind(directive, 0) != 0) out += line + "\n";
  return out;
}

// Directives a worksheet has no step for: the worksheet path refuses them, the rest of the
// script still prints the calculator's lines.
const char* const kRefusedDirectives[] = {"@unit", "@set", "@remove"};

TEST_F(SheetTest, EveryExampleScript) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TS_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".req") continue;
    ++scripts;
    SCOPED_TRACE(entry.path().filename().string());
    std::string script = read_file(entry.path());
    for (const std::string directive : kRefusedDirectives) {
      if (script.find("\n" + directive + " ") == std::string::npos) continue;
      EXPECT_THROW(sheet_lines(script), SheetError) << directive;
      script = without(script, directive);
    }
    doc = std::make_unique<docDocument>(true, &framework);
    expect_same_lines(sheet_lines(script), calculator_lines(script));
  }
  EXPECT_GE(scripts, 7);
}

}  // namespace
}  // namespace tsrysheet::testing
