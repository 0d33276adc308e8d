// A document without an engine whose text regions are measured on the fixed-metrics context:
// every character 8 pixels wide, lines 16 high with the baseline 13 below the top.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "display/font_faces.h"
#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_hooks.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheettext/text_layout.h"

// A laid-out line as the tests compare it.
struct LaidLine {
  int32_t start, length, width, left;
  bool operator==(const LaidLine&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const LaidLine& l) {
  return os << "{start " << l.start << ", length " << l.length << ", width " << l.width << ", left " << l.left << "}";
}

class TextLayoutTest : public ::testing::Test {
 protected:
  static constexpr int kChar = 8;
  static constexpr int kLine = 16;
  static constexpr int kAscent = 13;

  void SetUp() override {
    set_text_layout_hooks(&textlayout::layout_hooks());
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}}));
    doc->guiservice()->load_families();
    dspGraphicsContext::set_screen_gc_factory([]() -> dspGraphicsContext* { return new RecordingContext; });
  }
  void TearDown() override {
    dspGraphicsContext::set_screen_gc_factory(nullptr);
    reset_font_tables();
  }

  // A region at (10, 100) whose lines wrap at `wrap`; with `fixed` its width stays the wrap
  // width (lines align in it) instead of following the text.
  TextRegion* region(const std::string& text, int wrap = 1000, bool fixed = false) {
    auto* t = RegionObj<TextRegion>::create();
    t->Init(nullptr, doc->guiservice(), &doc->text_state(), nullptr);
    t->setBox(shpBox(10, 100, 10 + wrap, 100, 10, 100));
    t->Attach(doc.get());
    t->wrap_width = wrap;
    if (fixed) t->laid_width = wrap;
    t->insert_string(0, text.data(), static_cast<int32_t>(text.size()));
    regions_.emplace_back(t);
    return t;
  }
  void layout(TextRegion* t) { textlayout::wrap_lines(*t, &ic, 1, false); }
  // The document takes the region (and its reference).
  TextRegion* in_document(TextRegion* t) {
    for (auto& owned : regions_)
      if (owned.get() == t) (void)owned.release();
    doc->insert_region(t, 1, false, false);
    return t;
  }

  std::vector<LaidLine> lines(TextRegion* t) {
    std::vector<LaidLine> out;
    for (const WrapData& l : textlayout::lines_of(*t)) out.push_back({l.start(), l.length(), l.width(), l.left()});
    return out;
  }
  InsertPoint caret_at(TextRegion* t, int32_t pos) {
    InsertPoint ip(pos, 0, 0, 0);
    textlayout::find_coordinates_from_position(*t, &ic, ip);
    return ip;
  }
  int32_t position_at(TextRegion* t, int x, int y) {
    InsertPoint ip(0, x, y, 0);
    textlayout::find_position_from_coordinates(*t, &ic, ip);
    return ip.pos;
  }
  static void set_paragraph(TextRegion* t, int32_t start, int32_t end, int left, int right, int spec, int spec_by,
                            int just, int bullet, std::vector<int> tabs = {}) {
    ParPropData p;
    p.set_left(left);
    p.set_right(right);
    p.set_spec(spec);
    p.set_specBy(spec_by);
    p.set_just(just);
    p.set_bullet(bullet);
    tArray<int> stops;
    for (int s : tabs) stops.insert_sorted(s);
    p.set_tabs(&stops);
    t->set_parprop(start, end, p);
  }
  static void set_script(TextRegion* t, int32_t start, int32_t end, int scrp, int size = 0) {
    const int values[9] = {0, size, 0, -1, -1, -1, -1, scrp, -1};
    t->set_chrprop(start, end, values);
  }

  // Made before the document: the fonts the document's service keeps were made by it.
  RecordingContext ic;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);

 private:
  struct Release {
    void operator()(TextRegion* t) const { t->Release(); }
  };
  std::vector<std::unique_ptr<TextRegion, Release>> regions_;
};
