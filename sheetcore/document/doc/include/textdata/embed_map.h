// The regions embedded in a text: shared handles to each region, the run data that places a
// region at its placeholder character, and the map with one run per region in text order.
#pragma once

#include "textdata/range_map.h"

class docRegion;

// The record files give the region base class; embedded regions are read as its kinds.
tsRuntimeClass* region_base_class();

// While it lives, the region's body is being read: no record read meanwhile may take it (a
// region cannot end up inside itself).
class RegionReadScope {
 public:
  explicit RegionReadScope(const docRegion* region);
  ~RegionReadScope();
  RegionReadScope(const RegionReadScope&) = delete;
  RegionReadScope& operator=(const RegionReadScope&) = delete;
  static bool in_progress(const docRegion* region);
};

// The shared record behind the handles of one embedded region.
class EmbedObjPtr : public tsObject {
  TS_DECLARE_SERIAL(EmbedObjPtr)
 public:
  EmbedObjPtr() = default;
  ~EmbedObjPtr() override;
  EmbedObjPtr(const EmbedObjPtr&) = delete;
  EmbedObjPtr& operator=(const EmbedObjPtr&) = delete;

  docRegion* region() const { return region_; }
  // Takes the region (a region held by another record is refused: false).
  bool take_region(docRegion* region);
  // Hands the region over to the caller and forgets it.
  docRegion* release_region();
  // Whether some record holds the region (it is embedded in a text).
  static bool holds(const docRegion* region);

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  int32_t count = 1;
  // Reading: whether a handle took the record, and whether its own body is being read.
  bool adopted = false;
  bool reading = false;

 private:
  docRegion* region_ = nullptr;
};
TS_SERIAL_READ_OPERATORS(EmbedObjPtr)

// A handle; copies share the record. The last handle removes the region from its document
// and destroys it.
class EmbedObj : public tsObject {
  TS_DECLARE_SERIAL(EmbedObj)
 public:
  EmbedObj();
  EmbedObj(const EmbedObj& other);
  EmbedObj& operator=(const EmbedObj& other);
  ~EmbedObj() override;

  docRegion* region() const { return ptr_->region(); }
  // False when another record holds the region.
  bool set_region(docRegion* region) { return ptr_->take_region(region); }
  const EmbedObjPtr* record() const { return ptr_; }

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  void drop();
  EmbedObjPtr* ptr_;
};
TS_SERIAL_READ_OPERATORS(EmbedObj)

class EmbedData : public RangeData {
  TS_DECLARE_SERIAL(EmbedData)
 public:
  EmbedData() = default;
  EmbedData(const EmbedData& other);

  RangeData* clone() const override;
  RangeData* overlay(const RangeData*) const override { return clone(); }
  RangeData* make_default() const override { return new EmbedData; }
  int differs(const RangeData* other) const override;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  EmbedObj object;
  int32_t position = 0;  // of the placeholder character in the text
  int32_t attached = 0;
  int32_t value1 = 0, value2 = 0;
  int32_t x = 0, y = 0;
};
TS_SERIAL_READ_OPERATORS(EmbedData)

// One run of length 1 per embedded region, in ascending order of position.
class EmbedMap : public BasePartMap {
  TS_DECLARE_SERIAL(EmbedMap)
 public:
  EmbedMap();

  // Embeds the region at the text position.
  int insert_object(docRegion* region, int32_t position, int32_t attached);
  EmbedData* find_at(int32_t position);
  // Entries at or after `position` move by `count` characters.
  int grow_run(int32_t count, int32_t position, int bias, int notify) override;
  // Characters [position, position + count) were deleted: entries inside go, later ones move.
  int remove_range(int32_t count, int32_t position, int notify) override;
  int32_t object_count() const;

 protected:
  bool run_fits(const RangeElem& run) const override;
};
TS_SERIAL_READ_OPERATORS(EmbedMap)
