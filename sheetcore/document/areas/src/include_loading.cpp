#include "sheetcore/include_loading.h"

#include "sheetcore/include_cycle.h"

int load_included_worksheet(RegionWithComputableShadow& owner, const std::string& text,
                            const std::function<bool(docShadowList&)>& read) {
  if (include_in_progress(text)) {
    owner.delete_shadow_list();
    return 1;
  }
  const bool ok = load_include_guarded(text, [&] {
    return read(*owner.create_shadow_list());
  });
  if (!ok) owner.delete_shadow_list();
  return ok ? 0 : 1;
}

std::string include_caption(std::string_view label, std::string_view locator_text, bool relative) {
  std::string caption(label);
  caption += locator_text;
  if (relative) caption += "(R)";
  return caption;
}

void set_include_link(docRegion& region, const std::string& locator_text) {
  for (size_t i = region.attribute_count(); i-- > 0;) {
    docRegionAttribute* a = region.RegionAttribute(static_cast<int>(i));
    if (a != nullptr && a->kind() == kIncludeLinkKind) region.remove_RegionAttribute(a);
  }
  region.RegionAttribute(new docRegionAttribute(kIncludeLinkKind, locator_text.c_str()), 0);
}
