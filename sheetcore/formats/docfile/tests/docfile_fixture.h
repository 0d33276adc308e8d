// Worksheet bodies in memory: a small persistent region kind and a text-state record of the
// tests' own (the real ones are written elsewhere), a recording message sink, and documents
// written to and read from memory files.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "docfile/archive_exception.h"
#include "docfile/document_body.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

// Stored as "TestRegion": its box (four i32 and the alignment point) and a label. Records the
// generation the document was being read in when it was read.
class TestRegion : public docRegion {
  TS_DECLARE_SERIAL(TestRegion)
 public:
  std::string label;
  uint16_t seen_version = 0;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
};


using RecordingSink = sheet_testing::OkRecordingHost;

TestRegion* test_region(int left, int top, int right, int bottom, const char* label);
// The region class record the test region kinds derive from.
tsRuntimeClass* test_region_base();

// A password holding a zero byte.
extern const std::string kPassword;
// Every body field away from its default, two regions and a slave region; an e-book, so the
// reader's adjustments keep the fields.
void fill(docDocument& doc);

// Installs the test text state and resets the body's process-wide state on both ends.
class BodyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<docDocument> new_document() {
    return std::make_unique<docDocument>(false, &framework);
  }
  // The whole worksheet in a generation, as file bytes.
  static std::vector<uint8_t> save(docDocument& doc, uint16_t generation);
  // A document read from the bytes (throws what reading throws).
  std::unique_ptr<docDocument> open(const std::vector<uint8_t>& bytes);
  static std::vector<TestRegion*> regions_of(docDocument& doc);

  CTessaryDoc framework;
  RecordingSink sink;
  ApplicationHost* previous_sink = nullptr;
};

std::unique_ptr<ItsFile> memory_file(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> bytes_of(ItsFile& file);
