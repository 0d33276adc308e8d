// A vector of trivially copyable elements whose first N live inside the object: the
// dependency tables hold many short lists (a name's definitions, a chain's names), most of one
// or two elements, which then cost no block of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// The element operations of both vectors below, over storage given at construction; storage
// they grow into is their own. The owned mark shares the capacity's word, so the array takes two
// words besides its storage.
template <class T, uint32_t SMALLEST_GROWN>
class GrowingArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GrowingArray(const GrowingArray&) = delete;
  GrowingArray& operator=(const GrowingArray&) = delete;

  using iterator = T*;
  using const_iterator = const T*;
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](uint32_t k) { return data_[k]; }
  const T& operator[](uint32_t k) const { return data_[k]; }
  T& back() { return data_[size_ - 1]; }

  void push_back(const T& value) { insert(end(), value); }
  // Appends n elements.
  void append(const T* values, uint32_t n) {
    while (capacity_ - size_ < n) grow();
    std::memcpy(data_ + size_, values, n * sizeof(T));
    size_ += n;
  }
  T* insert(T* at, const T& value) {
    const uint32_t k = static_cast<uint32_t>(at - data_);
    if (size_ == capacity_) grow();
    std::memmove(data_ + k + 1, data_ + k, (size_ - k) * sizeof(T));
    data_[k] = value;
    ++size_;
    return data_ + k;
  }
  T* erase(T* first, T* last) {
    std::memmove(first, last, (end() - last) * sizeof(T));
    size_ -= static_cast<uint32_t>(last - first);
    return first;
  }
  T* erase(T* at) { return erase(at, at + 1); }
  void clear() { size_ = 0; }

 protected:
  GrowingArray(T* room, uint32_t capacity) : data_(room), capacity_(capacity) {}
  ~GrowingArray() {
    if (owned_) std::free(data_);
  }

 private:
  void grow() {
    const uint32_t capacity = 2 * capacity_ < SMALLEST_GROWN ? SMALLEST_GROWN : 2 * capacity_;
    auto* grown = static_cast<T*>(std::malloc(capacity * sizeof(T)));
    if (grown == nullptr) throw std::bad_alloc();
    if (size_ != 0) std::memcpy(grown, data_, size_ * sizeof(T));
    if (owned_) std::free(data_);
    data_ = grown;
    capacity_ = capacity;
    owned_ = true;
  }

  T* data_;
  uint32_t size_ = 0;
  uint32_t capacity_ : 31;
  uint32_t owned_ : 1 = 0;
};

template <class T, uint32_t N>
class InlineVector : public GrowingArray<T, 1> {
  static_assert(N > 0);

 public:
  InlineVector() : GrowingArray<T, 1>(reinterpret_cast<T*>(storage_), N) {}

 private:
  alignas(T) unsigned char storage_[N * sizeof(T)];
};

// The same over storage its owner gives it (room for `room` elements, mostly right after the
// owner in one block): owners of one type need different room.
template <class T>
class RoomVector : public GrowingArray<T, 8> {
 public:
  RoomVector(T* room, uint32_t capacity) : GrowingArray<T, 8>(room, capacity) {}
};
