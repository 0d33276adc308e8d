// A worksheet's own regression tests. A test case is a run of regions: text regions that begin
// with a marker (".testcase", a kind marker, optionally ".prec" and ".performance"), then an
// answer region (the expected value) and a test region (the region under test). `read` takes
// one test case from the worksheet and calculates the regions it counts; `evaluate` compares
// the two regions' current engine values and appends readable lines to the error log.
#pragma once

#include <cstdint>
#include <string>

#include "values/records.h"

class docDocument;
class docRegion;
class eqRegion;
class TextRegion;

namespace tsrytest {

// The worksheet's regions in reading order, with a place that can step back.
class RegionCursor {
 public:
  explicit RegionCursor(docDocument& doc);
  // The region at the place (null at the end); the place moves on.
  docRegion* next();
  // The place moves to `region` (the next region `next` gives).
  void set(docRegion* region) { place_ = region; }

 private:
  docRegion* place_;
};

// Kinds of test case.
enum TestKind : int32_t { TK_NONE = 0, TK_COMPLEX = 1, TK_SCALAR = 2, TK_ARRAY = 4, TK_ERROR = 5, TK_STRING = 6 };

// The markers a test-case text may begin with, in the order they are tried.
inline constexpr const char* kTestMarkers[] = {".testcase", ".scalar", ".complex", ".array",
                                              ".error",    ".string", ".prec",    ".performance"};

class docTestCase {
 public:
  docTestCase() = default;

  // Fills the test case from the cursor's place (a ".testcase" text), calculates the regions it
  // counts and leaves the cursor where the search for the next test case goes on.
  void read(RegionCursor& it, docDocument& doc, bool use_global_precision, int32_t global_digits,
            bool compute_disabled);
  // 1 when the test case passes, else 0 with its lines in the error log.
  int32_t evaluate();

  // The comparisons: 1 for equal, else 0 after appending their lines. The forms without values
  // take the regions' values.
  int32_t check_region_types(const sAnyval* answer, const sAnyval* test);
  int32_t check_scalars();
  int32_t check_scalars(const sAnyval* answer, const sAnyval* test);
  int32_t compare_scalar_values(double answer_re, double answer_im, double test_re, double test_im);
  int32_t compare_scalars(const sComplex* answer, const sComplex* test);
  int32_t check_arrays();
  int32_t check_arrays(const sAnyval* answer, const sAnyval* test);
  int32_t compare_arrays(const sMatrix* answer, const sMatrix* test, int32_t level);
  int32_t check_strings();
  int32_t check_strings(const sAnyval* answer, const sAnyval* test);
  int32_t compare_strings(const sString* answer, const sString* test, int32_t level);
  int32_t check_error();
  // `message`: the test region's error message key, null when it shows no error.
  int32_t check_error(const char* message);
  int32_t check_units();
  int32_t check_units(const sAnyval* answer_unit, const sAnyval* test_unit);
  int32_t compare_unit_powers(const sUnit* answer, const sUnit* test);

  int32_t number = 0;
  eqRegion* answer_region = nullptr;
  eqRegion* test_region = nullptr;
  int32_t kind = TK_NONE;
  double precision = 0;
  bool performance = false;
  bool multiple_test_regions = false;
  bool calculation_disabled = false;
  std::string expected_error;
  std::string error_log;
  std::string performance_log;

 private:
  // Applies the marker a lower-cased text begins with; false when it begins with none.
  bool apply_marker(const std::string& text, const std::string& lower, std::string& precision_text,
                    bool& precision_seen);
  void error_line(const std::string& message);
  void detail_line(const std::string& text);
  void recursion_line(int32_t level);
  int32_t scalars_differ(double ar, double ai, double tr, double ti, double err, const std::string& where);
  int32_t nested_difference(const std::string& message, int32_t level);
};

// The relative error of test c + di against answer a + bi (the distance itself when the answer
// is 0; see the harness rules for infinite answers).
double test_relative_error(double a, double b, double c, double d);
// "%.15f", "%.15f + %.15fi" or "%.15fi", in the C locale.
std::string format_test_number(double re, double im);
// The region's current engine value (the first member of a pair or a value with unit); null
// when it has none.
const sAnyval* test_region_value(eqRegion* region);
// The unit of the region's value (the second member of a pair or a value with unit), or null.
const sAnyval* test_region_unit(eqRegion* region);
// The whole text of a text region.
std::string text_region_text(TextRegion& region);
// Lower-cased (ASCII) copy.
std::string lower_test_text(const std::string& text);
// Sends the region's request when it changed and takes its answer from the document's engine.
void calculate_test_region(docDocument& doc, eqRegion& region);
// Enables a disabled region (sent again as a calculated request); it stays enabled.
void enable_test_region(eqRegion& region);

// The process-wide stopwatch of the timed test regions.
class TestStopwatch {
 public:
  static void start();
  static void stop();
  // The last measured time in milliseconds.
  static int64_t last_milliseconds();
  static int64_t total_milliseconds();
  // Back to the state at load (tests).
  static void reset();
};

}  // namespace tsrytest
