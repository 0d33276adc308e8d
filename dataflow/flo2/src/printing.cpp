// Printing values, messages and the variable list through the host's output callback.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "flo2/execute.h"
#include "flowvalues/value.h"

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
}

std::string imaginary_part(double x, bool scalar) {
  if (std::isnan(x)) return format("+ %s\t", "NaNi");
  if (std::isinf(x)) return format("+ %s\t", "Infi");
  if (scalar) return x >= 0 ? format("+ %#-.10gi\t", x) : format("- %#-.10gi\t", std::fabs(x));
  return x >= 0 ? format("+ %#-.*fi\t", 4, x) : format("- %#-.*fi\t", 4, std::fabs(x));
}

double chop(double x) { return std::fabs(x) < 0.00005 ? 0.0 : x; }

}  // namespace

int CExecute::opPrint(int s) {
  if (!valid(s)) return 1;
  const std::string label_name = name(s);
  int idx = running()->findSymbol(label_name.c_str());
  if (!idx) idx = s;
  CValue* v = running()->getDataValuefromSymbol(idx);
  if (!v) return fail(kUnassigned, label_name);
  const long r = v->getRows(), c = v->getCols();
  const long n = r * c;
  const bool short_form = v->isScalar() || (v->isVector() && n < 256);
  const std::string label =
      !label_name.empty() && (label_name[0] == '$' || label_name[0] == '_') ? "answer " : label_name;
  if (short_form) {
    line_text_ = "\r\n" + label;
  } else {
    output("\r\n");
    output(label);
  }
  const std::string dims = n != 0 ? format("[%ld;%ld] =\r\n", r, c) : std::string("=\r\n");
  if (short_form) {
    line_text_ += dims;
  } else {
    output(dims);
    line_text_.clear();
  }
  double m = 0.0;
  for (long i = 0; i < n; ++i) {
    if (interrupt_) return 0;
    const double re = v->getReElement(i), im = v->getImElement(i);
    if (std::isfinite(re)) m = std::max(m, std::fabs(re));
    if (std::isfinite(im)) m = std::max(m, std::fabs(im));
  }
  double f = 1.0;
  int e = 0;
  if (m != 0.0 && !(r == 1 && c == 1)) {
    if (m > 10000) {
      while (m * f > 10000) {
        f /= 10;
        ++e;
      }
    } else if (m < 0.0001) {
      while (m * f < 1) {
        f *= 10;
        --e;
      }
    }
  }
  if (f != 1.0) line_text_ += format("1.0e%03d *\r\n\r\n", e);
  if (n == 0) {
    line_text_ += "    [ ]";
    output(line_text_);
    return 0;
  }
  if (r == 1 && c == 1) {
    const double re = v->getReElement(0);
    if (std::isnan(re))
      line_text_ += format("%14s ", "NaN");
    else if (std::isinf(re))
      line_text_ += format("%14s ", "Inf");
    else
      line_text_ += format("%#14.10g ", re);
    if (v->isComplex()) line_text_ += imaginary_part(v->getImElement(0), true);
    output(line_text_);
    return 0;
  }
  for (long i = 0; i < r && !interrupt_; ++i) {
    for (long j = 0; j < c; ++j) {
      if (line_text_.size() > 4096 - 32) {
        line_text_ += format(" ...(+ %ld values)", c - j - 1);
        break;
      }
      const long k = i * c + j;
      const double re = v->getReElement(k) * f;
      if (std::isnan(re))
        line_text_ += format("%10s ", "NaN");
      else if (std::isinf(re))
        line_text_ += format("%10s ", "Inf");
      else
        line_text_ += format("%#10.*f ", 4, chop(re));
      if (v->isComplex()) {
        const double im = v->getImElement(k) * f;
        line_text_ += imaginary_part(std::isfinite(im) ? chop(im) : im, false);
      }
    }
    if (i != r - 1) line_text_ += "\r\n";
    output(line_text_);
    line_text_.clear();
  }
  return 0;
}

int CExecute::opSay(int s) {
  if (!valid(s)) return 1;
  output(std::string(name(s)) + "\r\n");
  return 0;
}

int CExecute::opListVars() {
  output("\r\n        Name       Size       Elements    Bytes    Complex\r\n");
  const CModule* m = running();
  long rows = 0, cols = 0;
  long long total = 0;
  for (int i = 1; i < m->numSymbols() && !interrupt_; ++i) {
    const CValue* v = m->getDataValuefromSymbol(i);
    const char* nm = m->getSymbolName(i);
    if (!v || nm[0] == '$' || nm[0] == '_') continue;
    if (v->isScalar() || v->isVector() || v->isMatrix()) {
      rows = v->getRows();
      cols = v->getCols();
    }
    const long long elements = static_cast<long long>(rows) * cols;
    const long long bytes = elements * (v->isReal() ? 8 : 16);
    total += bytes;
    output(format("%12s %6ld by %-6ld %7lld %9lld %8s\r\n", nm, rows, cols, elements, bytes,
                  v->isReal() ? "No" : "Yes"));
  }
  if (!interrupt_) output(format("\r\n\t%lld bytes data memory usage", total));
  return 0;
}
