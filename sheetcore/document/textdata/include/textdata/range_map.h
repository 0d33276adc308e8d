// Run maps: an ordered, doubly linked list of runs that together cover the positions 0 to the
// map's total length, each run carrying one data object that holds for all its positions.
// Every positional operation takes a bias: 0, a position on a run boundary belongs to the run
// that ends there; 1, to the run that starts there. Position -1 stands for the cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "sheetcore/archive.h"

class RangeMap;
class WrapData;

// The data of one run. The default operations are those of maps whose runs carry no values.
class RangeData : public tsObject {
  TS_DECLARE_SERIAL(RangeData)
 public:
  // A new copy; null in the base.
  virtual RangeData* clone() const { return nullptr; }
  // This data's set values over `existing`'s; with null `existing` the same as clone.
  virtual RangeData* overlay(const RangeData* existing) const {
    (void)existing;
    return nullptr;
  }
  // A new data of the same class with every value unset.
  virtual RangeData* make_default() const { return nullptr; }
  // 0 when both hold the same values; a null `other` compares with all-unset values.
  virtual int differs(const RangeData* other) const {
    (void)other;
    return 0;
  }
  virtual void mark_changed() {}
  virtual void mark_next_changed() {}
  virtual void absorb(const RangeData* removed) { (void)removed; }

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  // Reading: whether a run took this data (a second run naming it is refused).
  bool claimed = false;

 protected:
  // The empty base part, in the base's schema of the file.
  void read_base(tsArchive& ar, uint16_t version);
  void write_base(tsArchive& ar, uint16_t version) const;
};
TS_SERIAL_READ_OPERATORS(RangeData)

// One run: its neighbours, its data (owned) and its length.
class RangeElem : public tsObject {
  TS_DECLARE_SERIAL(RangeElem)
 public:
  RangeElem() = default;
  RangeElem(int32_t length, RangeData* data) : data(data), length(length) {}
  ~RangeElem() override { delete data; }
  RangeElem(const RangeElem&) = delete;
  RangeElem& operator=(const RangeElem&) = delete;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

  RangeElem* prev = nullptr;
  RangeElem* next = nullptr;
  RangeData* data = nullptr;
  int32_t length = 0;
  // The map that holds the run (set when a read map takes it over).
  const RangeMap* owner = nullptr;
};
TS_SERIAL_READ_OPERATORS(RangeElem)

class RangeMap : public tsObject {
  TS_DECLARE_SERIAL(RangeMap)
 public:
  // One run of `length` whose data is a clone of `data` (null stays null).
  explicit RangeMap(int32_t length = 0, const RangeData* data = nullptr);
  RangeMap(const RangeMap& other);
  RangeMap& operator=(const RangeMap& other);
  ~RangeMap() override;

  // ---- walking: each gives start, length and data of the run through optional outputs
  int seek(int32_t position, int bias);
  int first(int32_t* start = nullptr, int32_t* length = nullptr, RangeData** data = nullptr);
  int next(int32_t* start = nullptr, int32_t* length = nullptr, RangeData** data = nullptr);
  int last(int32_t* start = nullptr, int32_t* length = nullptr, RangeData** data = nullptr);
  int prev(int32_t* start = nullptr, int32_t* length = nullptr, RangeData** data = nullptr);
  int step_next() { return next(); }
  int run_at(int32_t position, int bias, int32_t* start = nullptr, int32_t* length = nullptr,
             RangeData** data = nullptr);
  int32_t run_start(int32_t position, int bias);
  int32_t run_end(int32_t position, int bias);
  RangeData* data_at(int32_t position, int bias);

  // ---- changing: 1 on success, 0 on failure
  int put_run(const RangeData* data, int32_t position, int bias);
  int insert_before(int32_t length, const RangeData* data);
  int insert_after(int32_t length, const RangeData* data);
  int split_insert(int32_t length, const RangeData* data, int32_t offset);
  int insert_run(int32_t length, const RangeData* data, int32_t position, int bias);
  int remove_current();
  virtual int grow_run(int32_t delta, int32_t position, int bias, int notify);
  virtual int remove_range(int32_t count, int32_t position, int notify);
  virtual int clear_run(int32_t position, int bias);
  int touch_range(int32_t count, int32_t position, int notify);
  int apply(int32_t count, const RangeData* data, int32_t position);
  int replace_range(int32_t count, const RangeData* data, int32_t position);
  int contains_data(const RangeData* data) const;

  // ---- line-wrap records
  // Places the record over [V1, V1 + V3).
  int put_wrap_run(const WrapData& record);
  // The current run's record with V1 and V3 set to the run's start and length.
  int current_run(WrapData& out, int32_t position, int bias);
  // The flags of the record at the position masked; 0 when there is none.
  int32_t run_flags(int32_t mask, int32_t position, int bias);

  // ---- state
  int32_t total_length() const { return total_; }
  int32_t cursor_start() const { return cursor_start_; }
  int32_t run_count() const;
  RangeElem* head() const { return head_; }
  RangeElem* tail() const { return tail_; }
  RangeElem* cursor() const { return cursor_; }
  // The runs' lengths add up to the total, the cached starts agree (tests).
  bool invariants_hold() const;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 protected:
  // The run-map part of derived maps, in the base's schema of the file.
  void read_map_part(tsArchive& ar, uint16_t version);
  void write_map_part(tsArchive& ar, uint16_t version) const;
  // Frees every run and makes the map one run of `length` with a clone of `data`.
  void reset_runs(int32_t length, const RangeData* data);
  // Whether a run read from a file fits this map (its data's class, its length).
  virtual bool run_fits(const RangeElem& run) const {
    (void)run;
    return true;
  }

 private:
  void free_runs();
  void copy_runs(const RangeMap& other);
  // The chain of runs as RangeMap's own record holds it.
  void read_chain(tsArchive& ar);
  void write_chain(tsArchive& ar) const;
  // Links a new run after `at` (null: at the head).
  RangeElem* link_after(RangeElem* at, int32_t length, RangeData* data);
  void unlink(RangeElem* e);
  // Takes over a chain read from a file, checked; throws tsSerialException.
  void adopt_chain(RangeElem* head, RangeElem* stored_current, bool single, int32_t stored_total,
                   std::vector<RangeElem*>& read_elems);

  RangeElem* tail_ = nullptr;
  RangeElem* cursor_ = nullptr;
  RangeElem* head_ = nullptr;
  int32_t tail_start_ = 0;
  int32_t cursor_start_ = 0;
  int32_t total_ = 0;
  // Runs read from a file outside the chain; kept until the map goes, since the archive that
  // read them may still refer to them.
  std::vector<RangeElem*> detached_;
};
TS_SERIAL_READ_OPERATORS(RangeMap)

// A run map whose record is the run-map part alone, in the base's schema of the file.
class BasePartMap : public RangeMap {
 public:
  void read(tsArchive& ar, uint16_t version) override { read_map_part(ar, version); }
  void write(tsArchive& ar, uint16_t version) const override { write_map_part(ar, version); }
};
