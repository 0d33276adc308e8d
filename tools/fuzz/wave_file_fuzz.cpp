// WAVE files as GETWAVINFO and READWAV read them: every chunk found lies inside the file, and
// the samples read are as many as the data chunk holds whole frames, each in its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_collector.h"
#include "wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const wavefiles::WaveFile info = wavefiles::parse_wave(bytes, false);
  if (info.error == nullptr && info.format.tag != 1) fuzz::fail("a format other than PCM accepted");
  const wavefiles::WaveFile w = wavefiles::parse_wave(bytes, true);
  if (w.error) return 0;
  if (!w.has_data || w.data_offset + w.data_size > size) fuzz::fail("a data chunk outside the file");
  std::vector<double> samples;
  int frames = 0;
  if (wavefiles::wave_samples(bytes, w, samples, frames) != nullptr) return 0;
  const size_t width = w.format.bits > 8 ? 2 : 1;
  if (samples.size() != static_cast<size_t>(frames) * w.format.channels ||
      samples.size() * width > w.data_size)
    fuzz::fail("more samples than the data chunk holds");
  for (double x : samples)
    if (x < -32768 || x > 65535) fuzz::fail("a sample out of range");
  return 0;
}
