// Equations typed into the editor fixture's region, written in the legacy text form into a
// memory record file and read back into a second region of the same document.
#pragma once

#include <string>

#include "editor_fixture.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetmath/legacy_eq_form.h"

class LegacyEqTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    other = RegionObj<eqRegion>::create();
    other->setBox(shpBox(64, 200, 64, 200, 64, 200));
    doc->insert_region(other, 1, false, false);
  }
  void TearDown() override {
    reset_legacy_body_version();
    EditorTest::TearDown();
  }

  // The region's body as the writer spells it (record line ends kept).
  std::string written(bool reparse = false) {
    RecordFilePtr f = begun_memory_record_file();
    EXPECT_EQ(write_legacy_equation(*region, f.get(), reparse), 1);
    f->close();
    return std::string(reinterpret_cast<const char*>(f->block), f->length);
  }
  // Reads a body into the second region; its tree printed.
  std::string read_text(const std::string& body, LegacyEquationRead* out = nullptr) {
    RecordFilePtr f = begun_memory_record_file();
    f->write(body.data(), 1, body.size());
    f->close();
    f->position = 0;
    f->status = 0;
    const LegacyEquationRead r = read_legacy_equation(*other, f.get());
    if (out != nullptr) *out = r;
    return print_tree(other->expression());
  }
  // Writes the typed region and reads it back.
  std::string round_trip(bool reparse = false) { return read_text(written(reparse)); }

  eqRegion* other = nullptr;
};
