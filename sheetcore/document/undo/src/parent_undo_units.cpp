#include "sheetcore/parent_undo_units.h"

#include <iterator>

namespace parent_undo {

struct KindRow {
  ParentUndoKind kind;
  const char* class_name;
  const char* short_name;
  unsigned description;
};

constexpr KindRow kKinds[] = {
    {ParentUndoKind::multi_rgn_delete, "CMultiRgnDeleteUndoUnit", "delete regions", 953},
    {ParentUndoKind::cut, "CCutUndoUnit", "cut", 954},
    {ParentUndoKind::convert_math_text, "CConvertMathTextUndoUnit", "convert to text", 955},
    {ParentUndoKind::insert_area, "CInsertAreaUndoUnit", "insert area", 956},
    {ParentUndoKind::paste, "CPasteUndoUnit", "paste", 959},
    {ParentUndoKind::multi_rgn_move, "CMultiRgnMoveUndoUnit", "move regions", 963},
    {ParentUndoKind::align_regions, "CAlignRegionsUndoUnit", "align regions", 964},
    {ParentUndoKind::separate_regions, "CSeparateRegionsUndoUnit", "separate regions", 965},
    {ParentUndoKind::symbolic_eval, "CSymbolicEvalUndoUnit", "symbolic evaluation", 978},
    {ParentUndoKind::rgn_props_parent, "CRgnPropsParentUndoUnit", "CRgnPropsUndoUnit", 979},
    {ParentUndoKind::replace_all, "CReplaceAllUndoUnit", "replace all", 970},
};

class KindParent final : public ParentUndoUnit {
 public:
  explicit KindParent(const KindRow& row) : row_(row) {}
  const char* name() const override { return row_.class_name; }

 protected:
  unsigned description_id() const override { return row_.description; }
  std::shared_ptr<ParentUndoUnit> make_empty() const override { return std::make_shared<KindParent>(row_); }

 private:
  const KindRow& row_;
};

}  // namespace parent_undo

std::shared_ptr<ParentUndoUnit> create_parent_undo_unit(ParentUndoKind kind) {
  for (const parent_undo::KindRow& row : parent_undo::kKinds)
    if (row.kind == kind) return std::make_shared<parent_undo::KindParent>(row);
  return nullptr;
}

std::shared_ptr<ParentUndoUnit> create_parent_undo_unit(const std::string& name) {
  for (const parent_undo::KindRow& row : parent_undo::kKinds)
    if (name == row.class_name || name == row.short_name) return std::make_shared<parent_undo::KindParent>(row);
  return nullptr;
}
