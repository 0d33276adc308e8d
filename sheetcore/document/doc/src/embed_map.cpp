#include "textdata/embed_map.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"

TS_IMPLEMENT_CATALOGUED(EmbedObjPtr, tsObject, 0);
TS_IMPLEMENT_CATALOGUED(EmbedObj, tsObject, 0);
TS_IMPLEMENT_CATALOGUED(EmbedData, RangeData, 0);
TS_IMPLEMENT_CATALOGUED(EmbedMap, RangeMap, 0);

namespace {

// Every region held by a live record: a region belongs to one record at most, so a file that
// names one region from two records cannot make two owners.
std::unordered_set<const docRegion*>& held_regions() {
  static std::unordered_set<const docRegion*> held;
  return held;
}

thread_local std::vector<const docRegion*> regions_being_read;

}  // namespace

RegionReadScope::RegionReadScope(const docRegion* region) { regions_being_read.push_back(region); }
RegionReadScope::~RegionReadScope() { regions_being_read.pop_back(); }

bool RegionReadScope::in_progress(const docRegion* region) {
  return std::find(regions_being_read.begin(), regions_being_read.end(), region) != regions_being_read.end();
}

// ---- EmbedObjPtr

bool EmbedObjPtr::holds(const docRegion* region) { return held_regions().count(region) != 0; }

EmbedObjPtr::~EmbedObjPtr() {
  if (region_ != nullptr) held_regions().erase(region_);
}

bool EmbedObjPtr::take_region(docRegion* region) {
  if (region == region_) return true;
  if (region != nullptr && !held_regions().insert(region).second) return false;
  if (region_ != nullptr) held_regions().erase(region_);
  region_ = region;
  return true;
}

docRegion* EmbedObjPtr::release_region() {
  docRegion* r = region_;
  if (r != nullptr) held_regions().erase(r);
  region_ = nullptr;
  return r;
}

void EmbedObjPtr::write(tsArchive& ar, uint16_t) const {
  ar << count;
  ar << static_cast<const tsObject*>(region_);
}

void EmbedObjPtr::read(tsArchive& ar, uint16_t) {
  // A handle inside the region read here cannot take this record: the region would hold itself.
  reading = true;
  ar >> count;
  tsObject* object = ar.ReadObject(region_base_class());
  if (object == nullptr) {
    reading = false;
    return;
  }
  auto* region = dynamic_cast<docRegion*>(object);
  if (region == nullptr || RegionReadScope::in_progress(region) || !take_region(region))
    throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  region->SetFlag(RF_SLAVE, RF_SLAVE);
  reading = false;
}

// ---- EmbedObj

EmbedObj::EmbedObj() : ptr_(new EmbedObjPtr) { ptr_->adopted = true; }

EmbedObj::EmbedObj(const EmbedObj& other) : tsObject(), ptr_(other.ptr_) { ++ptr_->count; }

EmbedObj& EmbedObj::operator=(const EmbedObj& other) {
  if (other.ptr_ == ptr_) return *this;
  ++other.ptr_->count;
  drop();
  ptr_ = other.ptr_;
  return *this;
}

EmbedObj::~EmbedObj() { drop(); }

void EmbedObj::drop() {
  if (--ptr_->count > 0) return;
  if (docRegion* region = ptr_->release_region(); region != nullptr) {
    region->delete_shadow_list();
    // A region its host's document lists carries the list's reference besides this one.
    if (docDocument* doc = region->document(); doc != nullptr && doc->isInDOList(region)) {
      region->remove_from_compute_list(doc);
      doc->unlink_region(region);
      region->Release();
    }
    region->destroy();
  }
  delete ptr_;
  ptr_ = nullptr;
}

void EmbedObj::write(tsArchive& ar, uint16_t) const { ar << static_cast<const tsObject*>(ptr_); }

void EmbedObj::read(tsArchive& ar, uint16_t) {
  drop();
  ptr_ = new EmbedObjPtr;  // none read: count 1, no region
  ptr_->adopted = true;
  EmbedObjPtr* stored = nullptr;
  ar >> stored;
  if (stored == nullptr) return;
  if (stored->reading) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
  // The stored count is the writer's; here the handles that take the record count.
  delete ptr_;
  ptr_ = stored;
  if (stored->adopted) {
    ++stored->count;
  } else {
    stored->adopted = true;
    stored->count = 1;
  }
}

// ---- EmbedData

EmbedData::EmbedData(const EmbedData& other)
    : RangeData(), object(other.object), position(other.position), attached(other.attached) {}

RangeData* EmbedData::clone() const { return new EmbedData(*this); }

int EmbedData::differs(const RangeData* other) const {
  const auto* o = dynamic_cast<const EmbedData*>(other);
  return o != nullptr && o->object.region() == object.region() ? 0 : 1;
}

void EmbedData::write(tsArchive& ar, uint16_t version) const {
  write_base(ar, version);
  ar << position << attached << value1 << value2 << x << y;
  ar << static_cast<const tsObject&>(object);
}

void EmbedData::read(tsArchive& ar, uint16_t version) {
  read_base(ar, version);
  ar >> position >> attached >> value1 >> value2 >> x >> y;
  ar >> object;
}

// ---- EmbedMap

EmbedMap::EmbedMap() {
  const EmbedData none;
  reset_runs(0, &none);
}

bool EmbedMap::run_fits(const RangeElem& run) const {
  if (run.length == 0 && run.data == nullptr) return true;
  return dynamic_cast<const EmbedData*>(run.data) != nullptr && (run.length == 0 || run.length == 1);
}

int32_t EmbedMap::object_count() const {
  int32_t n = 0;
  for (const RangeElem* e = head(); e != nullptr; e = e->next)
    if (e->length > 0) ++n;
  return n;
}

int EmbedMap::insert_object(docRegion* region, int32_t position, int32_t attached) {
  EmbedData entry;
  if (!entry.object.set_region(region)) return 0;  // the region is embedded elsewhere
  entry.position = position;
  entry.attached = attached;
  if (total_length() == 0) {
    first();
    put_run(&entry, -1, 0);
    return RangeMap::grow_run(1, -1, 0, 0);
  }
  RangeData* d = nullptr;
  for (int more = first(nullptr, nullptr, &d); more != 0; more = next(nullptr, nullptr, &d)) {
    auto* e = static_cast<EmbedData*>(d);
    if (e == nullptr || e->position <= position) continue;
    insert_before(1, &entry);
    while (next(nullptr, nullptr, &d) != 0)
      if (d != nullptr) ++static_cast<EmbedData*>(d)->position;
    return 1;
  }
  last();
  return insert_after(1, &entry);
}

EmbedData* EmbedMap::find_at(int32_t position) {
  for (RangeElem* e = head(); e != nullptr; e = e->next)
    if (auto* d = static_cast<EmbedData*>(e->data); d != nullptr && e->length > 0 && d->position == position) return d;
  return nullptr;
}

int EmbedMap::grow_run(int32_t count, int32_t position, int, int) {
  if (total_length() == 0) return 0;
  for (RangeElem* e = head(); e != nullptr; e = e->next)
    if (auto* d = static_cast<EmbedData*>(e->data); d != nullptr && d->position >= position) d->position += count;
  return 1;
}

int EmbedMap::remove_range(int32_t count, int32_t position, int) {
  if (total_length() == 0) return 0;
  std::vector<int32_t> doomed;  // ordinals of the entries inside the deleted characters
  int32_t ordinal = 0;
  for (RangeElem* e = head(); e != nullptr; e = e->next) {
    if (auto* d = static_cast<EmbedData*>(e->data); d != nullptr && e->length > 0) {
      if (d->position >= position + count) d->position -= count;
      else if (d->position >= position) doomed.push_back(ordinal);
    }
    ordinal += e->length;
  }
  for (auto at = doomed.rbegin(); at != doomed.rend(); ++at) {
    if (seek(*at, 1) == 0) continue;
    auto* d = static_cast<EmbedData*>(cursor()->data);
    docRegion* region = d->object.region();
    if (d->attached != 0 && region != nullptr && region->document() != nullptr) {
      region->document()->remove_region(region);
      region->Attach(nullptr);
    }
    remove_current();
  }
  return 1;
}
