#include "tsrytest/test_case.h"

#include <strings.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "platform/c_locale.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "values/embedded.h"

namespace tsrytest {

namespace {

std::string test_case_printf(const char* format, double value) {
  ts::ScopedCLocale c_locale;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

bool starts_with_text(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// atoi and atof as the C library reads them (leading blanks, then a number, else 0).
int32_t test_case_atoi(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }
double test_case_atof(const std::string& text) { return ts::crt_strtod(text.c_str(), nullptr); }

std::string text_after_equals(const std::string& text) {
  const size_t eq = text.find('=');
  return eq == std::string::npos ? text : text.substr(eq + 1);
}

bool is_equation_type(const docRegion& r) { return strcasecmp(r.getType(), "EQN") == 0; }

const sAnyval* first_or_self(const sAnyval* v) {
  if (v != nullptr && (v->type == APair || v->type == UnitedValue))
    return reinterpret_cast<const sPair*>(v)->_first;
  return v;
}

struct TestStopwatchState {
  int nesting = 0;
  std::chrono::steady_clock::time_point started{};
  int64_t last_ms = 0;
  int64_t total_ms = 0;
};
TestStopwatchState& stopwatch_state() {
  static TestStopwatchState state;
  return state;
}

}  // namespace

// ---- cursor, values, stopwatch

RegionCursor::RegionCursor(docDocument& doc) : place_(doc.first_region()) {}

docRegion* RegionCursor::next() {
  docRegion* r = place_;
  if (r != nullptr) place_ = docDocument::next_region(r);
  return r;
}

double test_relative_error(double a, double b, double c, double d) {
  const long double la = a, lb = b, lc = c, ld = d;
  const long double m = std::sqrt(la * la + lb * lb);
  const long double dist = std::sqrt((la - lc) * (la - lc) + (lb - ld) * (lb - ld));
  if (std::isfinite(m)) return static_cast<double>(m == 0 ? dist : dist / m);
  const bool all_finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
  return static_cast<double>(all_finite ? dist : m);
}

std::string format_test_number(double re, double im) {
  if (im == 0) return test_case_printf("%.15f", re);
  if (re != 0) return test_case_printf("%.15f", re) + " + " + test_case_printf("%.15f", im) + "i";
  return test_case_printf("%.15f", im) + "i";
}

static const sAnyval* test_region_raw_value(eqRegion* region) {
  if (region == nullptr) return nullptr;
  ICEngServer2* engine = region->get_compute_engine();
  if (engine == nullptr || region->handle() == -3) return nullptr;
  sAnyval* value = nullptr;
  if (FAILED(engine->getValue(static_cast<int32_t>(region->handle()), &value))) return nullptr;
  return value;
}

const sAnyval* test_region_value(eqRegion* region) { return first_or_self(test_region_raw_value(region)); }

const sAnyval* test_region_unit(eqRegion* region) {
  const sAnyval* v = test_region_raw_value(region);
  if (v != nullptr && (v->type == APair || v->type == UnitedValue)) return reinterpret_cast<const sPair*>(v)->_second;
  return nullptr;
}

std::string text_region_text(TextRegion& region) {
  std::string text = region.text();
  if (text.size() > static_cast<size_t>(region.get_size())) text.resize(static_cast<size_t>(region.get_size()));
  return text;
}

std::string lower_test_text(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

void calculate_test_region(docDocument& doc, eqRegion& region) {
  if ((region.calc_status() & docRegion::CHANGED) != 0 || !region.request_sent())
    region.UpdateToComputeEngine(doc.engine());
  doc.answer_cycle().fetch(region);
}

void enable_test_region(eqRegion& region) {
  region.set_inhibit(false);
  region.Update();
}

void TestStopwatch::start() {
  TestStopwatchState& s = stopwatch_state();
  if (s.nesting == 0) s.started = std::chrono::steady_clock::now();
  ++s.nesting;
}

void TestStopwatch::stop() {
  TestStopwatchState& s = stopwatch_state();
  if (s.nesting == 0) return;
  if (--s.nesting == 0) {
    s.last_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s.started).count();
    s.total_ms += s.last_ms;
  }
}

int64_t TestStopwatch::last_milliseconds() { return stopwatch_state().last_ms; }
int64_t TestStopwatch::total_milliseconds() { return stopwatch_state().total_ms; }
void TestStopwatch::reset() { stopwatch_state() = TestStopwatchState{}; }

// ---- reading

bool docTestCase::apply_marker(const std::string& text, const std::string& lower, std::string& precision_text,
                               bool& precision_seen) {
  if (starts_with_text(lower, ".testcase")) {
    number = test_case_atoi(text_after_equals(lower));
  } else if (starts_with_text(lower, ".scalar")) {
    kind = TK_SCALAR;
  } else if (starts_with_text(lower, ".complex")) {
    kind = TK_COMPLEX;
  } else if (starts_with_text(lower, ".array")) {
    kind = TK_ARRAY;
  } else if (starts_with_text(lower, ".error")) {
    kind = TK_ERROR;
    expected_error = text_after_equals(text);
  } else if (starts_with_text(lower, ".string")) {
    kind = TK_STRING;
  } else if (starts_with_text(lower, ".prec")) {
    precision_text = lower.substr(5);
    precision_seen = true;
  } else if (starts_with_text(lower, ".performance")) {
    performance = true;
  } else {
    return false;
  }
  return true;
}

void docTestCase::read(RegionCursor& it, docDocument& doc, bool use_global_precision, int32_t global_digits,
                       bool compute_disabled) {
  answer_region = nullptr;
  test_region = nullptr;
  performance = false;
  multiple_test_regions = false;
  calculation_disabled = false;
  bool counted = false;
  std::string precision_text;
  bool precision_seen = false;
  int32_t k = 1;
  while (docRegion* r = it.next()) {
    if (auto* text_region = dynamic_cast<TextRegion*>(r)) {
      const std::string text = text_region_text(*text_region);
      const std::string lower = lower_test_text(text);
      if (counted) {
        bool marker = false;
        for (const char* m : kTestMarkers) marker = marker || starts_with_text(lower, m);
        if (marker) {
          // The next search starts at the region before this one.
          docRegion* before = r == doc.first_region() ? r : docDocument::prev_region(r);
          it.set(before);
          return;
        }
      }
      apply_marker(text, lower, precision_text, precision_seen);
      continue;
    }
    if (!is_equation_type(*r) || (kind == TK_NONE && !performance)) continue;
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    counted = true;
    const bool performance_only = kind == TK_NONE && performance;
    if (answer_region == nullptr && kind != TK_ERROR && !performance_only) {
      answer_region = eq;
      if (eq->get_inhibit() != 0) {
        if (!compute_disabled) {
          calculation_disabled = true;
          continue;
        }
        enable_test_region(*eq);
      }
      calculate_test_region(doc, *eq);
      continue;
    }
    if (test_region != nullptr) multiple_test_regions = true;
    test_region = eq;
    if (precision_seen) {
      precision = test_case_atof(precision_text);
    } else {
      const int64_t digits = use_global_precision ? global_digits
                                                  : static_cast<int64_t>(eq->answer_format().GetDisplayPrecision());
      precision = std::pow(10.0, -static_cast<double>(digits));
    }
    if (eq->get_inhibit() != 0) {
      if (!compute_disabled) {
        calculation_disabled = true;
        ++k;
        continue;
      }
      enable_test_region(*eq);
    }
    if (performance) {
      TestStopwatch::start();
      calculate_test_region(doc, *eq);
      TestStopwatch::stop();
      char line[160];
      std::snprintf(line, sizeof line, "PERFORMANCE: Test case %d, Test region %d, Time == %ld milliseconds\n", number,
                    k, static_cast<long>(static_cast<int32_t>(TestStopwatch::last_milliseconds())));
      performance_log += line;
    } else {
      calculate_test_region(doc, *eq);
    }
    ++k;
  }
}

// ---- evaluating

void docTestCase::error_line(const std::string& message) {
  error_log += "ERROR: Test case " + std::to_string(number) + message;
}

void docTestCase::detail_line(const std::string& text) { error_log += "ERROR:\t\t" + text; }

void docTestCase::recursion_line(int32_t level) {
  if (level > 0) detail_line("[Recursion Level " + std::to_string(level) + "].\n");
}

int32_t docTestCase::evaluate() {
  if (kind == TK_NONE && !performance) {
    error_line(", is of unknown type.\n");
    return 0;
  }
  if (calculation_disabled) {
    error_log += "WARNING: Test case " + std::to_string(number) + ", calculation disabled.\n";
    return 0;
  }
  if (multiple_test_regions) {
    if (kind == TK_NONE) return 1;
    error_line(", has multiple test regions.\n");
    return 0;
  }
  switch (kind) {
    case TK_NONE: return 1;
    case TK_COMPLEX:
    case TK_SCALAR: return check_scalars() != 0 ? check_units() : 0;
    case TK_ARRAY: return check_arrays() != 0 ? check_units() : 0;
    case TK_ERROR: return check_error();
    case TK_STRING: return check_strings();
    default:
      error_line(", is of unknown type.\n");
      return 0;
  }
}

int32_t docTestCase::check_region_types(const sAnyval* answer, const sAnyval* test) {
  if (answer == nullptr) {
    error_line(", required answer equation region is missing.\n");
    return 0;
  }
  if (test == nullptr) {
    error_line(", required test equation region is missing.\n");
    return 0;
  }
  if (answer->type != test->type) {
    error_line(", region type mismatch.\n");
    return 0;
  }
  return 1;
}

int32_t docTestCase::check_scalars() {
  return check_scalars(test_region_value(answer_region), test_region_value(test_region));
}

int32_t docTestCase::check_scalars(const sAnyval* answer, const sAnyval* test) {
  if (check_region_types(answer, test) == 0) return 0;
  if (answer->type != Num) {
    error_line(", required answer region is not a scalar.\n");
    return 0;
  }
  return compare_scalars(reinterpret_cast<const sComplex*>(answer), reinterpret_cast<const sComplex*>(test));
}

int32_t docTestCase::compare_scalars(const sComplex* answer, const sComplex* test) {
  return compare_scalar_values(answer->data.rp, answer->data.ip, test->data.rp, test->data.ip);
}

int32_t docTestCase::scalars_differ(double ar, double ai, double tr, double ti, double err, const std::string& where) {
  if (!std::isfinite(err)) {
    error_line(", equation test results in overflow" + where + ".\n");
    return 1;
  }
  if (err <= precision) return 0;
  const std::string answer = format_test_number(ar, ai);
  const std::string test = format_test_number(tr, ti);
  if (strcasecmp(answer.c_str(), test.c_str()) == 0) return 0;
  error_line(", scalars not equal" + where + ".\n");
  detail_line("Answer Scalar == " + answer + ", Test Scalar == " + test + ".\n");
  detail_line("Relative Error == " + test_case_printf("%.15f", err) + ", Precision == " +
              test_case_printf("%.15f", precision) + ".\n");
  return 1;
}

int32_t docTestCase::compare_scalar_values(double answer_re, double answer_im, double test_re, double test_im) {
  const double err = test_relative_error(answer_re, answer_im, test_re, test_im);
  return scalars_differ(answer_re, answer_im, test_re, test_im, err, "") != 0 ? 0 : 1;
}

int32_t docTestCase::check_arrays() {
  return check_arrays(test_region_value(answer_region), test_region_value(test_region));
}

int32_t docTestCase::check_arrays(const sAnyval* answer, const sAnyval* test) {
  if (check_region_types(answer, test) == 0) return 0;
  if (answer->type != Mat) {
    error_line(", required answer region is not an array.\n");
    return 0;
  }
  return compare_arrays(reinterpret_cast<const sMatrix*>(answer), reinterpret_cast<const sMatrix*>(test), 0);
}

int32_t docTestCase::nested_difference(const std::string& message, int32_t level) {
  error_line(message);
  recursion_line(level);
  return 0;
}

int32_t docTestCase::compare_arrays(const sMatrix* answer, const sMatrix* test, int32_t level) {
  const int32_t rows = answer->data.dims[0], cols = answer->data.dims[1];
  if (rows != test->data.dims[0]) {
    error_line(", number of rows in matrices not equal.\n");
    detail_line("Answer Number Rows == " + std::to_string(rows) + ", Test Number Rows == " +
                std::to_string(test->data.dims[0]) + ".\n");
    recursion_line(level);
    return 0;
  }
  if (cols != test->data.dims[1]) {
    error_line(", number of columns in matrices not equal.\n");
    detail_line("Answer Number Columns == " + std::to_string(cols) + ", Test Number Columns == " +
                std::to_string(test->data.dims[1]) + ".\n");
    recursion_line(level);
    return 0;
  }
  const auto element = [](const sMatrix* m, int32_t r, int32_t c, double& re, double& im) {
    const size_t at = static_cast<size_t>(c) * static_cast<size_t>(m->_anr) + static_cast<size_t>(r);
    re = m->data.rvp != nullptr ? m->data.rvp[at] : 0.0;
    im = m->data.ivp != nullptr ? m->data.ivp[at] : 0.0;
  };
  const auto nested_kind = [](const sAnyval* v) { return v->type == Str ? 1 : v->type == Mat ? 2 : 0; };
  for (int32_t c = 0; c < cols; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      double ar = 0, ai = 0, tr = 0, ti = 0;
      element(answer, r, c, ar, ai);
      element(test, r, c, tr, ti);
      const sAnyval* an = embedded_value(ar);
      const sAnyval* tn = embedded_value(tr);
      const std::string at = " at row " + std::to_string(r) + " and col " + std::to_string(c);
      if (an != nullptr && tn == nullptr)
        return nested_difference(", Answer array has nested info" + at + ", and Test array does not.\n", level);
      if (an == nullptr && tn != nullptr)
        return nested_difference(", Test array has nested info" + at + ", and Answer array does not.\n", level);
      if (an != nullptr) {
        const int ak = nested_kind(an), tk = nested_kind(tn);
        if (ak == 0)
          return nested_difference(", Answer array has nested info" + at + "that is neither a string nor an array.\n", level);
        if (tk == 0)
          return nested_difference(", Test array has nested info" + at + "that is neither a string nor an array.\n", level);
        if (ak == 2 && tk == 1)
          return nested_difference(", Answer array has nested array" + at + ", and Test array has nested string.\n", level);
        if (ak == 1 && tk == 2)
          return nested_difference(", Answer array has nested string" + at + ", and Test array has nested array.\n", level);
        const int32_t same =
            ak == 1 ? compare_strings(reinterpret_cast<const sString*>(an), reinterpret_cast<const sString*>(tn), level + 1)
                    : compare_arrays(reinterpret_cast<const sMatrix*>(an), reinterpret_cast<const sMatrix*>(tn), level + 1);
        if (same == 0) return 0;
        continue;
      }
      ar = plain_number(ar);
      tr = plain_number(tr);
      const double err = test_relative_error(ar, ai, tr, ti);
      if (scalars_differ(ar, ai, tr, ti, err, at) != 0) {
        recursion_line(level);
        return 0;
      }
    }
  }
  return 1;
}

int32_t docTestCase::check_strings() {
  return check_strings(test_region_value(answer_region), test_region_value(test_region));
}

int32_t docTestCase::check_strings(const sAnyval* answer, const sAnyval* test) {
  if (check_region_types(answer, test) == 0) return 0;
  if (answer->type != Str) {
    error_line(", required answer region is not a string.\n");
    return 0;
  }
  return compare_strings(reinterpret_cast<const sString*>(answer), reinterpret_cast<const sString*>(test), 0);
}

int32_t docTestCase::compare_strings(const sString* answer, const sString* test, int32_t level) {
  const char* a = answer->data.val != nullptr ? answer->data.val : "";
  const char* t = test->data.val != nullptr ? test->data.val : "";
  if (std::strcmp(a, t) == 0) return 1;
  error_line(", strings not equal.\n");
  detail_line(std::string("Answer String == \"") + a + "\", Test String == \"" + t + "\".\n");
  recursion_line(level);
  return 0;
}

int32_t docTestCase::check_error() {
  // An error test case without a counted region has nothing to ask for its error.
  if (test_region == nullptr) {
    error_line(", required test equation region is missing.\n");
    return 0;
  }
  const char* message = nullptr;
  {
    const void* owner = nullptr;
    int x = 0, y = 0;
    if (!test_region->getErrorInfo(owner, message, x, y)) message = nullptr;
  }
  return check_error(message);
}

int32_t docTestCase::check_error(const char* message) {
  if (message == nullptr || *message == '\0') {
    error_line(", missing error.\n");
    return 0;
  }
  if (strcasecmp(message, expected_error.c_str()) == 0) return 1;
  error_line(", incorrect error message.\n");
  detail_line("Desired error == \"" + expected_error + "\", Test error == \"" + message + "\".\n");
  return 0;
}

int32_t docTestCase::check_units() { return check_units(test_region_unit(answer_region), test_region_unit(test_region)); }

int32_t docTestCase::check_units(const sAnyval* answer_unit, const sAnyval* test_unit) {
  if (answer_unit == nullptr && test_unit == nullptr) return 1;
  if (answer_unit != nullptr && test_unit != nullptr) {
    if (answer_unit->type != Unit) {
      error_line(", answer region unit missing.\n");
      return 0;
    }
    if (test_unit->type != Unit) {
      error_line(", test region unit missing.\n");
      return 0;
    }
    return compare_unit_powers(reinterpret_cast<const sUnit*>(answer_unit), reinterpret_cast<const sUnit*>(test_unit));
  }
  error_line(answer_unit != nullptr ? ", test region unit missing.\n" : ", answer region unit missing.\n");
  return 0;
}

int32_t docTestCase::compare_unit_powers(const sUnit* answer, const sUnit* test) {
  for (int i = 0; i < 9; ++i) {
    if (answer->_powers.dims[i] != test->_powers.dims[i]) {
      error_line(", units do not match.\n");
      return 0;
    }
  }
  return 1;
}

}  // namespace tsrytest
