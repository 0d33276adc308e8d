#include "test_sheet.h"

#include "script.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "tsrysheet/script_sheet.h"
#include "tsrytest/test_dump.h"

namespace tsrytest::testing {

void add_lines(docDocument& doc, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    int top = tsrysheet::kRegionStep;
    if (docRegion* last = doc.last_region()) top = last->getBox().top() + tsrysheet::kRegionStep;
    if (line.rfind("text:", 0) == 0) {
      TextRegion* t = RegionObj<TextRegion>::create();
      t->setBox(shpBox(0, top, 200, top + tsrysheet::kRegionStep / 2, 0, top));
      t->insert_text(line.substr(5));
      doc.insert_region(t, 1, false, false);
      continue;
    }
    const bool disabled = line.rfind("off:", 0) == 0;
    tsrysheet::build_sheet(doc, tsrycalc::read_script(doc.allocator(), disabled ? line.substr(4) : line));
    if (disabled) {
      eqRegion* eq = doc.last_region()->castToEq();
      ASSERT_NE(eq, nullptr) << line;
      eq->set_inhibit(true);
      eq->Update();
    }
  }
}

void TestSheet::SetUp() {
  previous_ = attach_application_host(&messages);
  sheet = std::make_unique<CTessaryDoc>(true, true);
  sheet->set_unlisted(true);
  ASSERT_NE(sheet->core(), nullptr);
  ASSERT_NE(doc().engine(), nullptr) << (messages.texts.empty() ? "" : messages.texts.back());
}

void TestSheet::TearDown() {
  if (sheet != nullptr && sheet->core() != nullptr) sheet->core()->unload_compute_engine(false);
  sheet.reset();
  attach_application_host(previous_);
}

void TestSheet::clear_sheet() {
  for (docRegion* r = doc().first_region(); r != nullptr; r = doc().first_region()) doc().remove_region(r);
}

std::string TestSheet::dump(const std::vector<std::string>& lines, const std::string& options) {
  add_lines(doc(), lines);
  return dump_test(doc(), options, DumpMasks{}, "sheet.tsd");
}

}  // namespace tsrytest::testing
