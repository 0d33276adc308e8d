// Packed bitmaps to record, a temporary folder, the outside tools and a reader of the RIFF
// structure the recorder writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "animation/animation.h"

// A packed bitmap and the picture it shows (red, green, blue, top row first).
struct Frame {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> picture;
  const BITMAPINFOHEADER* header() const {
    return reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
  }
};

inline Frame make_frame(int width, int height, int bits, unsigned seed, bool top_down = false,
                        const std::vector<RGBQUAD>* palette = nullptr) {
  std::mt19937 rng(seed);
  Frame f;
  const uint32_t colors = bits <= 8 ? 1u << bits : 0;
  BITMAPINFOHEADER h{40, width, top_down ? -height : height, 1, static_cast<uint16_t>(bits), BI_RGB,
                     0, 0, 0, 0, 0};
  f.bytes.resize(40);
  std::memcpy(f.bytes.data(), &h, 40);
  std::vector<RGBQUAD> table(colors);
  for (uint32_t i = 0; i < colors; ++i)
    table[i] = palette ? (*palette)[i]
                       : RGBQUAD{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                 static_cast<uint8_t>(rng()), 0};
  for (const RGBQUAD& q : table) f.bytes.insert(f.bytes.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
  const size_t stride = (size_t(bits) * width + 31) / 32 * 4;
  std::vector<uint8_t> rows(stride * height);
  f.picture.resize(size_t(width) * height * 3);
  for (int s = 0; s < height; ++s) {
    const int y = top_down ? s : height - 1 - s;
    uint8_t* row = rows.data() + s * stride;
    uint8_t* shown = f.picture.data() + size_t(y) * width * 3;
    for (int x = 0; x < width; ++x, shown += 3) {
      if (bits <= 8) {
        const unsigned i = rng() % colors;
        row[x * bits / 8] |= static_cast<uint8_t>(i << (8 - bits - (x * bits) % 8));
        shown[0] = table[i].rgbRed, shown[1] = table[i].rgbGreen, shown[2] = table[i].rgbBlue;
      } else if (bits == 16) {
        const unsigned p = rng() & 0x7FFF;
        row[2 * x] = p & 0xFF, row[2 * x + 1] = static_cast<uint8_t>(p >> 8);
        shown[0] = static_cast<uint8_t>((p >> 10 & 31) << 3 | (p >> 12 & 7));
        shown[1] = static_cast<uint8_t>((p >> 5 & 31) << 3 | (p >> 7 & 7));
        shown[2] = static_cast<uint8_t>((p & 31) << 3 | (p >> 2 & 7));
      } else {
        const int n = bits / 8;
        for (int k = 0; k < n; ++k) row[n * x + k] = static_cast<uint8_t>(rng());
        shown[0] = row[n * x + 2], shown[1] = row[n * x + 1], shown[2] = row[n * x];
      }
    }
  }
  f.bytes.insert(f.bytes.end(), rows.begin(), rows.end());
  return f;
}

inline std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline bool have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// ffprobe's key=value lines of the first video stream.
inline std::map<std::string, std::string> probe(const std::string& path) {
  std::map<std::string, std::string> out;
  const std::string text =
      run("ffprobe -v error -count_frames -select_streams v:0 -show_streams '" + path + "'");
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

// All frames decoded to RGB.
inline std::vector<uint8_t> decoded_rgb(const std::string& path) {
  return [&] {
    const std::string s = run("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 -");
    return std::vector<uint8_t>(s.begin(), s.end());
  }();
}

// One RIFF chunk as read back.
struct Chunk {
  std::string id;
  size_t at;  // offset of its data
  uint32_t size;
};

inline std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The chunks inside the list whose data spans [from, to), lists' own ids as "LIST:xxxx".
inline void walk(const std::vector<uint8_t>& b, size_t from, size_t to, std::vector<Chunk>& out) {
  while (from + 8 <= to) {
    std::string id(reinterpret_cast<const char*>(b.data() + from), 4);
    const uint32_t size = u32(b, from + 4);
    ASSERT_LE(from + 8 + size, to) << id;
    if (id == "LIST") {
      const std::string kind(reinterpret_cast<const char*>(b.data() + from + 8), 4);
      out.push_back({"LIST:" + kind, from + 8, size});
      walk(b, from + 12, from + 8 + size, out);
    } else {
      out.push_back({id, from + 8, size});
    }
    from += 8 + size + (size & 1);
  }
}

class AviTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animation_reset_for_tests();
    char pattern[] = "/tmp/animation_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    animation_reset_for_tests();
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};
