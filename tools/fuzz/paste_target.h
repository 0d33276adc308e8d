// The place a paste fuzzer pastes into, chosen by a byte (mod 3): free space, the placeholder of
// an equation being edited, or a text region being edited.
#pragma once

#include <cstdint>

#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

inline void prepare_paste_target(docDocument& doc, uint8_t choice) {
  switch (choice % 3) {
    case 1: {
      auto* eq = RegionObj<eqRegion>::create();
      const shpBox box(0, 0, 40, 16, 0, 12);
      eq->Init(&box);
      tree* plus = buynode(nw::PLUS);
      plus->hangLeft(buyname("a"));
      plus->hangRight(buynullo());
      eq->set_expression(plus);
      doc.insert_region(eq, 1, false, false);
      doc.set_current_region(eq);
      eq->setCurrentNode(plus->right);
      break;
    }
    case 2: {
      auto* text = RegionObj<TextRegion>::create();
      text->Attach(&doc);
      text->insert_text("ab");
      doc.insert_region(text, 1, false, false);
      doc.set_current_region(text);
      break;
    }
    default: doc.move_limbo_cursor({40, 40}, 0); break;
  }
}
