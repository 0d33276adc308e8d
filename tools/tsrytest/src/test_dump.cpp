#include "tsrytest/test_dump.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "locators/locator.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "tsrytest/test_case.h"
#include "valuehelpers/registry_dword.h"

namespace tsrytest {

DumpOptions parse_dump_options(const std::string& text) {
  DumpOptions o;
  static const std::string global = "UseGlobalPrecision";
  if (const size_t at = text.find(global); at != std::string::npos) {
    o.use_global_precision = true;
    const size_t digits = at + global.size() + 1;
    o.global_digits = digits < text.size() ? static_cast<int32_t>(std::strtol(text.c_str() + digits, nullptr, 10)) : 0;
  }
  o.compute_disabled = text.find("ComputeDisabledRegions") != std::string::npos;
  return o;
}

DumpMasks read_dump_masks() {
  DumpMasks m;
  m.errors = read_registry_dword("Preferences", "DEBUGMaskErrorMessages", 0) != 0;
  m.performance = read_registry_dword("Preferences", "DEBUGMaskPerformanceMessages", 0) != 0;
  return m;
}

bool find_next_test_case(RegionCursor& it, docDocument& doc, bool compute_disabled) {
  while (docRegion* r = it.next()) {
    if (auto* text = dynamic_cast<TextRegion*>(r)) {
      const std::string lower = lower_test_text(text_region_text(*text));
      if (lower.rfind(".testcase", 0) == 0) {
        it.set(r);
        return true;
      }
      if (lower == ".end") return false;
      continue;
    }
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    if (eq->get_inhibit() != 0) {
      if (!compute_disabled) continue;
      enable_test_region(*eq);
    }
    calculate_test_region(doc, *eq);
  }
  return false;
}

std::string dump_test(docDocument& doc, const std::string& options, const DumpMasks& masks,
                      const std::string& file_name) {
  const DumpOptions o = parse_dump_options(options);
  std::string log;
  if (doc.settings().format.GetDisplayPrecision() <= 1)
    log += "WARNING " + file_name + " has its document display precision set to 1 or 0.\n";
  RegionCursor it(doc);
  std::vector<std::unique_ptr<docTestCase>> cases;
  while (find_next_test_case(it, doc, o.compute_disabled)) {
    auto test = std::make_unique<docTestCase>();
    test->read(it, doc, o.use_global_precision, o.global_digits, o.compute_disabled);
    cases.push_back(std::move(test));
  }
  for (std::unique_ptr<docTestCase>& test : cases) {
    test->evaluate();
    if (!test->performance_log.empty() && !masks.performance) log += test->performance_log;
    if (!test->error_log.empty() && !masks.errors) log += test->error_log;
    test.reset();
  }
  return log;
}

std::string dump_test(docDocument& doc, const std::string& options) {
  std::string name;
  doc.get_file_name().WriteNoProtocol(name, 0);
  return dump_test(doc, options, read_dump_masks(), name);
}

}  // namespace tsrytest
