// Helpers of the numeric library's tests: owned matrices from element lists, an engine
// call-back that asks to stop.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "numlib/matrix.h"
#include "testsupport/fake_engine.h"

// A context whose engine answers stop (1) and counts the polls.
class StopEngine : public ts::testing::FakeEngine {
 public:
  HRESULT ContinuingAction(int32_t) override {
    ++polls;
    return 1;
  }
  int polls = 0;
};

struct StopContext {
  StopEngine engine;
  XfnCallContext ctx{nullptr, &engine};
};

// A universal matrix that owns its storage, filled row by row.
class Matrix {
 public:
  template <class T>
  Matrix(int32_t rows, int32_t cols, int32_t type, const std::vector<T>& values = {}) {
    EXPECT_EQ(matuniv_malloc(&m, rows, cols, type), 0);
    if (!values.empty()) {
      EXPECT_EQ(values.size() * sizeof(T), size_t(m.nelem) * elem_size());
      std::memcpy(m.data, values.data(), values.size() * sizeof(T));
    } else {
      std::memset(m.data, 0, size_t(m.nelem) * elem_size());
    }
  }
  Matrix(int32_t rows, int32_t cols, int32_t type) : Matrix(rows, cols, type, std::vector<uint8_t>{}) {}
  ~Matrix() { matuniv_free(&m); }
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;

  template <class T>
  std::vector<T> values() const {
    const T* p = static_cast<const T*>(m.data);
    return std::vector<T>(p, p + m.nelem);
  }
  template <class T>
  T* data() {
    return static_cast<T*>(m.data);
  }
  size_t elem_size() const {
    static const size_t SIZES[] = {1, 1, 2, 2, 4, 4, 4, 8, 16};
    return SIZES[m.type];
  }
  _univ_mat m{};
};

// A memory stream over a text (read) or an empty buffer (write); text() gives what was written.
class MemFile {
 public:
  explicit MemFile(const std::string& text) : buf_(text) {
    f_ = fmemopen(buf_.data(), buf_.size(), "rb");
  }
  MemFile() { f_ = open_memstream(&out_, &size_); }
  ~MemFile() {
    if (f_) std::fclose(f_);
    std::free(out_);
  }
  std::FILE* get() { return f_; }
  std::string text() {
    std::fflush(f_);
    return std::string(out_, size_);
  }

 private:
  std::string buf_;
  std::FILE* f_ = nullptr;
  char* out_ = nullptr;
  size_t size_ = 0;
};
