// A text region in a document without an engine, typed into through the editing operations and
// measured on the fixed-metrics context (characters 8 pixels wide, lines 16 high), with every
// undo step kept and the six maps checked against the text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/font_faces.h"
#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_keys.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"

struct KeptStep {
  std::unique_ptr<TextRegion> saved;
  unsigned code;
};

class TextEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}}));
    doc->guiservice()->load_families();
    dspGraphicsContext::set_screen_gc_factory([]() -> dspGraphicsContext* { return new RecordingContext; });
    txt::set_text_undo_sink([this](TextRegion&, std::unique_ptr<TextRegion> saved, unsigned code) {
      steps.push_back({std::move(saved), code});
    });
    region = RegionObj<TextRegion>::create();
    region->Attach(doc.get());
    region->setBox(shpBox(10, 100, 400, 140, 10, 112));
    doc->insert_region(region, 1, false, false);
    doc->set_current_region(region);
    txt::handle_enter(*region);
    region->edit.new_undo_step = 1;  // as a click into the region
  }
  void TearDown() override {
    txt::set_text_undo_sink(nullptr);
    dspGraphicsContext::set_screen_gc_factory(nullptr);
    reset_font_tables();
  }

  // Types each character as a key (Enter for '\r').
  void type(const std::string& text) {
    for (char c : text) txt::key(*region, c == '\r' ? int{txt::CMD_ENTER} : static_cast<unsigned char>(c), "0 0 0");
  }
  // As the mouse or the arrows would: the next edit opens an undo step.
  void select(int32_t start, int32_t end) {
    region->edit.new_undo_step = 1;
    txt::set_selection(*region, start, end, start == end ? SelectRange::COLLAPSED : SelectRange::END_MOVES);
  }
  void caret(int32_t at) { select(at, at); }
  std::vector<unsigned> codes() const {
    std::vector<unsigned> out;
    for (const KeptStep& s : steps) out.push_back(s.code);
    return out;
  }
  // Every map covers exactly the text; the embedded regions sit on placeholders.
  void expect_maps_consistent() const {
    const int32_t n = region->get_size();
    EXPECT_EQ(region->chrprops().total_length(), n);
    EXPECT_EQ(region->parprops().total_length(), n);
    EXPECT_EQ(region->links().total_length(), n);
    EXPECT_EQ(region->lines().total_length(), n);
    EXPECT_TRUE(region->characters().invariants_hold());
    EXPECT_TRUE(region->chrprops().invariants_hold());
    EXPECT_TRUE(region->parprops().invariants_hold());
    const std::string t = region->text();
    for (RangeElem* e = region->embedded().head(); e != nullptr; e = e->next) {
      const auto* d = dynamic_cast<const EmbedData*>(e->data);
      if (e->length == 0 || d == nullptr) continue;
      ASSERT_LT(d->position, n);
      EXPECT_EQ(t[static_cast<size_t>(d->position)], '\1');
    }
  }
  // The effective values at [from, to).
  std::vector<int> chr(int32_t from, int32_t to) {
    int v[9];
    txt::get_chrprop(*region, from, to, v);
    return std::vector<int>(v, v + 9);
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  TextRegion* region = nullptr;
  std::vector<KeptStep> steps;
};
