#include "textdata/range_map.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED_NAMED(RangeData, "RangeData", tsObject, 0, false);
TS_IMPLEMENT_CATALOGUED(RangeElem, tsObject, 0);
TS_IMPLEMENT_CATALOGUED(RangeMap, tsObject, 0);

namespace {

// The runs each map being read has read so far (innermost last): a map takes over only runs
// read inside its own body, so that no run can end up in two maps.
thread_local std::vector<std::vector<RangeElem*>*> runs_being_read;

// For each run being read (innermost last), the data object created for it: a run takes only
// data made for it, never a reference to data read elsewhere (or still being read).
thread_local std::vector<const RangeData*> data_made_for_run;

class ReadRunsScope {
 public:
  explicit ReadRunsScope(std::vector<RangeElem*>& runs) { runs_being_read.push_back(&runs); }
  ~ReadRunsScope() { runs_being_read.pop_back(); }
  ReadRunsScope(const ReadRunsScope&) = delete;
  ReadRunsScope& operator=(const ReadRunsScope&) = delete;
};

RangeData* clone_of(const RangeData* d) { return d != nullptr ? d->clone() : nullptr; }

// Whether two runs' data hold the same values (null data: the unset values).
bool same_data(const RangeData* a, const RangeData* b) {
  if (a != nullptr) return a->differs(b) == 0;
  if (b != nullptr) return b->differs(nullptr) == 0;
  return true;
}

[[noreturn]] void refuse(int32_t code) { throw tsSerialException(code); }

}  // namespace

// ---- RangeData

void RangeData::read(tsArchive&, uint16_t) {}
void RangeData::write(tsArchive&, uint16_t) const {}

void RangeData::read_base(tsArchive& ar, uint16_t version) {
  if (!data_made_for_run.empty() && data_made_for_run.back() == nullptr) data_made_for_run.back() = this;
  tsBasePartSchema base(ar, &RangeData::tsclassRangeData);
  RangeData::read(ar, version);
}

void RangeData::write_base(tsArchive& ar, uint16_t version) const {
  tsBasePartSchema base(ar, &RangeData::tsclassRangeData);
  RangeData::write(ar, version);
}

// ---- RangeElem

void RangeElem::write(tsArchive& ar, uint16_t) const {
  ar << length;
  ar << static_cast<const tsObject*>(data);
  ar << static_cast<const tsObject*>(prev);
  ar << static_cast<const tsObject*>(next);
}

void RangeElem::read(tsArchive& ar, uint16_t) {
  ar >> length;
  RangeData* d = nullptr;
  data_made_for_run.push_back(nullptr);
  try {
    ar >> d;
  } catch (...) {
    data_made_for_run.pop_back();
    throw;
  }
  const RangeData* made = data_made_for_run.back();
  data_made_for_run.pop_back();
  if (d != nullptr) {
    // One data in two runs, or data that is not this run's own.
    if (d->claimed || d != made) refuse(tsSerialException::WRONG_REFERENCE);
    d->claimed = true;
    delete data;
    data = d;
  }
  ar >> prev;
  ar >> next;
  if (!runs_being_read.empty()) runs_being_read.back()->push_back(this);
}

// ---- RangeMap: construction

RangeMap::RangeMap(int32_t length, const RangeData* data) { reset_runs(length, data); }

RangeMap::RangeMap(const RangeMap& other) : tsObject() { copy_runs(other); }

RangeMap& RangeMap::operator=(const RangeMap& other) {
  if (&other == this) return *this;
  free_runs();
  copy_runs(other);
  return *this;
}

RangeMap::~RangeMap() { free_runs(); }

void RangeMap::free_runs() {
  for (RangeElem* e = head_; e != nullptr;) {
    RangeElem* n = e->next;
    delete e;
    e = n;
  }
  for (RangeElem* e : detached_) delete e;
  detached_.clear();
  head_ = tail_ = cursor_ = nullptr;
  tail_start_ = cursor_start_ = total_ = 0;
}

void RangeMap::reset_runs(int32_t length, const RangeData* data) {
  free_runs();
  head_ = tail_ = cursor_ = new RangeElem(length, clone_of(data));
  head_->owner = this;
  total_ = length;
}

void RangeMap::copy_runs(const RangeMap& other) {
  for (RangeElem* e = other.head_; e != nullptr; e = e->next) {
    RangeElem* copy = link_after(tail_, e->length, clone_of(e->data));
    if (e == other.cursor_) cursor_ = copy;
  }
  if (head_ == nullptr) {
    reset_runs(0, nullptr);
    return;
  }
  if (cursor_ == nullptr) cursor_ = head_;
  tail_start_ = other.tail_start_;
  cursor_start_ = other.cursor_start_;
  total_ = other.total_;
}

RangeElem* RangeMap::link_after(RangeElem* at, int32_t length, RangeData* data) {
  auto* e = new RangeElem(length, data);
  e->owner = this;
  e->prev = at;
  e->next = at != nullptr ? at->next : head_;
  if (e->next != nullptr) e->next->prev = e;
  if (at != nullptr) at->next = e;
  if (e->prev == nullptr) head_ = e;
  if (e->next == nullptr) tail_ = e;
  return e;
}

void RangeMap::unlink(RangeElem* e) {
  if (e->prev != nullptr) e->prev->next = e->next;
  else head_ = e->next;
  if (e->next != nullptr) e->next->prev = e->prev;
  else tail_ = e->prev;
  e->prev = e->next = nullptr;
}

int32_t RangeMap::run_count() const {
  int32_t n = 0;
  for (const RangeElem* e = head_; e != nullptr; e = e->next) ++n;
  return n;
}

bool RangeMap::invariants_hold() const {
  if (head_ == nullptr || tail_ == nullptr || cursor_ == nullptr) return false;
  int64_t sum = 0, cursor_at = -1, tail_at = -1;
  for (const RangeElem* e = head_; e != nullptr; e = e->next) {
    if (e == cursor_) cursor_at = sum;
    if (e == tail_) tail_at = sum;
    if (e->next != nullptr && e->next->prev != e) return false;
    sum += e->length;
  }
  return sum == total_ && cursor_at == cursor_start_ && tail_at == tail_start_;
}

// ---- walking

int RangeMap::seek(int32_t p, int bias) {
  if (p < 0 || p > total_) return 0;
  for (;;) {
    const int32_t s = cursor_start_, e = s + cursor_->length;
    if (s < p && p < e) return 1;
    if (p < s) {
      if (cursor_->prev == nullptr) return 0;
      cursor_ = cursor_->prev;
      cursor_start_ -= cursor_->length;
      continue;
    }
    if (p > e) {
      if (cursor_->next == nullptr) return 0;
      cursor_start_ += cursor_->length;
      cursor_ = cursor_->next;
      continue;
    }
    if (bias != 0) {
      if (p == e) {
        while (cursor_->next != nullptr) {
          cursor_start_ += cursor_->length;
          cursor_ = cursor_->next;
          if (cursor_->length != 0) break;
        }
      }
      return 1;
    }
    if (p == e && cursor_->length > 0 && cursor_->next != nullptr) {
      cursor_start_ += cursor_->length;
      cursor_ = cursor_->next;
    }
    while (p == cursor_start_ && cursor_->length > 0 && cursor_->prev != nullptr) {
      cursor_ = cursor_->prev;
      cursor_start_ -= cursor_->length;
    }
    return 1;
  }
}

namespace {

int give(RangeElem* e, int32_t at, int32_t* start, int32_t* length, RangeData** data) {
  if (start != nullptr) *start = at;
  if (length != nullptr) *length = e->length;
  if (data != nullptr) *data = e->data;
  return 1;
}

}  // namespace

int RangeMap::first(int32_t* start, int32_t* length, RangeData** data) {
  cursor_ = head_;
  cursor_start_ = 0;
  return give(cursor_, cursor_start_, start, length, data);
}

int RangeMap::next(int32_t* start, int32_t* length, RangeData** data) {
  if (cursor_ == tail_) return 0;
  cursor_start_ += cursor_->length;
  cursor_ = cursor_->next;
  return give(cursor_, cursor_start_, start, length, data);
}

int RangeMap::last(int32_t* start, int32_t* length, RangeData** data) {
  cursor_ = tail_;
  cursor_start_ = tail_start_;
  return give(cursor_, cursor_start_, start, length, data);
}

int RangeMap::prev(int32_t* start, int32_t* length, RangeData** data) {
  if (cursor_ == head_) return 0;
  cursor_ = cursor_->prev;
  cursor_start_ -= cursor_->length;
  return give(cursor_, cursor_start_, start, length, data);
}

int RangeMap::run_at(int32_t position, int bias, int32_t* start, int32_t* length, RangeData** data) {
  if (position != -1 && seek(position, bias) == 0) return 0;
  return give(cursor_, cursor_start_, start, length, data);
}

int32_t RangeMap::run_start(int32_t position, int bias) {
  int32_t s = 0;
  return run_at(position, bias, &s) != 0 ? s : -1;
}

int32_t RangeMap::run_end(int32_t position, int bias) {
  int32_t s = 0, n = 0;
  return run_at(position, bias, &s, &n) != 0 ? s + n : -1;
}

RangeData* RangeMap::data_at(int32_t position, int bias) {
  RangeData* d = nullptr;
  return run_at(position, bias, nullptr, nullptr, &d) != 0 ? d : nullptr;
}

// ---- changing

int RangeMap::put_run(const RangeData* data, int32_t position, int bias) {
  if (position != -1 && seek(position, bias) == 0) return 0;
  delete cursor_->data;
  cursor_->data = clone_of(data);
  return 1;
}

int RangeMap::insert_before(int32_t length, const RangeData* data) {
  if (length < 0) return 0;
  cursor_ = link_after(cursor_->prev, length, clone_of(data));
  total_ += length;
  tail_start_ = total_ - tail_->length;
  return 1;
}

int RangeMap::insert_after(int32_t length, const RangeData* data) {
  if (length < 0) return 0;
  cursor_start_ += cursor_->length;
  cursor_ = link_after(cursor_, length, clone_of(data));
  total_ += length;
  tail_start_ = total_ - tail_->length;
  return 1;
}

int RangeMap::split_insert(int32_t length, const RangeData* data, int32_t offset) {
  if (offset < 0 || offset > cursor_->length || length < 0) return 0;
  const int32_t rest = cursor_->length - offset;
  link_after(cursor_, rest, clone_of(cursor_->data));
  cursor_->length = offset;
  tail_start_ = total_ - tail_->length;
  return insert_after(length, data);
}

int RangeMap::insert_run(int32_t length, const RangeData* data, int32_t position, int bias) {
  if (position != -1 && seek(position, bias) == 0) return 0;
  const int32_t offset = position == -1 ? 0 : position - cursor_start_;
  if (offset == 0) return insert_before(length, data);
  if (offset < cursor_->length) return split_insert(length, data, offset);
  return insert_after(length, data);
}

int RangeMap::remove_current() {
  if (head_ == tail_) {
    RangeData* d = cursor_->data != nullptr ? cursor_->data->make_default() : nullptr;
    delete cursor_->data;
    cursor_->data = d;
    total_ = 0;
    cursor_->length = 0;
    tail_start_ = cursor_start_ = 0;
    return 0;
  }
  RangeElem* e = cursor_;
  if (e->next != nullptr) {
    cursor_ = e->next;
  } else {
    cursor_ = e->prev;
    cursor_start_ -= cursor_->length;
  }
  unlink(e);
  total_ -= e->length;
  delete e;
  tail_start_ = total_ - tail_->length;
  return 1;
}

int RangeMap::grow_run(int32_t delta, int32_t position, int bias, int notify) {
  if (position != -1 && seek(position, bias) == 0) return 0;
  const int64_t grown = static_cast<int64_t>(cursor_->length) + delta;
  const int64_t total = static_cast<int64_t>(total_) + delta;
  if (grown < 0 || total > std::numeric_limits<int32_t>::max()) return 0;
  cursor_->length = static_cast<int32_t>(grown);
  total_ = static_cast<int32_t>(total);
  tail_start_ = total_ - tail_->length;
  if (notify != 0) {
    if (cursor_->prev != nullptr && cursor_->prev->data != nullptr) cursor_->prev->data->mark_next_changed();
    if (cursor_->data != nullptr) cursor_->data->mark_changed();
  }
  return 1;
}

int RangeMap::remove_range(int32_t count, int32_t position, int notify) {
  if (position == -1) position = cursor_start_;
  if (position < 0 || count < 0 || static_cast<int64_t>(position) + count > total_) return 0;
  if (seek(position, 1) == 0) return 1;
  int32_t remaining = count;
  bool first_run = true;
  while (remaining > 0) {
    const int32_t before = position - cursor_start_;
    const int32_t end = cursor_start_ + cursor_->length;
    const int32_t after = std::max<int32_t>(0, end - (position + remaining));
    const int32_t removed = cursor_->length - before - after;
    if (notify != 0 && first_run && cursor_->prev != nullptr && cursor_->prev->data != nullptr)
      cursor_->prev->data->mark_next_changed();
    first_run = false;
    if (before + after > 0) {
      if (notify != 0 && cursor_->data != nullptr) cursor_->data->mark_changed();
      cursor_->length = before + after;
      total_ -= removed;
      tail_start_ = total_ - tail_->length;
      remaining -= removed;
      if (remaining == 0) break;
      if (cursor_ == tail_) return 0;
      next();
      continue;
    }
    if (notify != 0 && cursor_ != tail_ && cursor_->next->data != nullptr) cursor_->next->data->absorb(cursor_->data);
    remaining -= cursor_->length;
    const bool was_tail = cursor_ == tail_;
    if (remove_current() == 0) return remaining == 0 ? 1 : 0;
    if (remaining > 0 && was_tail) return 0;
  }
  return 1;
}

int RangeMap::clear_run(int32_t position, int bias) {
  if (position != -1 && seek(position, bias) == 0) return 0;
  RangeData* d = cursor_->data != nullptr ? cursor_->data->make_default() : nullptr;
  delete cursor_->data;
  cursor_->data = clone_of(d);
  if (RangeElem* p = cursor_->prev; p != nullptr && same_data(d, p->data)) {
    cursor_->length += p->length;
    cursor_start_ -= p->length;
    unlink(p);
    delete p;
  }
  if (RangeElem* n = cursor_->next; n != nullptr && same_data(d, n->data)) {
    cursor_->length += n->length;
    unlink(n);
    delete n;
  }
  tail_start_ = total_ - tail_->length;
  delete d;
  return 1;
}

int RangeMap::touch_range(int32_t count, int32_t position, int notify) {
  if (position == -1) position = cursor_start_;
  if (position < 0 || count < 0 || static_cast<int64_t>(position) + count > total_) return 0;
  if (seek(position, 0) == 0) return 1;
  if (notify != 0 && cursor_->prev != nullptr && cursor_->prev->data != nullptr) cursor_->prev->data->mark_next_changed();
  int32_t remaining = count;
  for (;;) {
    const int32_t before = std::max<int32_t>(0, position - cursor_start_);
    const int32_t beyond = std::max<int32_t>(0, cursor_start_ + cursor_->length - (position + remaining));
    remaining -= cursor_->length - before - beyond;
    if (notify != 0 && cursor_->data != nullptr) cursor_->data->mark_changed();
    if (remaining <= 0) return 1;
    if (cursor_ == tail_) return 0;
    next();
  }
}

int RangeMap::apply(int32_t count, const RangeData* data, int32_t position) {
  if (position == -1) position = cursor_start_;
  if (position < 0 || count < 0 || static_cast<int64_t>(position) + count > total_) return 0;
  if (count == 0) return 1;
  if (seek(position, 1) == 0) return 1;
  if (cursor_start_ < position) {
    const int32_t keep = position - cursor_start_;
    link_after(cursor_, cursor_->length - keep, clone_of(cursor_->data));
    cursor_->length = keep;
    cursor_ = cursor_->next;
    cursor_start_ = position;
  }
  const int32_t end = position + count;
  RangeElem* done = nullptr;
  for (;;) {
    if (end < cursor_start_ + cursor_->length) {
      const int32_t inside = end - cursor_start_;
      cursor_->length -= inside;
      cursor_ = link_after(cursor_->prev, inside, clone_of(cursor_->data));
    }
    RangeData* fresh = data != nullptr ? data->overlay(cursor_->data) : nullptr;
    if (done != nullptr && done == cursor_->prev && same_data(done->data, fresh)) {
      cursor_->length += done->length;
      cursor_start_ -= done->length;
      unlink(done);
      delete done;
    }
    delete cursor_->data;
    cursor_->data = fresh;
    done = cursor_;
    tail_start_ = total_ - tail_->length;
    if (cursor_start_ + cursor_->length >= end) return 1;
    if (cursor_ == tail_) return 0;
    next();
  }
}

int RangeMap::replace_range(int32_t count, const RangeData* data, int32_t position) {
  if (position == -1) position = cursor_start_;
  if (remove_range(count, position, 0) == 0) return 0;
  if (total_ == 0 && head_ == tail_) {
    delete head_->data;
    head_->data = clone_of(data);
    head_->length = count;
    total_ = count;
    cursor_ = head_;
    cursor_start_ = tail_start_ = 0;
    return 1;
  }
  return insert_run(count, data, position, 0);
}

int RangeMap::contains_data(const RangeData* data) const {
  for (const RangeElem* e = head_; e != nullptr; e = e->next)
    if (e->data == data) return 1;
  return 0;
}

// ---- archive

void RangeMap::write_chain(tsArchive& ar) const {
  const int single = head_ == tail_ ? 1 : 0;
  ar.Write_Bits(single);
  ar << tail_start_;
  if (single == 0) ar << cursor_start_;
  ar << cursor_->length;
  if (single == 0) ar << total_;
  ar << static_cast<const tsObject*>(head_);
  if (single == 0) {
    ar << static_cast<const tsObject*>(tail_);
    ar << static_cast<const tsObject*>(cursor_);
  }
}

void RangeMap::read_chain(tsArchive& ar) {
  free_runs();
  std::vector<RangeElem*> read_runs;
  try {
    int single = 0;
    int32_t tail_start = 0, cursor_start = 0, cursor_length = 0, total = 0;
    RangeElem* head = nullptr;
    RangeElem* stored_tail = nullptr;
    RangeElem* current = nullptr;
    {
      ReadRunsScope scope(read_runs);
      ar.Read_Bits(single);
      ar >> tail_start;
      if (single == 0) ar >> cursor_start;
      ar >> cursor_length;
      if (single == 0) ar >> total;
      ar >> head;
      if (single == 0) {
        ar >> stored_tail;
        ar >> current;
      }
    }
    adopt_chain(head, current, single != 0, single != 0 ? cursor_length : total, read_runs);
  } catch (...) {
    for (RangeElem* e : read_runs) delete e;
    reset_runs(0, nullptr);
    throw;
  }
}

void RangeMap::adopt_chain(RangeElem* head, RangeElem* stored_current, bool single, int32_t stored_total,
                           std::vector<RangeElem*>& read_runs) {
  if (head == nullptr) refuse(tsSerialException::WRONG_REFERENCE);
  const std::unordered_set<RangeElem*> mine(read_runs.begin(), read_runs.end());
  std::unordered_set<RangeElem*> chain;
  int64_t sum = 0;
  RangeElem* e = head;
  for (;;) {
    // A run read elsewhere, a run met twice (a loop) or a run that does not fit ends the read.
    if (mine.count(e) == 0 || !chain.insert(e).second) refuse(tsSerialException::WRONG_REFERENCE);
    if (e->length < 0 || !run_fits(*e)) refuse(tsSerialException::WRONG_REFERENCE);
    sum += e->length;
    if (sum > std::numeric_limits<int32_t>::max()) refuse(tsSerialException::SHORT_READ);
    if (single || e->next == nullptr) break;
    e = e->next;
  }
  // The lengths must cover exactly what the map says it covers.
  if (sum != stored_total) refuse(tsSerialException::SHORT_READ);
  RangeElem* previous = nullptr;
  for (RangeElem* r = head;; r = r->next) {
    r->prev = previous;
    r->owner = this;
    previous = r;
    if (r == e) break;
  }
  e->next = nullptr;
  for (RangeElem* r : read_runs) {
    if (chain.count(r) != 0) continue;
    r->owner = this;
    detached_.push_back(r);
  }
  read_runs.clear();
  head_ = head;
  tail_ = e;
  total_ = static_cast<int32_t>(sum);
  tail_start_ = total_ - tail_->length;
  cursor_ = head_;
  cursor_start_ = 0;
  if (stored_current != nullptr && chain.count(stored_current) != 0) {
    while (cursor_ != stored_current) {
      cursor_start_ += cursor_->length;
      cursor_ = cursor_->next;
    }
  }
}

void RangeMap::read(tsArchive& ar, uint16_t) { read_chain(ar); }
void RangeMap::write(tsArchive& ar, uint16_t) const { write_chain(ar); }

void RangeMap::read_map_part(tsArchive& ar, uint16_t) {
  tsBasePartSchema base(ar, &RangeMap::tsclassRangeMap);
  read_chain(ar);
}

void RangeMap::write_map_part(tsArchive& ar, uint16_t) const {
  tsBasePartSchema base(ar, &RangeMap::tsclassRangeMap);
  write_chain(ar);
}
