// A small worksheet of plain regions for undo tests: the region kind, the saved bytes of a
// document and a fixture that edits it through the document's commands.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sheetcore/application_host.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_obj.h"

// A plain region stored as its box and a label.
class UndoTestRegion : public docRegion {
  TS_DECLARE_SERIAL(UndoTestRegion)
 public:
  std::string label;
  void read(tsArchive& ar, uint16_t) override;
  void write(tsArchive& ar, uint16_t) const override;
};

// The file's bytes (the body's key drawn the same every time).
std::vector<uint8_t> saved_bytes(docDocument& doc);
// Where two saved forms first differ (for failure messages).
std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

class UndoSheetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Six regions on a grid, nothing recorded.
  std::unique_ptr<docDocument> fixture();
  static std::vector<docRegion*> regions(docDocument& doc);
  static void mark_only(docDocument& doc, docRegion* r);
  // One random edit through the document's commands (`kind` -1: a random kind; `areas` adds
  // making, collapsing, expanding, locking and unlocking areas to the kinds).
  void edit(docDocument& doc, std::mt19937& rng, int kind = -1, bool areas = false);
  // One random area edit (kind 0 make, 1 collapse, 2 expand, 3 lock or unlock, -1 random).
  void area_edit(docDocument& doc, std::mt19937& rng, int kind = -1);
  // Whether a marker bar from y would cross no region.
  static bool marker_band_is_clear(docDocument& doc, int y);
  // Whether no region reaches into [top, bottom).
  static bool band_is_blank(docDocument& doc, int top, int bottom);
  // Whether no marker or bar lies between the two heights.
  static bool area_band_is_clear(docDocument& doc, int top, int bottom);

  FrameworkDocument framework;
  HeadlessApplicationHost host_;
  ApplicationHost* previous_ = nullptr;
};
