#include "parse_errors.h"

#include "compile_state.h"
#include "flo2/parser.h"
#include "string_table.h"

namespace flo2_detail {
namespace {

bool has(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Strings 183 or 184 for a function header holding "=".
std::string optional_diagnosis(const std::string& report) {
  const auto eq = report.rfind('=');
  if (eq == std::string::npos) return {};
  const auto comma = report.rfind(',');
  if (comma != std::string::npos && eq < comma) return string_resource(183);
  return string_resource(184);
}

}  // namespace

std::string diagnose(const std::string& report, const std::string& buffer) {
  for (size_t i = buffer.size(); i-- > 1;) {
    const char c = buffer[i];
    switch (c) {
      case '(':
        return string_resource(has(report, "function") ? 186 : 188);
      case ')':
        if (!has(report, "function")) return string_resource(188);
        return string_resource(182) + optional_diagnosis(report);
      case '*': case '+': case '-': case '/': case '^':
        return string_resource(179);
      case ',': case ';': {
        std::string added;
        for (size_t j = i; j-- > 0;) {
          if (buffer[j] == '[') added += string_resource(180);
          if (buffer[j] == '{') added += string_resource(181);
        }
        if (added.empty() && has(report, "function"))
          added = string_resource(182) + optional_diagnosis(report);
        if (added.empty()) added = string_resource(185);
        return added;
      }
      case '[': case ']':
        return string_resource(180);
      case '{': case '}':
        return string_resource(181);
      default:
        break;
    }
  }
  return {};
}

void report_error(const std::string& message, const std::string* buffer) {
  ThreadCompileState& st = compile_state();
  std::string report = message + ": \r\n\t" + st.line_text + "\r\n";
  if (buffer) report += diagnose(report, *buffer);
  if (st.parser) st.parser->setErrorString(report);
}

}  // namespace flo2_detail
