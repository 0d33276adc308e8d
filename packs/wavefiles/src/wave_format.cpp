#include "wave_format.h"

#include <cmath>
#include <cstring>

#include "platform/little_endian.h"

namespace wavefiles {

namespace {

uint32_t u32(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t u16(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct Chunk {
  size_t offset = 0;  // of its data
  size_t size = 0;    // as the header says
};

// The first chunk `id` between `from` and `end`; a chunk that claims more bytes than there
// are is refused (found, but marked by a size beyond end).
bool find_chunk(const std::string& b, size_t from, size_t end, const char* id, Chunk& out) {
  size_t at = from;
  while (at + 8 <= end) {
    const size_t size = u32(b, at + 4);
    if (std::memcmp(b.data() + at, id, 4) == 0) {
      out = {at + 8, size};
      return true;
    }
    const size_t next = at + 8 + size + (size & 1);
    if (size > end - at - 8) return false;
    at = next;
  }
  return false;
}


double saturated(double x, double lo, double hi) {
  if (std::isnan(x)) return 0;
  x = std::trunc(x);
  return x < lo ? lo : x > hi ? hi : x;
}

}  // namespace

WaveFile parse_wave(const std::string& b, bool want_data) {
  WaveFile f;
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    f.error = "NOTAWAVFILE";
    return f;
  }
  // Writers that stream often leave the RIFF size too large: the file's end bounds it.
  const size_t riff_end = std::min(b.size(), size_t{8} + u32(b, 4));
  Chunk fmt;
  if (!find_chunk(b, 12, riff_end, "fmt ", fmt)) {
    f.error = "NO_FMT_CHUNK";
    return f;
  }
  if (fmt.size < 16 || fmt.size > riff_end - fmt.offset) {
    f.error = "ERROR_FMT_READ";
    return f;
  }
  f.format = {u16(b, fmt.offset),      u16(b, fmt.offset + 2),  u32(b, fmt.offset + 4),
              u32(b, fmt.offset + 8),  u16(b, fmt.offset + 12), u16(b, fmt.offset + 14)};
  if (f.format.tag != 1) {
    f.error = "NOT_PCM";
    return f;
  }
  if (!want_data) return f;
  Chunk data;
  const size_t after_fmt = fmt.offset + fmt.size + (fmt.size & 1);
  if (after_fmt > riff_end || !find_chunk(b, after_fmt, riff_end, "data", data)) {
    f.error = "NO_DATA_CHUNK";
    return f;
  }
  if (data.size > riff_end - data.offset) {
    f.error = "BAD_INFO";
    return f;
  }
  f.data_offset = data.offset;
  f.data_size = data.size;
  f.has_data = true;
  return f;
}

const char* wave_samples(const std::string& b, const WaveFile& file, std::vector<double>& out, int& frames) {
  if (file.data_size == 0) return "NO_WAV_DATA";
  const WaveFormat& w = file.format;
  if (w.bits > 16 || w.channels == 0) return "BAD_INFO";
  const size_t width = w.bits > 8 ? 2 : 1;
  const size_t n_frames = file.data_size / (w.channels * width);
  if (n_frames == 0) return "NO_WAV_DATA";
  if (n_frames * w.channels > INT32_MAX / 8) return "BAD_INFO";
  frames = static_cast<int>(n_frames);
  out.resize(n_frames * w.channels);
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + file.data_offset);
  for (size_t k = 0; k < out.size(); ++k)
    out[k] = width == 1 ? p[k] : static_cast<int16_t>(p[2 * k] | p[2 * k + 1] << 8);
  return nullptr;
}

std::string pcm_file_bytes(uint32_t rate, uint16_t bits, uint16_t channels, int64_t frames,
                           const std::vector<double>& samples) {
  const uint32_t width = bits > 8 ? 2 : 1;
  const uint32_t data_size = static_cast<uint32_t>(frames * channels * width);
  std::string b;
  b.reserve(46 + data_size + 1);
  b += "RIFF";
  ts::put_le32(b, 4 + 8 + 18 + 8 + data_size + (data_size & 1));
  b += "WAVEfmt ";
  ts::put_le32(b, 18);
  ts::put_le16(b, 1);
  ts::put_le16(b, channels);
  ts::put_le32(b, rate);
  ts::put_le32(b, static_cast<uint32_t>(uint64_t{channels} * rate * width));
  ts::put_le16(b, channels * width);
  ts::put_le16(b, bits);
  ts::put_le16(b, 0);
  b += "data";
  ts::put_le32(b, data_size);
  for (double x : samples) {
    if (width == 1)
      b += static_cast<char>(static_cast<uint8_t>(saturated(x, 0, 255)));
    else
      ts::put_le16(b, static_cast<uint16_t>(static_cast<int16_t>(saturated(x, -32768, 32767))));
  }
  if (data_size & 1) b += '\0';
  return b;
}

}  // namespace wavefiles
