#include "runtime/iterators.h"

#include <cmath>
#include <new>

#include "runtime/execute.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/embedded.h"
#include "values/message_keys.h"

namespace {

template <class I, class... Args>
I* new_iterator(ItsAllocator* gc, Args&&... args) {
  return new (gc_alloc_checked(sizeof(I), gc)) I(gc, std::forward<Args>(args)...);
}

class ComplexIterator final : public opIterator {
 public:
  ComplexIterator(ItsAllocator* gc, Anyval* number) : opIterator(gc), number_(number) {}
  bool next() override {
    if (done_) return false;
    done_ = true;
    real = as<sComplex>(number_)->data.rp;
    imaginary = as<sComplex>(number_)->data.ip;
    element = number_;
    return true;
  }

 private:
  Anyval* number_;
  bool done_ = false;
};

class RangeIterator final : public opIterator {
 public:
  RangeIterator(ItsAllocator* gc, const sRange* range) : opIterator(gc) {
    const auto real_part = [](const sAnyval* v) {
      return is_kind(v, Num) ? as<sComplex>(v)->data.rp : 0.0;
    };
    initial_ = real_part(range->_initial);
    step_ = real_part(range->_next) - initial_;
    if (!range_step_count(initial_, real_part(range->_final), step_, &count_)) count_ = 0;
    running_ = initial_;
  }
  bool next() override {
    if (produced_ >= count_) return false;
    real = running_;
    imaginary = 0;
    element = nullptr;
    running_ += step_;
    ++produced_;
    return true;
  }

 private:
  double initial_ = 0;
  double running_ = 0;
  double step_ = 0;
  int32_t count_ = 0;
  int32_t produced_ = 0;
};

class MatrixIterator final : public opIterator {
 public:
  MatrixIterator(ItsAllocator* gc, const sMatrix* m)
      : opIterator(gc),
        real_plane_(m->data.rvp),
        imaginary_plane_(m->data.ivp),
        rows_(m->data.dims[0]),
        columns_(m->data.dims[1]),
        stride_(m->_anr) {}
  bool next() override {
    if (column_ >= columns_ || rows_ <= 0) return false;
    const int64_t at = row_ + static_cast<int64_t>(column_) * stride_;
    const double cell = real_plane_ != nullptr ? real_plane_[at] : 0.0;
    element = static_cast<Anyval*>(embedded_value(cell));
    if (element != nullptr) {
      real = 0.0;
    } else {
      real = plain_number(cell);
      imaginary = imaginary_plane_ != nullptr ? imaginary_plane_[at] : 0.0;
    }
    if (++row_ == rows_) {
      row_ = 0;
      ++column_;
    }
    return true;
  }

 private:
  const double* real_plane_;
  const double* imaginary_plane_;
  int32_t rows_, columns_, stride_;
  int32_t row_ = 0, column_ = 0;
};

class ListIterator final : public opIterator {
 public:
  ListIterator(ItsAllocator* gc, const sCons* cells) : opIterator(gc), rest_(cells) {}
  bool next() override {
    while (true) {
      if (current_ != nullptr && current_->next()) {
        real = current_->real;
        imaginary = current_->imaginary;
        element = current_->element;
        return true;
      }
      if (rest_ == nullptr) return false;
      current_ = make_iterator(gc, static_cast<Anyval*>(rest_->_hd));
      rest_ = rest_->_tl;
      if (current_ == nullptr) throw keys::MUST_BE_RANGE;
    }
  }

 private:
  opIterator* current_ = nullptr;
  const sCons* rest_;
};

}  // namespace

opIterator* make_iterator(ItsAllocator* gc, Anyval* value) {
  if (value == nullptr || is_pseudo_pointer(value)) return nullptr;
  switch (value->type) {
    case Rng: return new_iterator<RangeIterator>(gc, as<sRange>(value));
    case Mat: return new_iterator<MatrixIterator>(gc, as<sMatrix>(value));
    case List: return new_iterator<ListIterator>(gc, as<sList>(value)->_list);
    case Num: return new_iterator<ComplexIterator>(gc, value);
    default: return nullptr;
  }
}

void check_index_range(const sAnyval* range) {
  constexpr double INDEX_LIMIT = 16000000;
  for (const sAnyval* bound : {as<sRange>(range)->_initial, as<sRange>(range)->_final}) {
    if (!is_kind(bound, Num) || as<sComplex>(bound)->data.ip != 0) throw keys::MUST_BE_REAL_ARG[1];
    const double v = as<sComplex>(bound)->data.rp;
    const double d = std::floor(v + 0.1);
    if (!(std::fabs(v - d) <= 1e-10)) throw keys::MUST_BE_INTEGER_ARG[1];
    if (d > INDEX_LIMIT) throw keys::INTEGER_TOO_LARGE_ARG[1];
    if (d < -INDEX_LIMIT) throw keys::INTEGER_TOO_SMALL_ARG[1];
  }
}

Anyval* make_iterator_holder(ItsAllocator* gc, opIterator* iterator) {
  auto* holder = static_cast<sIteratorHolder*>(gc_alloc_checked(sizeof(sIteratorHolder), gc));
  holder->type = Any;
  holder->iterator = iterator;
  return value_of(holder);
}

opIterator* iterator_of(const sAnyval* holder) {
  return is_kind(holder, Any) ? reinterpret_cast<const sIteratorHolder*>(holder)->iterator
                              : nullptr;
}
