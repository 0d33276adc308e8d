#include "report_writer.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Coefficients this small are left out of a report.
constexpr double kNegligible = 1e-10;

}  // namespace

std::string format_text(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (size > 0) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(size));
  }
  va_end(args);
  return text;
}

void ReportWriter::Write(const std::string& text) {
  out_ += text;
  column_ += static_cast<int>(text.size());
}

void ReportWriter::Label(const std::string& text) {
  Write(text);
  indentation_ = column_ = static_cast<int>(text.size());
  first_ = true;
}

void ReportWriter::Sign(double c) {
  if (!first_) Write(" ");
  if (c > 0 && !first_) Write("+ ");
  if (c < 0) Write("- ");
  if (std::fabs(std::fabs(c) - 1) > kNegligible) Write(format_text("%lg", std::fabs(c)) + "*");
}

void ReportWriter::Term(double c, int index, const char* name) {
  if (!(std::fabs(c) > kNegligible)) return;
  Sign(c);
  Write(format_text("%s%d", name, index));
  Wrap();
  first_ = false;
}

void ReportWriter::ProductTerm(double c, int i, int j, const char* name) {
  if (!(std::fabs(c) > kNegligible)) return;
  Sign(c);
  Write(format_text("%s%d", name, i));
  if (i == j)
    Write("^2");
  else
    Write(format_text("*%s%d", name, j));
  Wrap();
  first_ = false;
}

void ReportWriter::Wrap() {
  if (column_ > width_) {
    out_ += "\r\n";
    out_.append(static_cast<size_t>(indentation_), ' ');
    column_ = indentation_;
  }
}

void ReportWriter::Relation(char kind, double value) {
  Write(kind == 'E' ? " = " : kind == 'L' ? " <= " : " >= ");
  Write(format_text("%lg", value));
  EndLine();
}

void ReportWriter::EndLine() {
  out_ += "\r\n";
  column_ = 0;
}
