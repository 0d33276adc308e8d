// Deep copy: every value reached through lists, pairs and matrix elements is copied anew; a
// value referred to twice is copied twice. The walk keeps its own stack, so nesting depth is
// bounded by memory rather than by the thread's stack.
#include "deep_copy.h"

#include <cstdint>
#include <stdexcept>

#include "gcext/gc_containers.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace collector {
namespace {

// A list, matrix, pair or united value whose parts are being copied.
struct Frame {
  sAnyval* source = nullptr;
  bool waiting = false;          // a part was handed out; its copy comes next
  sCons* cursor = nullptr;       // List: the cell whose element is copied
  sCons* copied = nullptr;       // List: the copies so far, newest first
  sMatrix* copy = nullptr;       // Mat: the copy being filled
  int64_t element = -1;          // Mat: row-major index of the element being copied
  int member = 0;                // pairs: members copied so far
  sAnyval* members[2] = {};      // pairs: copies of _first and _second
};

// Pairs copy _second first; united values _first first.
constexpr int APAIR_ORDER[2] = {1, 0};
constexpr int UNITED_ORDER[2] = {0, 1};

sAnyval* member_of(sAnyval* pair, int which) {
  auto* p = reinterpret_cast<sPair*>(pair);
  return which == 0 ? p->_first : p->_second;
}

template <class R>
sAnyval* as_value(R* record) {
  return reinterpret_cast<sAnyval*>(record);
}

const char* text_of(const sAnyval* s) {
  return s && !is_pseudo_pointer(s) ? reinterpret_cast<const sString*>(s)->data.val : nullptr;
}

[[noreturn]] void bad_kind() { throw std::runtime_error(keys::DEEP_CP_BAD_ANYVAL_TYPE); }

class DeepCopier {
 public:
  explicit DeepCopier(ItsAllocator* gc) : gc_(gc) {}

  sAnyval* run(sAnyval* root) {
    sAnyval* result = nullptr;
    if (!begin(root, result)) return result;
    while (!frames_.empty()) {
      sAnyval* part = nullptr;
      if (next_part(frames_.back(), result, part)) {
        frames_.back().waiting = true;
        begin(part, result);  // a leaf's copy is in result; a compound value pushed a frame
        continue;
      }
      result = finish(frames_.back());
      on_path_.erase(frames_.back().source);
      frames_.pop_back();
    }
    return result;
  }

 private:
  // Copies a leaf into `result` (false), or starts a frame for a compound value (true).
  bool begin(sAnyval* v, sAnyval*& result) {
    if (!v || is_pseudo_pointer(v)) {
      result = v;
      return false;
    }
    switch (v->type) {
      case List:
      case Mat:
      case APair:
      case UnitedValue:
        break;
      default:
        result = copy_leaf(v);
        return false;
    }
    // Copies share nothing, so a value inside itself would be copied without end.
    if (!on_path_.insert(v).second) throw std::runtime_error(keys::DEEP_CP_VALUE_CONTAINS_ITSELF);
    Frame f;
    f.source = v;
    if (v->type == List) f.cursor = reinterpret_cast<sList*>(v)->_list;
    if (v->type == Mat) f.copy = aMatrix::cp(gc_, static_cast<aMatrix*>(as<sMatrix>(v)), false);
    frames_.push_back(f);
    return true;
  }

  sAnyval* copy_leaf(sAnyval* v) {
    switch (v->type) {
      case Num: {
        sComplex* z = nullptr;
        if (FAILED(gc_->mkComplex(&z)) || !z) throw_gc_alloc_failure();
        z->type = Num;
        z->data = as<sComplex>(v)->data;
        return as_value(z);
      }
      case Str:
        return as_value(aString::mk(gc_, as<sString>(v)->data.val));
      case Id: {
        const auto* id = as<sIdentifier>(v);
        aString* name = id->_name ? aString::mk(gc_, id->_name->data.val) : nullptr;
        return as_value(aIdentifier::mk(gc_, name, id->_error));
      }
      case SymExpr: {
        const auto* s = as<sSymbolicExpression>(v);
        return as_value(aSymbolicExpression::mk(gc_, s->data.val, static_cast<char>(s->_flags)));
      }
      case Unit:
        return as_value(aUnit::mk(gc_, as<sUnit>(v)->_powers));
      case BigComplex: {
        sAnyval* texts = as<sPair>(v)->_first;
        const bool has_texts = texts && !is_pseudo_pointer(texts);
        aString* imag = aString::mk(gc_, has_texts ? text_of(member_of(texts, 1)) : nullptr);
        aString* real = aString::mk(gc_, has_texts ? text_of(member_of(texts, 0)) : nullptr);
        return as_value(aBigComplex::mk(gc_, real, imag));
      }
      default:
        bad_kind();
    }
  }

  // Takes the copy of the part handed out last, then finds the next part to copy.
  bool next_part(Frame& f, sAnyval* copied, sAnyval*& part) {
    const bool had = f.waiting;
    f.waiting = false;
    switch (f.source->type) {
      case List:
        if (had) {
          f.copied = Cons::mk(gc_, static_cast<Anyval*>(copied), static_cast<Cons*>(f.copied));
          f.cursor = f.cursor->_tl;
        }
        if (!f.cursor) return false;
        part = f.cursor->_hd;
        return true;
      case Mat:
        if (had) store(f.copy, position(f.source, f.element), copied);
        return next_embedded(f, part);
      default: {
        const int* order = f.source->type == APair ? APAIR_ORDER : UNITED_ORDER;
        if (had) f.members[order[f.member++]] = copied;
        if (f.member == 2) return false;
        part = member_of(f.source, order[f.member]);
        return true;
      }
    }
  }

  sAnyval* finish(Frame& f) {
    switch (f.source->type) {
      case List: {
        sCons* reversed = nullptr;
        while (f.copied) {
          sCons* next = f.copied->_tl;
          f.copied->_tl = reversed;
          reversed = f.copied;
          f.copied = next;
        }
        return as_value(aList::mk(gc_, static_cast<Cons*>(reversed), as<sList>(f.source)->_error));
      }
      case Mat:
        return as_value(f.copy);
      case APair:
        return as_value(aPair::mk(gc_, static_cast<Anyval*>(f.members[0]),
                                  static_cast<Anyval*>(f.members[1])));
      default:  // UnitedValue: unit first, value second
        return as_value(aUnitedValue::mk(gc_, static_cast<Anyval*>(f.members[1]),
                                         static_cast<Anyval*>(f.members[0])));
    }
  }

  // Offset of row-major element k in the planes of m.
  static int64_t position(const sAnyval* m, int64_t k) {
    const auto* s = as<sMatrix>(m);
    const int64_t cols = s->data.dims[1];
    return k / cols + (k % cols) * int64_t{s->_anr};
  }

  // Advances f.element to the next embedded element of the source's real plane, rows outer.
  bool next_embedded(Frame& f, sAnyval*& part) {
    const auto* src = as<sMatrix>(f.source);
    const double* plane = src->data.rvp;
    const int64_t rows = src->data.dims[0];
    const int64_t cols = src->data.dims[1];
    if (!plane || !f.copy || !f.copy->data.rvp || rows <= 0 || cols <= 0) return false;
    const int64_t count = rows * cols;
    const int64_t available = src->data.allocSize / 8;
    while (++f.element < count) {
      const int64_t at = position(f.source, f.element);
      if (at < 0 || at >= available) continue;
      if (sAnyval* v = embedded_value(plane[at])) {
        part = v;
        return true;
      }
    }
    return false;
  }

  static void store(sMatrix* copy, int64_t at, sAnyval* value) {
    copy->data.rvp[at] = make_embedded(value);
    copy->_flags |= MATRIX_HAS_EMBEDDED;
    if (value && !is_pseudo_pointer(value) && value->type == Mat) {
      auto* nested = as<sMatrix>(value);
      ++nested->_copy_on_write_info;
      nested->_flags |= MATRIX_SHARED;
    }
  }

  ItsAllocator* gc_;
  // Scanned by the collector: the copies made so far live only here.
  ts::gc_vector<Frame> frames_;
  ts::gc_unordered_set<const sAnyval*> on_path_;
};

}  // namespace

HRESULT deep_copy(ItsAllocator* gc, sAnyval* value, sAnyval** out) {
  if (!out) return E_POINTER;
  try {
    *out = DeepCopier(gc).run(value);
  } catch (const std::runtime_error&) {
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace collector
