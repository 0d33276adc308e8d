#include "bitmaps/bitmap_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "dib/dib_types.h"
#include "records/record_file.h"
#include "records/record_io.h"

namespace {


RecordFilePtr memory_file() {
  RecordFilePtr f = begun_memory_record_file();
  EXPECT_TRUE(f);
  return f;
}

// The file's text with its line ends as LF.
std::string text_of(TSRY_FILE* f) {
  f->close();
  std::string text(reinterpret_cast<const char*>(f->block), f->length);
  std::erase(text, '\r');
  return text;
}

RecordFilePtr file_with(const std::string& text) {
  RecordFilePtr f = memory_file();
  f->write(text.data(), 1, text.size());
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

std::string encoded(const std::vector<uint8_t>& bytes) {
  RecordFilePtr f = memory_file();
  BitsEncoder e;
  EXPECT_EQ(e.write(f.get(), bytes.data(), bytes.size()), 1);
  EXPECT_EQ(e.flush(f.get()), 1);
  return text_of(f.get());
}

TEST(BitsCodec, GroupsOfThreeBytes) {
  EXPECT_EQ(encoded({0, 0, 0}), "!!!!\n");
  EXPECT_EQ(encoded({0xFF, 0xFF, 0xFF}), "LVLV\n");
  // One byte waits for its group, which the flush pads with '0' bytes.
  const std::string one = encoded({0xFF});
  const uint8_t padded[3] = {0xFF, '0', '0'};
  EXPECT_EQ(one, encoded({padded[0], padded[1], padded[2]}));
}

TEST(BitsCodec, SplitWritesEqualOneWriteAndLinesHoldAtMost63Groups) {
  std::mt19937 rng(7);
  std::vector<uint8_t> bytes(1000);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  RecordFilePtr f = memory_file();
  BitsEncoder e;
  for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step % 5 + 1)
    ASSERT_EQ(e.write(f.get(), bytes.data() + at, std::min(step, bytes.size() - at)), 1);
  ASSERT_EQ(e.flush(f.get()), 1);
  const std::string text = text_of(f.get());
  EXPECT_EQ(text, encoded(bytes));
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 252u);
    for (char c : line) EXPECT_TRUE(c >= '!' && c <= '~');
  }

  RecordFilePtr in = file_with(text);
  BitsDecoder d;
  d.start(in.get());
  std::vector<uint8_t> back(bytes.size());
  for (size_t at = 0, step = 2; at < back.size(); at += step, step = step % 7 + 1)
    ASSERT_EQ(d.read(in.get(), back.data() + at, std::min(step, back.size() - at)),
              std::min(step, back.size() - at));
  EXPECT_EQ(back, bytes);
  uint8_t more[3];
  EXPECT_EQ(d.read(in.get(), more, 3), 2u) << "the padding of the last group, then the end";
}

TEST(BitsCodec, ReaderStopsAtCharactersOutsideTheAlphabet) {
  RecordFilePtr in = file_with("!!!!! \x7f!\n");
  BitsDecoder d;
  d.start(in.get());
  uint8_t out[6];
  EXPECT_EQ(d.read(in.get(), out, 6), 3u);
}

TEST(RowCode, RunsAndRawRows) {
  const std::vector<uint8_t> equal(16, 0x42);
  EXPECT_EQ(encode_bitmap_row(equal.data(), 16), (std::vector<uint8_t>{'y', 16, 0x42}));
  std::vector<uint8_t> alternating(16);
  for (size_t i = 0; i < 16; ++i) alternating[i] = i % 2 ? 0xAA : 0x55;
  std::vector<uint8_t> raw{'n'};
  raw.insert(raw.end(), alternating.begin(), alternating.end());
  EXPECT_EQ(encode_bitmap_row(alternating.data(), 16), raw);
  const std::vector<uint8_t> long_run(600, 9);
  EXPECT_EQ(encode_bitmap_row(long_run.data(), 600), (std::vector<uint8_t>{'y', 255, 9, 255, 9, 90, 9}));
  const uint8_t single = 7;
  EXPECT_EQ(encode_bitmap_row(&single, 1), (std::vector<uint8_t>{'n', 7}));

  uint8_t row[4];
  const uint8_t past_the_row[] = {'y', 3, 1, 200, 2, 0, 9};
  ASSERT_TRUE(expand_bitmap_row(past_the_row, sizeof past_the_row, row, 4));
  EXPECT_EQ(std::vector<uint8_t>(row, row + 4), (std::vector<uint8_t>{1, 1, 1, 2}));
  const uint8_t short_raw[] = {'n', 1, 2};
  EXPECT_FALSE(expand_bitmap_row(short_raw, sizeof short_raw, row, 4));
  const uint8_t short_runs[] = {'y', 2, 1, 0, 5, 1, 3};
  EXPECT_FALSE(expand_bitmap_row(short_runs, sizeof short_runs, row, 4));
  const uint8_t unknown[] = {'x', 4, 4};
  EXPECT_FALSE(expand_bitmap_row(unknown, sizeof unknown, row, 4));
}

// A bitmap of the depth with random pixels (and random runs, so both row codes occur).
std::unique_ptr<ts_dibitmap> random_bitmap(std::mt19937& rng, uint16_t bits, uint32_t w, uint32_t h) {
  BITMAPINFOHEADER hdr{};
  hdr.biSize = 40;
  hdr.biWidth = static_cast<int32_t>(w);
  hdr.biHeight = static_cast<int32_t>(h);
  hdr.biPlanes = 1;
  hdr.biBitCount = bits;
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  hdr.biClrUsed = colours;
  const uint32_t stride = ts_dibitmap::row_size(w, bits);
  hdr.biSizeImage = stride * h;
  std::vector<uint8_t> block(40 + colours * 4 + size_t{stride} * h);
  std::memcpy(block.data(), &hdr, 40);
  for (size_t i = 40; i < block.size(); ++i)
    block[i] = (rng() % 3 == 0 && i > 40) ? block[i - 1] : static_cast<uint8_t>(rng());
  auto bmp = std::make_unique<ts_dibitmap>();
  EXPECT_TRUE(bmp->attach(std::move(block)));
  return bmp;
}

std::vector<uint8_t> block_bytes(ts_dibitmap& b) {
  BITMAPINFOHEADER* h = b.LockBitmap();
  const uint8_t* start = reinterpret_cast<const uint8_t*>(h);
  const size_t size = 40 + ts_dibitmap::palette_size(*h) + size_t{ts_dibitmap::row_size(h->biWidth, h->biBitCount)} * h->biHeight;
  std::vector<uint8_t> out(start, start + size);
  b.UnlockBitmap();
  return out;
}

// Reads the text form by its description alone: two header lines, then characters in pairs
// giving 12-bit values, two values three bytes; the colour table, then per row a 2-byte length
// and its code.
std::vector<uint8_t> decode_text_form(const std::string& text, uint32_t* header_fields) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  std::istringstream fields(line);
  for (int i = 0; i < 11; ++i) fields >> header_fields[i];
  std::string chars;
  while (std::getline(in, line)) chars += line;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 4 <= chars.size(); i += 4) {
    const int v1 = (chars[i] - 33) * 94 + (chars[i + 1] - 33);
    const int v2 = (chars[i + 2] - 33) * 94 + (chars[i + 3] - 33);
    bytes.push_back(static_cast<uint8_t>(v1 >> 4));
    bytes.push_back(static_cast<uint8_t>((v1 & 15) << 4 | v2 >> 8));
    bytes.push_back(static_cast<uint8_t>(v2));
  }
  const uint32_t width = header_fields[1], height = header_fields[2], bits = header_fields[4];
  const uint32_t colours = header_fields[9] ? header_fields[9] : (bits <= 8 ? 1u << bits : 0);
  const size_t stride = (bits * width + 31) / 32 * 4;
  std::vector<uint8_t> out(bytes.begin(), bytes.begin() + colours * 4);
  size_t at = colours * 4;
  for (uint32_t y = 0; y < height; ++y) {
    const size_t n = bytes[at] | bytes[at + 1] << 8;
    const uint8_t* code = bytes.data() + at + 2;
    at += 2 + n;
    if (code[0] == 'n') {
      out.insert(out.end(), code + 1, code + 1 + stride);
    } else {
      for (size_t i = 1; i + 1 < n; i += 2) out.insert(out.end(), code[i], code[i + 1]);
    }
  }
  return out;
}

TEST(BitmapTextForm, RandomBitmapsOfEveryDepthRoundTrip) {
  std::mt19937 rng(46);
  for (uint16_t bits : {1, 4, 8, 24}) {
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{1, 1}, {7, 5}, {33, 3}, {300, 2}}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, " << w << " x " << h);
      auto bmp = random_bitmap(rng, bits, w, h);
      const std::vector<uint8_t> original = block_bytes(*bmp);
      RecordFilePtr f = memory_file();
      ASSERT_EQ(write_ts_bitmap_bits(*bmp, f.get()), 1);
      const std::string text = text_of(f.get());

      uint32_t fields[11];
      const std::vector<uint8_t> independent = decode_text_form(text, fields);
      EXPECT_EQ(fields[1], w);
      EXPECT_EQ(fields[2], h);
      EXPECT_EQ(fields[4], bits);
      EXPECT_EQ(independent, std::vector<uint8_t>(original.begin() + 40, original.end()));

      RecordFilePtr in = file_with(text);
      auto back = read_dibitmap_from_body(in.get(), nullptr);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(block_bytes(*back), original);
    }
  }
}

TEST(BitmapTextForm, FirstHeaderLineAndFileHeaderFields) {
  std::mt19937 rng(1);
  auto bmp = random_bitmap(rng, 8, 5, 2);
  RecordFilePtr f = memory_file();
  ASSERT_EQ(write_ts_bitmap_bits(*bmp, f.get()), 1);
  const std::string text = text_of(f.get());
  // Rows of 8 bytes, 256 colours: 16 + 1024 + 56 bytes, bits at 1024 + 56.
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first, "19778 1096 0 0 1080");
  // The caller may have read the first line already.
  RecordFilePtr in = file_with(text.substr(text.find('\n') + 1));
  auto back = read_dibitmap_from_body(in.get(), first.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(block_bytes(*back), block_bytes(*bmp));
}

TEST(BitmapTextForm, DeepBitmapsAreWrittenAt24Bits) {
  // 16 bits of 5-5-5: pure red, and a grey of level 16.
  BITMAPINFOHEADER hdr{40, 2, 1, 1, 16, BI_RGB, 4, 0, 0, 0, 0};
  std::vector<uint8_t> block(44);
  std::memcpy(block.data(), &hdr, 40);
  const uint16_t px[2] = {0x7C00, 16 << 10 | 16 << 5 | 16};
  std::memcpy(block.data() + 40, px, 4);
  ts_dibitmap bmp;
  ASSERT_TRUE(bmp.attach(std::move(block)));
  RecordFilePtr f = memory_file();
  ASSERT_EQ(write_ts_bitmap_bits(bmp, f.get()), 1);
  RecordFilePtr in = file_with(text_of(f.get()));
  auto back = read_dibitmap_from_body(in.get(), nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->header().biBitCount, 24);
  const std::vector<uint8_t> bytes = block_bytes(*back);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.end()),
            (std::vector<uint8_t>{0, 0, 255, 131, 131, 131, 0, 0}));
}

TEST(BitmapTextForm, MalformedBodiesGiveNoBitmap) {
  std::mt19937 rng(3);
  auto bmp = random_bitmap(rng, 4, 9, 4);
  RecordFilePtr f = memory_file();
  ASSERT_EQ(write_ts_bitmap_bits(*bmp, f.get()), 1);
  const std::string good = text_of(f.get());
  const size_t second = good.find('\n') + 1;
  const size_t bits_at = good.find('\n', second) + 1;
  const std::string second_line = good.substr(second, bits_at - second);
  const std::string tail = good.substr(bits_at);
  const std::string first = good.substr(0, second);
  const std::string cases[] = {
      good.substr(0, good.size() - 6),
      first + second_line.substr(0, second_line.size() / 2) + "\n" + tail,
      first + "40 9 4 1 24 0 0 0 0 300000 0\n" + tail,
      first + "40 100000 100000 1 24 0 0 0 0 0 0\n" + tail,
      first + "40 4294967295 4294967295 1 32 0 0 0 0 0 0\n" + tail,
      first + "40 9 4 1 7 0 0 0 0 0 0\n" + tail,
      first + "40 9 4 1 4 1 0 0 0 0 0\n" + tail,
      first + "12 9 4 1 4 0 0 0 0 0 0\n" + tail,
      first + "40 0 4 1 4 0 0 0 0 0 0\n" + tail,
      // One row of 24 MB from a code of two runs (it could never be written back).
      first + "40 8171293 1 1 24 0 16 0 0 0 0\n" + encoded({5, 0, 'y', 3, 1, 2, 9}),
      "19778 x\n" + second_line + tail,
      "",
  };
  for (const std::string& text : cases) {
    RecordFilePtr in = file_with(text);
    EXPECT_EQ(read_dibitmap_from_body(in.get(), nullptr), nullptr) << text.substr(0, 80);
  }
}

TEST(BitmapTextForm, OlderGenerationsCarryTheHeadersInTheBits) {
  std::mt19937 rng(9);
  auto bmp = random_bitmap(rng, 8, 6, 3);
  const std::vector<uint8_t> original = block_bytes(*bmp);
  RecordFilePtr f = memory_file();
  BitsEncoder e;
  uint8_t file_header[16] = {'B', 'M'};
  ASSERT_EQ(e.write(f.get(), file_header, 16), 1);
  ASSERT_EQ(e.write(f.get(), original.data(), 40 + 1024), 1);
  for (uint32_t y = 0; y < 3; ++y) {
    const std::vector<uint8_t> code = encode_bitmap_row(original.data() + 40 + 1024 + y * 8, 8);
    const uint8_t length[2] = {static_cast<uint8_t>(code.size()), 0};
    ASSERT_EQ(e.write(f.get(), length, 2), 1);
    ASSERT_EQ(e.write(f.get(), code.data(), code.size()), 1);
  }
  ASSERT_EQ(e.flush(f.get()), 1);
  RecordFilePtr in = file_with(text_of(f.get()));
  set_legacy_body_version(20000);
  auto back = read_dibitmap_from_body(in.get(), nullptr);
  reset_legacy_body_version();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(block_bytes(*back), original);
}

}  // namespace
