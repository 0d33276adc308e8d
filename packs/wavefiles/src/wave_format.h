// RIFF WAVE files in memory: the format and data chunks of a file, every chunk checked against
// the bytes there are, and the bytes of a new PCM file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wavefiles {

struct WaveFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t average_bytes = 0;
  uint16_t block_align = 0;
  uint16_t bits = 0;
};

// What reading a file found: its format and where its samples are, or the error key.
struct WaveFile {
  const char* error = nullptr;
  WaveFormat format;
  size_t data_offset = 0;
  size_t data_size = 0;
  bool has_data = false;
};

// The format chunk (and with `want_data` the data chunk after it) of a file's bytes.
WaveFile parse_wave(const std::string& bytes, bool want_data);

// The samples of a parsed file as frames x channels values, row after row; the error key
// ("BAD_INFO", "NO_WAV_DATA") or null.
const char* wave_samples(const std::string& bytes, const WaveFile& file, std::vector<double>& out, int& frames);

// The bytes of a PCM file of `frames` frames of `channels` samples each (samples frame after
// frame), 8-bit samples for bits 1 to 8, else 16-bit; values are saturated to the sample range.
std::string pcm_file_bytes(uint32_t rate, uint16_t bits, uint16_t channels, int64_t frames,
                           const std::vector<double>& samples);

}  // namespace wavefiles
