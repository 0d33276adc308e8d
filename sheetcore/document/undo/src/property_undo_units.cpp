#include "sheetcore/property_undo_units.h"

#include <optional>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_undo_units.h"

namespace property_undo {

constexpr uint32_t kShowBorder = 0x400;

struct RegionLook {
  std::string tag;
  uint32_t bits = 0;  // kShowBorder and RF_HIGHLIGHT
  std::optional<tsryRGBcolor> background;

  static RegionLook of(const docRegion& r) {
    RegionLook look;
    look.tag = r.get_tag_attribute();
    look.bits = r.flags() & (kShowBorder | RF_HIGHLIGHT);
    if (const tsryRGBcolor* c = r.get_local_background_color()) look.background = *c;
    return look;
  }
};

class RegionProps final : public UndoUnit {
 public:
  RegionProps(docDocument& doc, const docRegion& region, bool tag_changes)
      : doc_(doc), identity_(region.undo_identity()), tag_changes_(tag_changes), look_(RegionLook::of(region)) {}
  const char* name() const override { return "CRgnPropsRegionUndoUnit"; }

 protected:
  unsigned description_id() const override { return 979; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* r = find_region_by_undo_identity(doc_, identity_);
    if (r == nullptr) return S_OK;
    const RegionLook kept = look_;
    look_ = RegionLook::of(*r);
    if (tag_changes_ && kept.tag != look_.tag) {
      if (!look_.tag.empty() && doc_.tagged_region(look_.tag) == r) doc_.forget_tag_name(look_.tag);
      r->clear_tag_attribute();
      if (!kept.tag.empty()) {
        r->set_tag_attribute(kept.tag);
        doc_.enter_tag_name(kept.tag, r);
      }
    }
    r->SetFlag(kept.bits, kShowBorder | RF_HIGHLIGHT);
    if (kept.background)
      r->set_local_background_color(*kept.background);
    else
      r->clear_local_background_color();
    r->invalidate_window_rect(1);
    doc_.document_changed(1);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<RegionProps>(*this);
    return S_OK;
  }

 private:
  docDocument& doc_;
  uint64_t identity_;
  bool tag_changes_;
  RegionLook look_;
};

class Protect final : public UndoUnit {
 public:
  Protect(docDocument& doc, const docRegion& region)
      : doc_(doc), identity_(region.undo_identity()), protected_(region.is_protected()) {}
  const char* name() const override { return "CRgnPropsProtectUndoUnit"; }

 protected:
  unsigned description_id() const override { return 979; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* r = find_region_by_undo_identity(doc_, identity_);
    if (r == nullptr) return S_OK;
    const bool kept = protected_;
    protected_ = r->is_protected();
    r->set_protected(kept);
    if (Lock* lock = r->castToLock(); lock != nullptr && lock->partner() != nullptr) lock->partner()->set_protected(kept);
    doc_.document_changed(1);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<Protect>(*this);
    return S_OK;
  }

 private:
  docDocument& doc_;
  uint64_t identity_;
  bool protected_;
};

}  // namespace property_undo

UndoUnitPtr create_rgn_props_region_undo_unit(docDocument& doc, docRegion& region, bool tag_changes) {
  return std::make_shared<property_undo::RegionProps>(doc, region, tag_changes);
}

UndoUnitPtr create_rgn_props_protect_undo_unit(docDocument& doc, docRegion& region) {
  return std::make_shared<property_undo::Protect>(doc, region);
}
