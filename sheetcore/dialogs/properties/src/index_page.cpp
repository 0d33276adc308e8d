#include "sheetdialogs/index_page.h"

#include "sheetcore/document.h"
#include "sheetcore/region_attribute.h"

namespace propsheet {

namespace index_page {
docRegionAttribute* index_entry(docRegion* r) {
  for (size_t i = 0; i < r->attribute_count(); ++i) {
    docRegionAttribute* a = r->RegionAttribute(static_cast<int>(i));
    if (a != nullptr && a->kind() == RC_INDEX_ENTRY) return a;
  }
  return nullptr;
}
}  // namespace index_page

IndexPage::IndexPage(docDocument& doc, std::vector<docRegion*> targets) : doc_(doc), targets_(std::move(targets)) {}

void IndexPage::init() {
  text.clear();
  for (size_t i = 0; i < targets_.size(); ++i) {
    docRegionAttribute* a = index_page::index_entry(targets_[i]);
    if (a == nullptr) continue;
    if (i > 0 && text != a->command()) {
      text.clear();
      return;
    }
    text = a->command();
  }
}

void IndexPage::apply() {
  for (docRegion* r : targets_) {
    docRegionAttribute* a = index_page::index_entry(r);
    if (a != nullptr) {
      if (text.empty())
        r->remove_RegionAttribute(a);
      else
        a->set_command_text(text.c_str());
      doc_.document_changed(1);
    } else if (!text.empty()) {
      if (r->RegionAttribute(0) == nullptr) r->RegionAttribute(new docRegionAttribute(), 0);
      r->RegionAttribute(new docRegionAttribute(RC_INDEX_ENTRY, text.c_str()), static_cast<int>(r->attribute_count()));
      doc_.document_changed(1);
    }
  }
}

}  // namespace propsheet
