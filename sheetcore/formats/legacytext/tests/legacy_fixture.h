// A document without engine, a message recorder, an equation kind whose body is one line, and
// bodies in memory record files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "legacytext/legacy_region_kinds.h"
#include "legacytext/legacy_text_body.h"
#include "platform/message_texts.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_obj.h"

class MessageRecorder final : public sheet_testing::OkRecordingHost {
 public:
  bool saw(const char* key) const {
    for (const MessageBoxRequest& b : boxes)
      if (b.text.find(Msg(key)) != std::string::npos || b.text == Msg(key)) return true;
    return false;
  }
};

// An equation whose legacy body is one line; it is 40 units wide and 16 high at its place.
class LineEquation : public docRegion {
 public:
  const char* getType() const override { return "EQN"; }
  int region_type() const override { return RK_EQUATION; }
  std::string line;
};

inline docRegion* make_line_equation(docDocument&) { return RegionObj<LineEquation>::create(); }

inline int read_line_equation(docRegion& region, TSRY_FILE* file) {
  char text[256];
  if (readrec(file, text) != 0) return 0;
  auto& eq = static_cast<LineEquation&>(region);
  eq.line = text;
  const shpBox b = eq.getBox();
  eq.setBox(shpBox(b.left(), b.alignPtY() - 12, b.left() + 40, b.alignPtY() + 4, b.left(), b.alignPtY()));
  return 1;
}

inline int write_line_equation(docRegion& region, TSRY_FILE* file) {
  return wrtrec_cstring(file, static_cast<LineEquation&>(region).line) == 0 ? 1 : 0;
}

// A memory record file holding the text, ready to be read.
inline RecordFilePtr body_file(const std::string& text) {
  RecordFilePtr f = begun_memory_record_file();
  f->write(text.data(), 1, text.size());
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

// The bytes a memory record file holds, line ends as LF.
inline std::string file_text(const TSRY_FILE& f) {
  std::string out;
  for (size_t i = 0; i < f.length; ++i)
    if (f.block[i] != '\r') out += static_cast<char>(f.block[i]);
  return out;
}

class LegacyTest : public DocTest {
 protected:
  void SetUp() override {
    old_sink_ = attach_application_host(&messages);
    set_legacy_equation_form({&make_line_equation, &read_line_equation, &write_line_equation});
    reset_area_marker_pairing();
  }
  void TearDown() override {
    reset_legacy_equation_form();
    reset_legacy_body_version();
    reset_area_marker_pairing();
    attach_application_host(old_sink_);
  }
  LegacyReadResult read(const std::string& text) {
    RecordFilePtr f = body_file(text);
    return read_legacy_body(*doc, f.get());
  }
  std::vector<docRegion*> regions() { return reading_order(*doc); }

  MessageRecorder messages;

 private:
  ApplicationHost* old_sink_ = nullptr;
};

// Line equations placed by hand, a body saved to memory and read back into a fresh document.
class LegacySave : public LegacyTest {
 protected:
  LineEquation* add_eq(int left, int align_y, const char* line, unsigned long tag) {
    auto* eq = RegionObj<LineEquation>::create();
    eq->setBox(shpBox(left, align_y - 12, left + 40, align_y + 4, left, align_y));
    eq->line = line;
    eq->set_region_tag(tag);
    doc->insert_region(eq, 0, false, false);
    return eq;
  }
  // Saves the document; the body's text comes back in `text`.
  LegacySaveResult save(std::string& text) {
    saved = begun_memory_record_file();
    const LegacySaveResult r = save_legacy_body(*doc, saved.get());
    saved->close();
    text = file_text(*saved);
    return r;
  }
  // Reads the saved body into a fresh document.
  LegacyReadResult read_back() {
    saved->position = 0;
    saved->status = 0;
    doc = std::make_unique<docDocument>(false, &framework);
    return read_legacy_body(*doc, saved.get());
  }
  RecordFilePtr saved;
};
