// A region that holds a computable shadow list: a private list of regions (an included
// worksheet, the regions of a collapsed area) that is calculated where the region stands.
#pragma once

#include <iosfwd>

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

  // The shadow regions take part in the worksheet at the region's place: each is attached to
  // the document and inserted into
  // (removed from) the document's compute list in list order, and the last equation region is
  // searched backwards, each region answering for itself (a nested owner for its own list).
  void insert_into_compute_list(docDocument* doc) override;
  void remove_from_compute_list(docDocument* doc) override;
  eqRegion* get_last_eq_region() override;
  // The regions of the list, nested ones included, in depth order, one type name a line.
  void printf(std::ostream& out);

 private:
  docShadowList* shadow_ = nullptr;
};
