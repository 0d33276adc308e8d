// The test dump: every test case of a worksheet read (its regions calculated) in worksheet
// order, then evaluated, and their performance and error lines written as one text.
#pragma once

#include <cstdint>
#include <string>

class docDocument;

namespace tsrytest {

class RegionCursor;

// The dump's options, parsed from a text: "UseGlobalPrecision" (its digit count read behind the
// keyword and one separating character) and "ComputeDisabledRegions".
struct DumpOptions {
  bool use_global_precision = false;
  int32_t global_digits = 0;
  bool compute_disabled = false;
};
DumpOptions parse_dump_options(const std::string& text);

// The developer preferences that leave lines out: "DEBUGMaskErrorMessages" and
// "DEBUGMaskPerformanceMessages" (section "Preferences", default 0).
struct DumpMasks {
  bool errors = false;
  bool performance = false;
};
DumpMasks read_dump_masks();

// True when the cursor stands on a ".testcase" text (it is left so that reading starts
// there); false at a ".end" text or at the end. Equation regions passed over are calculated
// (disabled ones only with `compute_disabled`, which enables them).
bool find_next_test_case(RegionCursor& it, docDocument& doc, bool compute_disabled);

// The dump of the worksheet with the options: lines ending in line feeds. `file_name` names the
// worksheet in the precision warning.
std::string dump_test(docDocument& doc, const std::string& options, const DumpMasks& masks,
                      const std::string& file_name);
// The same with the worksheet's own file name and the preferences' masks.
std::string dump_test(docDocument& doc, const std::string& options);

}  // namespace tsrytest
