// One expression tree as the archive stores it: a header and a tree reference. Must end in a
// tree or a tsSerialException, never a crash, a hang or a huge allocation; a tree that was
// read writes in its generation and reads back.
#include "archive_round_trip.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/tree_serial.h"

namespace {

struct Sold {
  void operator()(tree* t) const {
    if (t != nullptr) selltree(t);
  }
};
using TreePtr = std::unique_ptr<tree, Sold>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return archive_round_trip<TreePtr>(
      data, size, [](tsArchive& ar) { return TreePtr(read_tree(ar)); },
      [](tsArchive& ar, tree& root) { write_tree(ar, &root); }, [](const tree&, const tree&) { return true; });
}
