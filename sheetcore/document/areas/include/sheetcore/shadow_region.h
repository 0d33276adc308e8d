// A region that holds a computable shadow list: a private list of regions (an included
// worksheet, the regions of a collapsed area) that is calculated where the region stands.
#pragma once

#include "sheetcore/region.h"

// The private list of regions a shadow owner holds; it lays out and draws nothing itself.
class docShadowList : public docDisplayableObjectList {
 public:
  const char* getType() const override { return "docShadowList"; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext*) override {}
};

class RegionWithComputableShadow : public docRegion {
 public:
  RegionWithComputableShadow() = default;
  RegionWithComputableShadow(const RegionWithComputableShadow&) = delete;
  RegionWithComputableShadow& operator=(const RegionWithComputableShadow&) = delete;
  ~RegionWithComputableShadow() override { delete_shadow_list(); }

  // 1: the shadow list stands in the region's place in whole-document walks.
  virtual int shadow_kind() const { return 1; }
  docShadowList* get_shadow_list() const { return shadow_; }
  // A new empty list owned by the region (any previous one is deleted first).
  docShadowList* create_shadow_list();
  void delete_shadow_list() override;

 private:
  docShadowList* shadow_ = nullptr;
};
