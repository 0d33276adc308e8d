// Helpers of the image-file tests: fixture paths, owned sets, the fixtures' pixel patterns.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "numlib/matrix.h"
#include "numlib/matrix_set.h"

inline std::string image_file(const std::string& name) {
  return std::string(TS_TEST_DATA_DIR) + "/image_files/" + name;
}

// A matrix set freed with its scope (matrices first, then the record arrays).
struct OwnedSet {
  ~OwnedSet() {
    if (set.mats) matset_free_matrices(&set);
    matset_free(&set);
  }
  _mat_set set{};
};

// An image read by a reader, freed with its scope.
struct OwnedImage {
  ~OwnedImage() {
    if (m.data) matuniv_free(&m);
  }
  _univ_mat m{};
};

// Elements of any unsigned matrix as 64-bit values.
inline std::vector<uint64_t> elements(const _univ_mat& m) {
  std::vector<uint64_t> out;
  for (int32_t i = 0; i < m.nelem; ++i) {
    switch (m.type) {
      case 0: out.push_back(static_cast<const uint8_t*>(m.data)[i]); break;
      case 2: out.push_back(static_cast<const uint16_t*>(m.data)[i]); break;
      case 4: out.push_back(static_cast<const uint32_t*>(m.data)[i]); break;
      case 7: out.push_back(static_cast<uint64_t>(static_cast<const double*>(m.data)[i])); break;
      default: out.push_back(~uint64_t{0}); break;
    }
  }
  return out;
}

// The anymap fixtures: 4 x 3 grey planes ((r*4 + c)*37 + 5k) % 12 * max / 11.
inline std::vector<uint64_t> pnm_plane(uint64_t max_value, int k) {
  std::vector<uint64_t> out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) out.push_back(((r * 4 + c) * 37 + 5 * k) % 12 * max_value / 11);
  return out;
}

// The bilevel fixtures: 10 x 3 pixels, dark where (r + 2c) % 3 == 0; read as 0 dark, 255 light.
inline std::vector<uint64_t> bits_plane(uint64_t light) {
  std::vector<uint64_t> out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) out.push_back((r + 2 * c) % 3 == 0 ? 0 : light);
  return out;
}

// The TIFF fixtures: h x w samples ((r*w + c)*37 + 5k) % 12 * (top / 11).
inline std::vector<uint64_t> tiff_plane(int h, int w, uint64_t top, int k, bool inverted = false) {
  std::vector<uint64_t> out;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const uint64_t v = ((r * w + c) * 37 + 5 * k) % 12 * (top / 11);
      out.push_back(inverted ? top - v : v);
    }
  return out;
}
