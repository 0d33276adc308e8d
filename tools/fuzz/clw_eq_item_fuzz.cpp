// The stream of an item hosted in an equation: a header and one item reference with its
// component item, which may carry its control's state. Must end in an item or a
// tsSerialException; an item that was read writes in its generation and reads back with the
// same alignment and control (and the state it keeps for a class not registered).
#include "archive_round_trip.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return archive_round_trip<std::unique_ptr<CLWEqItem>>(
      data, size,
      [](tsArchive& ar) {
        return std::unique_ptr<CLWEqItem>(static_cast<CLWEqItem*>(ar.ReadObject(&CLWEqItem::tsclassCLWEqItem)));
      },
      [](tsArchive& ar, const CLWEqItem& item) { ar << static_cast<const tsObject*>(&item); },
      [](const CLWEqItem& a, const CLWEqItem& b) {
        const CLWItem* x = a.component_item();
        const CLWItem* y = b.component_item();
        if ((x == nullptr) != (y == nullptr)) return false;
        return x == nullptr || (x->size() == y->size() && x->class_name() == y->class_name() &&
                                x->inputs() == y->inputs() && x->outputs() == y->outputs() &&
                                (x->hosts_control() || x->state_bytes() == y->state_bytes()));
      });
}
