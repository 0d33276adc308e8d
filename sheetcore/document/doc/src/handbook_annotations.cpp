#include "sheetcore/handbook_annotations.h"

#include "app/tsry_app.h"
#include "sheetcore/document.h"

namespace {

const docDocument* root_of(const docRegion& region) {
  if (const auto* root = dynamic_cast<const docDocument*>(region.get_root_doc())) return root;
  return region.document();
}

bool special_window_is_current() { return TsryApp::exists() && TsryApp::Instance().special_window_is_curwin(); }

}  // namespace

bool docRegion::origional_handbook_region() const {
  const docDocument* root = root_of(*this);
  if (root != nullptr && root->is_handbook()) {
    const int kind = region_type();
    if (get_region_tag() <= root->get_handbook_region_tag_ub() || kind == RK_LOCK || kind == RK_COLLAPSE_BAR)
      return true;
  }
  return special_window_is_current();
}

bool user_added_to_handbook(const docRegion& region) {
  // Never while the popup worksheet is current.
  if (special_window_is_current()) return false;
  const docDocument* root = root_of(region);
  if (root == nullptr || !root->is_handbook()) return false;
  return region.get_region_tag() > root->get_handbook_region_tag_ub() || region.GetFlag(RF_USER_ADDED) != 0;
}

std::optional<tsryRGBcolor> annotation_color_for(const docRegion& region) {
  const docDocument* root = root_of(region);
  if (root == nullptr || root->ShowAnnotationColor() == 0 || !user_added_to_handbook(region)) return std::nullopt;
  const tsryRGBcolor* colour = TsryApp::Instance().GetAnnotationColor();
  return colour != nullptr ? *colour : tsryRGBcolor(TSRY_DARK_GREEN);
}
