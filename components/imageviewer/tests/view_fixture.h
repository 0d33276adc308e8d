// A host that records what the image viewer asks of it, and matrix helpers.
#pragma once

#include <vector>

#include "imageviewer/image_view.h"

namespace imageviewer_test {

struct RecordingHost : imageviewer::ViewHost {
  int modified = 0, redraws = 0, updates = 0;
  int width = 0, height = 0;
  int interrupt_after = -1;  // answers "interrupted" from this poll on
  int polls = 0;
  std::vector<int> feedback;  // x, y, colour triples
  void mark_modified() override { ++modified; }
  void redraw() override { ++redraws; }
  void fire_update() override { ++updates; }
  void set_size(int w, int h) override { width = w, height = h; }
  bool interrupted() override { return interrupt_after >= 0 && polls++ >= interrupt_after; }
  void pixel_feedback(int x, int y, imageviewer::Colour c) override {
    feedback.insert(feedback.end(), {x, y, static_cast<int>(c)});
  }
};

// A matrix of `rows` x `cols` stored column-major, given row by row.
struct Matrix {
  int rows, cols;
  std::vector<double> data;
  Matrix(int r, int c, std::vector<double> row_major) : rows(r), cols(c), data(row_major.size()) {
    for (int i = 0; i < r; ++i)
      for (int j = 0; j < c; ++j) data[static_cast<size_t>(j * r + i)] = row_major[static_cast<size_t>(i * c + j)];
  }
  imageviewer::MatrixRef ref() const { return {rows, cols, data.data()}; }
};

inline Matrix ramp(int rows, int cols, double step = 1) {
  std::vector<double> v;
  for (int i = 0; i < rows * cols; ++i) v.push_back(i * step);
  return Matrix(rows, cols, v);
}

}  // namespace imageviewer_test
