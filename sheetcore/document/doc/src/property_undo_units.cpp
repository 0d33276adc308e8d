#include "sheetcore/property_undo_units.h"

#include <optional>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/text_region.h"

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

class RegionProps final : public RegionSwapUnit<RegionProps> {
 public:
  RegionProps(docDocument& doc, const docRegion& region, bool tag_changes)
      : RegionSwapUnit(doc, region.undo_identity()), tag_changes_(tag_changes), look_(RegionLook::of(region)) {}
  const char* name() const override { return "CRgnPropsRegionUndoUnit"; }

 protected:
  unsigned description_id() const override { return 979; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* r = region();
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

 private:
  bool tag_changes_;
  RegionLook look_;
};

class Protect final : public RegionSwapUnit<Protect> {
 public:
  Protect(docDocument& doc, const docRegion& region)
      : RegionSwapUnit(doc, region.undo_identity()), protected_(region.is_protected()) {}
  const char* name() const override { return "CRgnPropsProtectUndoUnit"; }

 protected:
  unsigned description_id() const override { return 979; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* r = region();
    if (r == nullptr) return S_OK;
    const bool kept = protected_;
    protected_ = r->is_protected();
    r->set_protected(kept);
    if (Lock* lock = r->castToLock(); lock != nullptr && lock->partner() != nullptr) lock->partner()->set_protected(kept);
    doc_.document_changed(1);
    return S_OK;
  }

 private:
  bool protected_;
};

// Swaps a region's settings of one kind with the unit's: `Settings` reads them from a region
// (false when the region is not of its kind) and writes them back.
template <class Settings>
class SettingsSwap final : public RegionSwapUnit<SettingsSwap<Settings>> {
 public:
  SettingsSwap(docDocument& doc, docRegion& region)
      : RegionSwapUnit<SettingsSwap<Settings>>(doc, region.undo_identity()) {
    Settings::read(region, kept_);
  }
  const char* name() const override { return Settings::kClassName; }

 protected:
  unsigned description_id() const override { return 979; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* r = this->region();
    typename Settings::Values present;
    // A region gone or of another kind changes nothing; the reverse unit is still made.
    if (r == nullptr || !Settings::read(*r, present)) return S_OK;
    Settings::write(*r, kept_);
    kept_ = present;
    r->invalidate_window_rect(1);
    this->doc_.document_changed(1);
    return S_OK;
  }

 private:
  typename Settings::Values kept_{};
};

struct EquationSettings {
  static constexpr const char* kClassName = "CRgnPropsEqnUndoUnit";
  struct Values {
    bool inhibit = false;
    bool optimise = false;
  };
  static bool read(docRegion& r, Values& v) {
    if (r.castToEq() == nullptr) return false;
    v = {r.get_inhibit() != 0, r.should_optimize()};
    return true;
  }
  static void write(docRegion& r, const Values& v) {
    r.set_inhibit(v.inhibit);
    r.should_optimize(v.optimise);
  }
};

struct TextSettings {
  static constexpr const char* kClassName = "CRgnPropsTextUndoUnit";
  struct Values {
    bool page_width = false;
    bool push_down = false;
  };
  static bool read(docRegion& r, Values& v) {
    if (r.region_type() != RK_TEXT) return false;
    const auto& t = static_cast<const TextRegion&>(r);
    v = {t.page_width_mode != 0, t.push_down != 0};
    return true;
  }
  // A region that can no longer take the page width keeps its mode.
  static void write(docRegion& r, const Values& v) { static_cast<TextRegion&>(r).SetPageMode(v.page_width, v.push_down); }
};

// An area's name and show flags live on its collapse bar, or on both of its markers.
struct AreaSettings {
  static constexpr const char* kClassName = "CRgnPropsAreaUndoUnit";
  struct Values {
    std::string name;
    bool show[4] = {};  // name, icon, border, time stamp
  };
  template <class Area>
  static Values of(const Area& a) {
    return {a.name(), {a.getShowName(), a.getShowIcon(), a.getShowBorder(), a.getShowTimeStamp()}};
  }
  template <class Area>
  static void put(Area& a, const Values& v) {
    a.set_name(v.name);
    a.setShowName(v.show[0]);
    a.setShowIcon(v.show[1]);
    a.setShowBorder(v.show[2]);
    a.setShowTimeStamp(v.show[3]);
    a.redraw_self();
  }
  static Lock* start_of(docRegion& r) {
    Lock* lock = r.castToLock();
    if (lock != nullptr && !lock->is_start()) lock = lock->partner();
    return lock != nullptr && lock->is_start() ? lock : nullptr;
  }
  static bool read(docRegion& r, Values& v) {
    if (CollapseBar* bar = r.castToCollapseBar()) {
      v = of(*bar);
      return true;
    }
    Lock* start = start_of(r);
    if (start == nullptr) return false;
    v = of(*start);
    return true;
  }
  static void write(docRegion& r, const Values& v) {
    if (CollapseBar* bar = r.castToCollapseBar()) return put(*bar, v);
    Lock* start = start_of(r);
    put(*start, v);
    if (Lock* end = start->partner()) put(*end, v);
  }
};

}  // namespace property_undo

UndoUnitPtr create_rgn_props_region_undo_unit(docDocument& doc, docRegion& region, bool tag_changes) {
  return std::make_shared<property_undo::RegionProps>(doc, region, tag_changes);
}

UndoUnitPtr create_rgn_props_protect_undo_unit(docDocument& doc, docRegion& region) {
  return std::make_shared<property_undo::Protect>(doc, region);
}

UndoUnitPtr create_rgn_props_eqn_undo_unit(docDocument& doc, docRegion& region) {
  return std::make_shared<property_undo::SettingsSwap<property_undo::EquationSettings>>(doc, region);
}

UndoUnitPtr create_rgn_props_text_undo_unit(docDocument& doc, docRegion& region) {
  return std::make_shared<property_undo::SettingsSwap<property_undo::TextSettings>>(doc, region);
}

UndoUnitPtr create_rgn_props_area_undo_unit(docDocument& doc, docRegion& region) {
  return std::make_shared<property_undo::SettingsSwap<property_undo::AreaSettings>>(doc, region);
}
