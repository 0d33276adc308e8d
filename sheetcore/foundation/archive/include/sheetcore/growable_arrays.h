// The core's two array templates, both growing by 8 elements: `tArray` (a virtual interface,
// kept sorted by insert_sorted; the tab stops) and `tsArray` (plain, cleared records; the
// archive's class table).
#pragma once

#include <algorithm>
#include <cstdint>

template <class T>
class tArray {
 public:
  static constexpr int32_t GROW = 8;

  tArray() : m_data(new T[GROW]()), m_count(0), m_capacity(GROW), m_modified(false) {}
  tArray(const tArray& other) : tArray() { *this = other; }
  virtual ~tArray() {
    m_count = m_capacity = 0;
    delete[] m_data;
  }

  virtual tArray& operator=(const tArray& other) {
    if (&other == this) return *this;
    if (other.m_capacity != m_capacity) {
      T* fresh = new T[other.m_capacity]();
      delete[] m_data;
      m_data = fresh;
      m_capacity = other.m_capacity;
    }
    m_count = other.m_count;
    std::copy(other.m_data, other.m_data + other.m_count, m_data);
    m_modified = other.m_modified;
    return *this;
  }
  virtual bool operator!=(const tArray& other) const {
    if (m_count != other.m_count) return true;
    for (int32_t i = 0; i < m_count; ++i)
      if (m_data[i] != other.m_data[i]) return true;
    return false;
  }
  virtual bool operator==(const tArray& other) const { return !(*this != other); }
  // No bounds check: callers stay below count().
  virtual T* operator[](int32_t i) { return m_data + i; }
  // Inserts before any equal elements; answers the index.
  virtual int32_t insert_sorted(const T& value) {
    const int32_t at = static_cast<int32_t>(std::lower_bound(m_data, m_data + m_count, value) - m_data);
    if (m_count == m_capacity) {
      T* fresh = new T[m_capacity + GROW]();
      std::copy(m_data, m_data + at, fresh);
      std::copy(m_data + at, m_data + m_count, fresh + at + 1);
      delete[] m_data;
      m_data = fresh;
      m_capacity += GROW;
    } else {
      std::copy_backward(m_data + at, m_data + m_count, m_data + m_count + 1);
    }
    m_data[at] = value;
    ++m_count;
    m_modified = true;
    return at;
  }

  int32_t count() const { return m_count; }
  int32_t capacity() const { return m_capacity; }
  bool modified() const { return m_modified; }
  void set_modified(bool m) { m_modified = m; }
  const T& at(int32_t i) const { return m_data[i]; }

 private:
  T* m_data;
  int32_t m_count;
  int32_t m_capacity;
  bool m_modified;
};

template <class T>
class tsArray {
 public:
  static constexpr int32_t GROW = 8;

  explicit tsArray(int32_t n = 0) { make(n, (n / GROW) * GROW + GROW); }
  tsArray(const tsArray& other) {
    make(other.m_count, other.m_capacity);
    std::copy(other.m_data, other.m_data + other.m_count, m_data);
  }
  tsArray& operator=(const tsArray& other) {
    if (&other == this) return *this;
    if (other.m_capacity != m_capacity) {
      clear();
      make(0, other.m_capacity);
    }
    m_count = other.m_count;
    std::copy(other.m_data, other.m_data + other.m_count, m_data);
    return *this;
  }
  ~tsArray() { clear(); }

  void clear() {
    delete[] m_data;
    m_data = nullptr;
    m_count = m_capacity = 0;
  }
  // Makes room for n elements (cleared), growing by whole steps of 8; keeps the elements.
  void resize(int32_t n) {
    if (n > m_capacity) {
      const int32_t capacity = (n / GROW) * GROW + GROW;
      T* fresh = new T[capacity]();
      std::copy(m_data, m_data + m_count, fresh);
      delete[] m_data;
      m_data = fresh;
      m_capacity = capacity;
    }
    for (int32_t i = m_count; i < n; ++i) m_data[i] = T();
    m_count = n;
  }

  int32_t count() const { return m_count; }
  int32_t capacity() const { return m_capacity; }
  T& operator[](int32_t i) { return m_data[i]; }
  const T& operator[](int32_t i) const { return m_data[i]; }

 private:
  void make(int32_t count, int32_t capacity) {
    m_data = new T[capacity]();
    m_count = count;
    m_capacity = capacity;
  }

  T* m_data = nullptr;
  int32_t m_count = 0;
  int32_t m_capacity = 0;
};
