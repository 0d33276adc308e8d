// Text of the linear and quadratic reports: terms wrapped at a maximum line width.
#pragma once

#include <string>

class ReportWriter {
 public:
  explicit ReportWriter(std::string& out, int width = 60) : out_(out), width_(width) {}

  // Starts a line of terms with a label; wrapped lines are indented to its end.
  void Label(const std::string& text);
  // "c*x3": nothing for |c| <= 1e-10; the sign always, the magnitude when it is not 1.
  void Term(double c, int index, const char* name);
  // "c*x1^2" for i = j, else "c*x1*x2".
  void ProductTerm(double c, int i, int j, const char* name);
  // " = 5", " <= 5" or " >= 5", then the end of the line.
  void Relation(char kind, double value);
  void EndLine();
  // Plain text at the current column.
  void Write(const std::string& text);

 private:
  void Sign(double c);
  void Wrap();

  std::string& out_;
  int width_;
  int indentation_ = 0;
  int column_ = 0;
  bool first_ = true;
};

// printf-style formatting into a string (C locale).
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
