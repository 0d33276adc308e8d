// Equations read from a body calculate: each joins the worksheet's engine in reading order.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "legacytext/legacy_region_kinds.h"
#include "legacytext/legacy_text_body.h"
#include "records/record_file.h"
#include "records/record_io.h"

namespace {

// An equation whose body line is its request in the calculator's value text.
docRegion* make_request_equation(docDocument&) { return RegionObj<RequestTextEq>::create(); }

int read_request_equation(docRegion& region, TSRY_FILE* file) {
  char text[256];
  if (readrec(file, text) != 0) return 0;
  static_cast<RequestTextEq&>(region).set_request(text);
  return 1;
}

class LegacyEngine : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    set_legacy_equation_form({&make_request_equation, &read_request_equation, nullptr});
  }
  void TearDown() override {
    reset_legacy_equation_form();
    reset_legacy_body_version();
    EngineDocTest::TearDown();
  }
  LegacyReadResult read(const std::string& text) {
    RecordFilePtr f = begun_memory_record_file();
    f->write(text.data(), 1, text.size());
    f->close();
    f->position = 0;
    f->status = 0;
    return read_legacy_body(*doc, f.get());
  }
  std::vector<eqRegion*> equations() {
    std::vector<docRegion*> all;
    doc->get_all_regions(all);
    std::vector<eqRegion*> out;
    for (docRegion* r : all)
      if (eqRegion* eq = r->castToEq()) out.push_back(eq);
    return out;
  }
};

TEST_F(LegacyEngine, EquationsReadAreSentInReadingOrder) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 1 1 2 0 0 0\n(-DEFINE x 2)\n"
      ".EQN 3 0 3 0 0 0\n(-DEFINE y (-POWER x 2))\n"
      ".EQN 3 0 4 0 0 0\n(-EVAL y)\n");
  ASSERT_EQ(r.code, 0) << r.stopped_at;
  doc->Recalculate();
  const auto eqs = equations();
  ASSERT_EQ(eqs.size(), 3u);
  for (eqRegion* eq : eqs) EXPECT_NE(eq->handle(), -3) << "registered with the engine";
  EXPECT_EQ(text_of(eqs[2]), "4");
}

TEST_F(LegacyEngine, EquationsBeforeAStopStillCalculate) {
  const LegacyReadResult r = read(
      ".TSRY 30402 1 90\n"
      ".EQN 1 1 2 0 0 0\n(-DEFINE x 5)\n"
      ".EQN 3 0 3 0 0 0\n(-EVAL x)\n"
      ".OLE 1 1 4 0 0 0\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.partial);
  doc->Recalculate();
  const auto eqs = equations();
  ASSERT_EQ(eqs.size(), 2u);
  EXPECT_EQ(text_of(eqs[1]), "5");
}

}  // namespace
