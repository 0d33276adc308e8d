// Legacy text equation bodies replayed into an equation of a worksheet. Any input gives a tree
// whose links agree (each operand's parent is the node above it) under the region's root, a
// tree read is of the shape a binary file's must have (or refused as damaged), and
// the tree read writes out again (error wrappers excepted: they point at the node they blame); the editor's process-wide state is as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/editor_services.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_shape.h"

namespace {

void require(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "legacy_equation_fuzz: check of line %d failed\n", line);
  std::abort();
}
#define REQUIRE(ok) require((ok), __LINE__)

RecordFilePtr file_with(const uint8_t* data, size_t size) {
  RecordFilePtr f(new_memory_record_file());
  REQUIRE(f != nullptr);
  attach_global_to_record_file(f.get(), std::string_view(reinterpret_cast<const char*>(data), size));
  return f;
}

bool links_agree(const tree* root) {
  std::vector<const tree*> stack{root};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    // An error wrapper's left link points at the node it blames, which hangs elsewhere.
    const bool wrapper = t->kind() == nk::SERROR || t->kind() == nk::NERROR;
    for (const tree* c : {wrapper ? nullptr : t->left, t->right}) {
      if (c == nullptr) continue;
      if (c->parent != t) return false;
      stack.push_back(c);
    }
  }
  return true;
}

docDocument& worksheet() {
  static CTessaryDoc* framework = new CTessaryDoc();
  static docDocument* doc = new docDocument(false, framework);
  return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  docDocument& doc = worksheet();
  auto* region = RegionObj<eqRegion>::create();
  region->setBox(shpBox(64, 96, 64, 96, 64, 96));
  doc.insert_region(region, 1, false, false);
  RecordFilePtr file = file_with(data, size);
  const LegacyEquationRead r = read_legacy_equation(*region, file.get());
  REQUIRE(legacy_read_depth() == 0);
  REQUIRE(region->getCurrentNode() == nullptr);
  REQUIRE(!r.malformed || r.ok == 0);
  if (r.ok == 1) {
    REQUIRE(tree_shape_sound(region->get_eqn()));
    REQUIRE(region->get_eqn() != nullptr && region->get_eqn()->parent == nullptr);
    REQUIRE(links_agree(region->get_eqn()));
    RecordFilePtr out = begun_memory_record_file();
    if (out != nullptr) write_legacy_equation(*region, out.get(), false);
  }
  doc.remove_region(region);
  return 0;
}
