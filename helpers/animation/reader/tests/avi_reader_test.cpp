// Files the recorder writes read back frame by frame, and damaged files refused or read as far
// as they hold whole frames.
#include "animation/avi_reader.h"

#include <string>
#include <vector>

#include "avi_fixture.h"

namespace {

using animation::AviFrame;
using animation::AviReader;

void record(const std::string& file, const std::vector<Frame>& frames, int rate,
            const std::vector<bool>& change_palette_before = {}) {
  ASSERT_EQ(InitAVIStream(frames[0].header(), file.c_str(), rate), 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    if (i < change_palette_before.size() && change_palette_before[i])
      ASSERT_EQ(ChangePaletteAVIStream(frames[i].header()), 0);
    ASSERT_EQ(WriteAVIStream(frames[i].header()), 0);
  }
  ASSERT_EQ(CloseAVIStream(), 0);
}

std::vector<uint8_t> rgb_of(const AviFrame& f) {
  std::vector<uint8_t> out;
  for (uint32_t p : f.pixels)
    out.insert(out.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
  return out;
}

std::vector<RGBQUAD> palette_of(const Frame& f, int bits) {
  const auto* table = reinterpret_cast<const RGBQUAD*>(f.bytes.data() + 40);
  return std::vector<RGBQUAD>(table, table + (1u << bits));
}

AviReader::Status open_bytes(AviReader& reader, std::vector<uint8_t> bytes) {
  return reader.open(animation::avi_memory_source(std::move(bytes)));
}

TEST_F(AviTest, EveryDepthReadsBackAsRecorded) {
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    std::vector<Frame> frames{make_frame(13, 7, bits, 1)};
    const std::vector<RGBQUAD> palette = bits <= 8 ? palette_of(frames[0], bits) : std::vector<RGBQUAD>{};
    const std::vector<RGBQUAD>* shared = bits <= 8 ? &palette : nullptr;
    frames.push_back(make_frame(13, 7, bits, 2, true, shared));
    frames.push_back(make_frame(13, 7, bits, 3, false, shared));
    const std::string file = path("d" + std::to_string(bits) + ".avi");
    record(file, frames, 12);
    AviReader reader;
    ASSERT_EQ(reader.open(animation::avi_file_source(file)), AviReader::Status::Ok) << reader.error();
    EXPECT_EQ(reader.width(), 13);
    EXPECT_EQ(reader.height(), 7);
    EXPECT_EQ(reader.bits(), bits);
    EXPECT_DOUBLE_EQ(reader.frame_rate(), 12.0);
    ASSERT_EQ(reader.frame_count(), 3u);
    for (size_t i = 0; i < frames.size(); ++i) {
      AviFrame f;
      ASSERT_TRUE(reader.frame(i, f)) << i;
      EXPECT_EQ(rgb_of(f), frames[i].picture) << "frame " << i;
    }
    AviFrame none;
    EXPECT_FALSE(reader.frame(3, none));
  }
}

TEST_F(AviTest, PaletteChangesApplyFromTheirFrameOn) {
  Frame first = make_frame(9, 5, 8, 1);
  Frame second = make_frame(9, 5, 8, 2);  // its own random palette
  Frame third = make_frame(9, 5, 8, 3);
  const std::vector<RGBQUAD> second_palette = palette_of(second, 8);
  third = make_frame(9, 5, 8, 3, false, &second_palette);
  const std::string file = path("pal.avi");
  record(file, {first, second, third}, 5, {false, true, false});
  AviReader reader;
  ASSERT_EQ(reader.open(animation::avi_file_source(file)), AviReader::Status::Ok);
  for (size_t i = 0; i < 3; ++i) {
    AviFrame f;
    ASSERT_TRUE(reader.frame(i, f));
    EXPECT_EQ(rgb_of(f), (i == 0 ? first : i == 1 ? second : third).picture) << i;
  }
}

TEST_F(AviTest, CutShortFilesKeepTheirWholeFrames) {
  const std::vector<Frame> frames{make_frame(8, 8, 24, 1), make_frame(8, 8, 24, 2), make_frame(8, 8, 24, 3)};
  const std::string file = path("cut.avi");
  record(file, frames, 10);
  std::vector<uint8_t> bytes = file_bytes(file);
  std::vector<Chunk> chunks;
  walk(bytes, 12, bytes.size(), chunks);
  size_t third_at = 0;
  int seen = 0;
  for (const Chunk& c : chunks)
    if (c.id == "00db" && ++seen == 3) third_at = c.at;
  ASSERT_GT(third_at, 0u);
  bytes.resize(third_at + 10);  // inside the third frame; the index is gone too
  AviReader reader;
  ASSERT_EQ(open_bytes(reader, bytes), AviReader::Status::Ok);
  ASSERT_EQ(reader.frame_count(), 2u);
  AviFrame f;
  ASSERT_TRUE(reader.frame(1, f));
  EXPECT_EQ(rgb_of(f), frames[1].picture);
}

TEST_F(AviTest, RefusedFilesSayWhy) {
  const std::string file = path("ok.avi");
  record(file, {make_frame(4, 4, 24, 1)}, 10);
  const std::vector<uint8_t> good = file_bytes(file);
  std::vector<Chunk> chunks;
  walk(good, 12, good.size(), chunks);
  size_t strf = 0, strh = 0;
  for (const Chunk& c : chunks) {
    if (c.id == "strf") strf = c.at;
    if (c.id == "strh") strh = c.at;
  }
  ASSERT_GT(strf, 0u);
  auto patched = [&](size_t at, const void* value, size_t n) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, value, n);
    return b;
  };
  const uint32_t huge = 1u << 20, zero = 0, negative_max = 0x80000000u;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    AviReader::Status status;
  } cases[] = {
      {"empty", {}, AviReader::Status::NotAvi},
      {"wave file", patched(8, "WAVE", 4), AviReader::Status::NotAvi},
      {"compressed", patched(strf + 16, "MJPG", 4), AviReader::Status::Unsupported},
      {"odd depth", patched(strf + 14, "\x07\x00", 2), AviReader::Status::Unsupported},
      {"wide", patched(strf + 4, &huge, 4), AviReader::Status::Damaged},
      {"no width", patched(strf + 4, &zero, 4), AviReader::Status::Damaged},
      {"height INT_MIN", patched(strf + 8, &negative_max, 4), AviReader::Status::Damaged},
      {"audio only", patched(strh, "auds", 4), AviReader::Status::NoVideo},
      {"headers cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), AviReader::Status::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AviReader reader;
    EXPECT_EQ(open_bytes(reader, c.bytes), c.status);
    EXPECT_FALSE(reader.error().empty());
    EXPECT_EQ(reader.frame_count(), 0u);
  }
  AviReader missing;
  EXPECT_EQ(missing.open(animation::avi_file_source(path("none.avi"))), AviReader::Status::NotAvi);
}

TEST_F(AviTest, ShortFrameChunksAreNotRead) {
  const std::string file = path("short.avi");
  record(file, {make_frame(8, 8, 24, 1)}, 10);
  std::vector<uint8_t> bytes = file_bytes(file);
  std::vector<Chunk> chunks;
  walk(bytes, 12, bytes.size(), chunks);
  for (const Chunk& c : chunks)
    if (c.id == "00db") {
      const uint32_t less = c.size - 1;
      std::memcpy(bytes.data() + c.at - 4, &less, 4);
    }
  AviReader reader;
  ASSERT_EQ(open_bytes(reader, bytes), AviReader::Status::Ok);
  ASSERT_EQ(reader.frame_count(), 1u);
  AviFrame f;
  EXPECT_FALSE(reader.frame(0, f));
}

}  // namespace
