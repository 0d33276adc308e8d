// A document with its framework side, a recording message sink and the clipboard's
// process-wide state reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/region_offer.h"
#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_doc.h"

using PasteSink = sheet_testing::OkRecordingHost;

class PasteTest : public ::testing::Test {
 protected:
  explicit PasteTest(bool with_collector = false) {
    old_sink_ = attach_application_host(&sink);
    reset_clipboard_formats();
    reset_rtf_inserter();
    reset_own_rtf_inserter();
    reset_marked_regions_reader();
    doc = std::make_unique<docDocument>(with_collector, &framework);
  }
  ~PasteTest() override {
    doc.reset();
    reset_rtf_inserter();
    reset_own_rtf_inserter();
    reset_marked_regions_reader();
    reset_clipboard_formats();
    attach_application_host(old_sink_);
  }
  static ClipDataObject text_object(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return single_format_object(CF_TEXT, {ClipMediumKind::global, bytes});
  }
  size_t regions() {
    std::vector<docRegion*> all;
    doc->get_all_regions(all);
    return all.size();
  }
  const std::vector<UndoManager::Unit>& undo_units() { return framework.undo_manager().units(); }
  // A locked area over the rows top..bottom.
  void lock_rows(int32_t top, int32_t bottom) {
    const int h = doc->locked_areas().add_area({0, top}, {600, bottom});
    doc->locked_areas().find_by_handle(h)->locked = 1;
  }

  PasteSink sink;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* old_sink_ = nullptr;
};
