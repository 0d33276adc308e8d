// The re-parse of a subtree through the legacy text body.
#include "sheetmath/eq_reparse.h"

#include <string>

#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The equation's own legacy text body, as a worksheet of the text generations holds it.
int write_own_legacy_body(eqRegion& region, TSRY_FILE* file) { return region.write_legacy_body(file, true); }
int read_own_legacy_body(eqRegion& region, TSRY_FILE* file) { return region.read_legacy_body(file); }

constexpr EquationLegacyBody kOwnLegacyBody{&write_own_legacy_body, &read_own_legacy_body};

EquationLegacyBody& installed_body() {
  static EquationLegacyBody body = kOwnLegacyBody;
  return body;
}

// The process-wide legacy text version, set for one re-parse and restored after it.
class TextVersionScope {
 public:
  explicit TextVersionScope(unsigned version) : old_(legacy_body_version()) { set_legacy_body_version(version); }
  ~TextVersionScope() { set_legacy_body_version(old_); }
  TextVersionScope(const TextVersionScope&) = delete;
  TextVersionScope& operator=(const TextVersionScope&) = delete;

 private:
  unsigned old_;
};

// A region that exists only while its body is written or read.
struct TemporaryRegion {
  explicit TemporaryRegion(eqRegion& like) : region(RegionObj<eqRegion>::create()) {
    region->Init(nullptr);
    if (like.document() != nullptr) region->docRegion::Attach(like.document());
  }
  ~TemporaryRegion() { region->destroy(); }
  TemporaryRegion(const TemporaryRegion&) = delete;
  TemporaryRegion& operator=(const TemporaryRegion&) = delete;
  eqRegion* region;
};

// Hangs `child` on the parent's side (left or right), with that side's link bits only.
void hang_on_side(tree* parent, tree* child, bool left) {
  if (left) {
    parent->hangLeft(child);
  } else {
    parent->hangRight(child);
  }
}

bool is_left_child(const tree* t) { return t->tstAttr(nattr::LEFT_CHILD); }

// The first of `t` and its next five ancestors marked as filled in automatically loses the mark.
void clear_first_auto_filled(tree* t) {
  for (int i = 0; i < 6 && t != nullptr; ++i, t = t->parent)
    if (t->tstAttr(nattr::AUTO_FILLED)) {
      t->clrAttr(nattr::AUTO_FILLED);
      return;
    }
}

// Writes a copy of the current node as a region of its own; the copy is owned by that region.
int write_copy(eqRegion& region, tree* current, TSRY_FILE* file) {
  const EquationLegacyBody& body = installed_body();
  tree* copy = copytree(current, 0, 0);
  if (copy == nullptr || body.write == nullptr) {
    selltree(copy);
    return 0;
  }
  copy->parent = current->parent;
  clear_first_auto_filled(copy);
  TemporaryRegion temporary(region);
  temporary.region->set_expression(copy);
  int ok = 0;
  try {
    ok = temporary.region->WriteRegionHeader(file, nullptr) != 0 && body.write(*temporary.region, file) == 1 &&
                 temporary.region->WriteRegionAttributes(file) != 0
             ? 1
             : 0;
  } catch (...) {  // a body the writer cannot write is not re-read
    ok = 0;
  }
  if (close_record_file(file) == 0) ok = 0;
  return ok;
}

}  // namespace

void set_equation_legacy_body(const EquationLegacyBody& body) { installed_body() = body; }
void reset_equation_legacy_body() { installed_body() = kOwnLegacyBody; }
const EquationLegacyBody& equation_legacy_body() { return installed_body(); }

int writeToReparse(eqRegion& region, TSRY_FILE* file) {
  tree* current = region.getCurrentNode();
  if (current == nullptr || current->parent == nullptr || file == nullptr) return 0;
  region.set_cut_source(current);
  region.set_paste_source(current);
  const int written = write_copy(region, current, file);
  tree* placeholder = buynullo();
  if (placeholder == nullptr) return written;
  hang_on_side(current->parent, placeholder, is_left_child(current));
  current->parent = nullptr;
  selltree(current);
  region.setCurrentNode(placeholder);
  return written;
}

tree* readParsedEqn(eqRegion& region, TSRY_FILE* file) {
  const EquationLegacyBody& body = installed_body();
  if (file == nullptr || body.read == nullptr || begin_memory_record_file(file) == 0) return nullptr;
  TemporaryRegion temporary(region);
  char header[256];
  if (readrec(file, header) != 0) return nullptr;
  try {
    if (body.read(*temporary.region, file) != 1) return nullptr;
  } catch (...) {  // a body the reader refuses reads as no expression
    return nullptr;
  }
  tree* root = temporary.region->get_eqn();
  if (root == nullptr || root->right == nullptr) return nullptr;
  tree* copy = copytree(root->right, 0, 0);
  if (copy != nullptr) copy->parent = nullptr;
  return copy;
}

void myCutPasteCbe(eqRegion& region, tree* node, tree* parent) {
  const EquationLegacyBody& body = installed_body();
  if (node == nullptr || parent == nullptr || node->parent != parent || body.write == nullptr ||
      body.read == nullptr)
    return;
  RecordFilePtr file = begun_memory_record_file();
  tree* placeholder = buynullo();
  tree* original = copytree(node, 0, 1);
  if (!file || placeholder == nullptr || original == nullptr) {
    sellnode(placeholder);
    selltree(original);
    return;
  }
  original->parent = nullptr;
  const bool left = is_left_child(node);
  region.setCurrentNode(node);
  tree* read_back = nullptr;
  {
    TextVersionScope version(kReparseTextVersion);
    const int written = writeToReparse(region, file.get());
    // The place of the node now holds the writer's placeholder; ours takes it over.
    tree* left_behind = left ? parent->left : parent->right;
    hang_on_side(parent, placeholder, left);
    if (left_behind != nullptr && left_behind != placeholder) {
      left_behind->parent = nullptr;
      selltree(left_behind);
    }
    region.setCurrentNode(placeholder);
    if (written == 1) read_back = readParsedEqn(region, file.get());
  }
  // A body that does not read back leaves the node as it was.
  tree* result = read_back != nullptr ? read_back : original;
  hang_on_side(parent, result, left);
  sellnode(placeholder);
  if (result != original) selltree(original);
  region.setCurrentNode(result);
  region.or_status(eqRegion::CHANGED);
  region.drop_cached_picture();
}

void eqRegion::FixUnaryParens() {
  tree* root = get_eqn();
  if (root != nullptr && root->right != nullptr) myCutPasteCbe(*this, root->right, root);
}
