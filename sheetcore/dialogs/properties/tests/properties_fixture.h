// A worksheet without an engine and regions of any kind placed in it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

class PropertiesTest : public ::testing::Test {
 protected:
  template <class T = docRegion>
  T* add(int top) {
    RegionObj<T>* r = RegionObj<T>::create();
    r->setBox(shpBox(20, top, 120, top + 20, 20, top));
    doc->insert_region(r, 1, false, false);
    return r;
  }
  void select(const std::vector<docRegion*>& regions) {
    for (docRegion* r : regions) doc->selection().append(r, r->getBox());
  }
  std::vector<std::string> undo_names() {
    std::vector<std::string> out;
    for (const auto& u : framework.undo_manager().units()) out.push_back(u.name);
    return out;
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};
