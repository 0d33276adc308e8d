// Legacy text bodies read back by the equation re-parse: the header record is skipped and the
// body goes to the installed reader (here the short tree text of the tests). Any input gives a
// tree without a parent or none; a tree that came back re-parses in a region to what the
// reader makes of its written text (or stays as it was), and the process-wide text version is
// the same afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_reparse.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// One record: a text longer than a record holds is not written.
constexpr size_t kRecordText = 254;

int write_body(eqRegion& region, TSRY_FILE* file) {
  const std::string text = print_tree(region.topNode());
  if (text.size() > kRecordText) return 0;
  return wrtrec_cstring(file, text) == 0 ? 1 : 0;
}

int read_body(eqRegion& region, TSRY_FILE* file) {
  std::string line;
  if (readrec_cstring(file, line) != 0) return 0;
  // The short text makes error wrappers whose left link the freer does not own: the legacy
  // body never holds them.
  if (line.find("SERROR") != std::string::npos || line.find("NERROR") != std::string::npos) return 0;
  tree* t = tree_text::parse_tree(line.c_str());
  if (t == nullptr) return 0;
  region.set_expression(t);
  return 1;
}

RecordFilePtr file_with(const uint8_t* data, size_t size) {
  RecordFilePtr f(new_memory_record_file());
  require(f && begin_memory_record_file(f.get()));
  f->write(data, 1, size);
  f->close();
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_equation_legacy_body({&write_body, &read_body});
  const unsigned version = legacy_body_version();
  auto* region = RegionObj<eqRegion>::create();
  RecordFilePtr file = file_with(data, size);
  tree* read = readParsedEqn(*region, file.get());
  if (read != nullptr) {
    require(read->parent == nullptr);
    const std::string text = print_tree(read);
    tree* reread = text.size() <= kRecordText ? tree_text::parse_tree(text.c_str()) : nullptr;
    const std::string expected = reread != nullptr ? print_tree(reread) : text;
    selltree(reread);
    region->set_expression(read);
    region->FixUnaryParens();
    require(print_tree(region->topNode()) == expected);
    require(region->getCurrentNode() == region->topNode());
    require(region->topNode()->parent == region->get_eqn());
  }
  require(legacy_body_version() == version);
  region->destroy();
  reset_equation_legacy_body();
  return 0;
}
