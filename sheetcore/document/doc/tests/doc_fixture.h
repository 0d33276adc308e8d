// Documents without an engine, regions made at boxes, and the reading order as a list.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/view_of_document.h"

// A view as the document knows one: where it shows the worksheet from, at what zoom.
struct PlacedView final : ViewOfDocument {
  ViewPlacement at;
  ViewPlacement shown_at() const override { return at; }
  void show_from(shpPoint origin) override { at.origin = origin; }
  void draw_invalid() override {}
};

template <class T = docRegion>
T* region_at(int left, int top, int right, int bottom, int align_y = -1) {
  RegionObj<T>* r = RegionObj<T>::create();
  r->setBox(shpBox(left, top, right, bottom, left, align_y < 0 ? top : align_y));
  return r;
}

inline shpRect as_rect(const shpBox& b) { return {b.left(), b.top(), b.right(), b.bottom()}; }

inline std::vector<docRegion*> reading_order(docDocument& doc) {
  std::vector<docRegion*> out;
  doc.get_all_regions(out);
  return out;
}

class DocTest : public ::testing::Test {
 protected:
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};
