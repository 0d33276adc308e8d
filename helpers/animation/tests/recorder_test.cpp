// Recordings read back by ffprobe and ffmpeg, and the file's RIFF structure read here.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "avi_fixture.h"
#include "packed_dib.h"
#include "platform/module.h"
#include "testsupport/skip.h"

namespace {

// Records the frames (palette changes between them where asked) and closes the file.
void record(const std::string& file, const std::vector<Frame>& frames,
            const std::vector<bool>& change_palette_before = {}) {
  ASSERT_EQ(SetAVICompressionOptions(nullptr), 0);
  ASSERT_EQ(InitAVIStream(frames[0].header(), file.c_str(), 10), 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    if (i < change_palette_before.size() && change_palette_before[i]) {
      ASSERT_EQ(ChangePaletteAVIStream(frames[i].header()), 0);
    }
    ASSERT_EQ(WriteAVIStream(frames[i].header()), 0);
  }
  ASSERT_EQ(CloseAVIStream(), 0);
}

struct DepthCase {
  int bits;
  const char* pixel_format;  // as ffprobe names the decoded format (1 and 4 bits expand)
};

TEST_F(AviTest, DepthsReadBackInFfmpeg) {
  if (!have("ffprobe") || !have("ffmpeg")) TS_SKIP_WITHOUT("ffmpeg");
  for (const DepthCase& c : {DepthCase{1, "pal8"}, DepthCase{4, "pal8"}, DepthCase{8, "pal8"},
                             DepthCase{16, "rgb555le"}, DepthCase{24, "bgr24"},
                             DepthCase{32, "bgra"}}) {
    SCOPED_TRACE(c.bits);
    const std::vector<RGBQUAD>* none = nullptr;
    std::vector<Frame> frames;
    std::vector<RGBQUAD> palette;
    Frame first = make_frame(21, 9, c.bits, 1, false, none);
    for (uint32_t i = 0; c.bits <= 8 && i < (1u << c.bits); ++i)
      palette.push_back(reinterpret_cast<const RGBQUAD*>(first.bytes.data() + 40)[i]);
    frames.push_back(first);
    frames.push_back(make_frame(21, 9, c.bits, 2, true, c.bits <= 8 ? &palette : nullptr));
    frames.push_back(make_frame(21, 9, c.bits, 3, false, c.bits <= 8 ? &palette : nullptr));
    const std::string file = path("d" + std::to_string(c.bits) + ".avi");
    record(file, frames);
    auto info = probe(file);
    EXPECT_EQ(info["codec_name"], "rawvideo");
    EXPECT_EQ(info["width"], "21");
    EXPECT_EQ(info["height"], "9");
    EXPECT_EQ(info["nb_read_frames"], "3");
    // ffprobe names no bit count for video: the stream format's own.
    const std::vector<uint8_t> bytes = file_bytes(file);
    std::vector<Chunk> chunks;
    walk(bytes, 12, bytes.size(), chunks);
    ASSERT_EQ(chunks[4].id, "strf");
    EXPECT_EQ(bytes[chunks[4].at + 14], c.bits);
    EXPECT_EQ(chunks[4].size, 40u + (c.bits <= 8 ? 4u << c.bits : 0u));
    EXPECT_EQ(info["pix_fmt"], c.pixel_format);
    std::vector<uint8_t> expected;
    for (const Frame& f : frames) expected.insert(expected.end(), f.picture.begin(), f.picture.end());
    EXPECT_EQ(decoded_rgb(file), expected);
  }
}

// An 8-bit recording: a format of header + 1024 bytes; a palette change of 1028 bytes with 0
// as its number of entries, which the decoder applies from that frame on.
TEST_F(AviTest, PaletteChangeOfAnEightBitRecording) {
  Frame a = make_frame(16, 8, 8, 10);
  Frame b = make_frame(16, 8, 8, 11);
  const std::string file = path("pal.avi");
  record(file, {a, b}, {false, true});

  const std::vector<uint8_t> bytes = file_bytes(file);
  std::vector<Chunk> chunks;
  walk(bytes, 12, bytes.size(), chunks);
  std::map<std::string, std::vector<Chunk>> by_id;
  for (const Chunk& c : chunks) by_id[c.id].push_back(c);
  ASSERT_EQ(by_id["strf"].size(), 1u);
  EXPECT_EQ(by_id["strf"][0].size, 40u + 1024);
  ASSERT_EQ(by_id["00pc"].size(), 1u);
  const Chunk& pc = by_id["00pc"][0];
  EXPECT_EQ(pc.size, 1028u);
  EXPECT_EQ(bytes[pc.at], 0);      // first entry
  EXPECT_EQ(bytes[pc.at + 1], 0);  // 256 entries
  const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(b.bytes.data() + 40);
  EXPECT_EQ(bytes[pc.at + 4], table[0].rgbRed);
  EXPECT_EQ(bytes[pc.at + 5], table[0].rgbGreen);
  EXPECT_EQ(bytes[pc.at + 6], table[0].rgbBlue);
  EXPECT_EQ(bytes[pc.at + 7], PC_NOCOLLAPSE);
  EXPECT_EQ(by_id["00db"].size(), 2u);

  if (!have("ffmpeg")) TS_SKIP_WITHOUT("ffmpeg");
  std::vector<uint8_t> expected = a.picture;
  expected.insert(expected.end(), b.picture.begin(), b.picture.end());
  EXPECT_EQ(decoded_rgb(file), expected);
}

// The structure: sizes that add up, counts completed, an index entry per chunk at its offset
// from 'movi', and no colour table for deeper bitmaps.
TEST_F(AviTest, RiffStructure) {
  std::vector<Frame> frames;
  for (unsigned i = 0; i < 4; ++i) frames.push_back(make_frame(7, 5, 24, i));  // odd widths pad
  const std::string file = path("s.avi");
  record(file, frames);
  const std::vector<uint8_t> b = file_bytes(file);
  ASSERT_GT(b.size(), 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "AVI ");
  std::vector<Chunk> chunks;
  walk(b, 12, b.size(), chunks);
  std::vector<std::string> ids;
  for (const Chunk& c : chunks) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"LIST:hdrl", "avih", "LIST:strl", "strh", "strf",
                                           "LIST:movi", "00db", "00db", "00db", "00db", "idx1"}));
  const Chunk& avih = chunks[1];
  EXPECT_EQ(u32(b, avih.at), 100000u);   // µs per frame at 10 frames a second
  EXPECT_EQ(u32(b, avih.at + 16), 4u);   // total frames
  EXPECT_EQ(u32(b, avih.at + 28), 24u * 5);  // suggested buffer: one frame (rows of 24 bytes)
  const Chunk& strh = chunks[3];
  EXPECT_EQ(std::string(b.begin() + strh.at, b.begin() + strh.at + 8), "vidsDIB ");
  EXPECT_EQ(u32(b, strh.at + 32), 4u);   // length
  EXPECT_EQ(chunks[4].size, 40u);        // no colour table
  const Chunk& movi = chunks[5];
  const Chunk& idx = chunks.back();
  ASSERT_EQ(idx.size, 16u * 4);
  for (int i = 0; i < 4; ++i) {
    const size_t e = idx.at + 16 * i;
    EXPECT_EQ(std::string(b.begin() + e, b.begin() + e + 4), "00db");
    EXPECT_EQ(u32(b, e + 4), 0x10u);  // key frame
    const size_t chunk_at = movi.at + u32(b, e + 8);
    EXPECT_EQ(std::string(b.begin() + chunk_at, b.begin() + chunk_at + 4), "00db");
    EXPECT_EQ(u32(b, e + 12), 24u * 5);
  }
}

TEST_F(AviTest, SecondInitWhileOpenFails) {
  Frame f = make_frame(4, 4, 24, 1);
  ASSERT_EQ(InitAVIStream(f.header(), path("first.avi").c_str(), 5), 0);
  EXPECT_EQ(InitAVIStream(f.header(), path("second.avi").c_str(), 5), AVIERR_ERROR);
  EXPECT_FALSE(std::filesystem::exists(path("second.avi")));
  ASSERT_EQ(WriteAVIStream(f.header()), 0);
  ASSERT_EQ(CloseAVIStream(), 0);
  const std::vector<uint8_t> b = file_bytes(path("first.avi"));
  std::vector<Chunk> chunks;
  walk(b, 12, b.size(), chunks);
  EXPECT_EQ(u32(b, chunks[1].at + 16), 1u);
  // Closed: a new recording may start.
  EXPECT_EQ(InitAVIStream(f.header(), path("second.avi").c_str(), 5), 0);
  EXPECT_EQ(CloseAVIStream(), 0);
}

TEST_F(AviTest, WindowsPathsName) {
  std::string windows = path("w.avi");
  for (char& c : windows)
    if (c == '/') c = '\\';
  Frame f = make_frame(4, 4, 24, 1);
  ASSERT_EQ(InitAVIStream(f.header(), windows.c_str(), 5), 0);
  ASSERT_EQ(CloseAVIStream(), 0);
  EXPECT_TRUE(std::filesystem::exists(path("w.avi")));
}

TEST_F(AviTest, Refusals) {
  Frame f = make_frame(4, 4, 8, 1);
  EXPECT_EQ(WriteAVIStream(f.header()), AVIERR_BADHANDLE);
  EXPECT_EQ(ChangePaletteAVIStream(f.header()), AVIERR_BADHANDLE);
  EXPECT_EQ(CloseAVIStream(), 0);
  EXPECT_EQ(InitAVIStream(f.header(), path("x.avi").c_str(), 0), AVIERR_BADPARAM);
  EXPECT_EQ(InitAVIStream(f.header(), path("missing/x.avi").c_str(), 5), AVIERR_FILEOPEN);
  EXPECT_EQ(InitAVIStream(nullptr, path("x.avi").c_str(), 5), AVIERR_BADFORMAT);

  struct Case {
    const char* what;
    void (*spoil)(BITMAPINFOHEADER&);
  };
  const Case cases[] = {
      {"run-length", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; }},
      {"2 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 2; }},
      {"2 planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
      {"height INT_MIN", [](BITMAPINFOHEADER& h) { h.biHeight = INT_MIN; }},
      {"width 0", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
      {"core header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
      {"image size short", [](BITMAPINFOHEADER& h) { h.biSizeImage = 3; }},
      {"300 colours", [](BITMAPINFOHEADER& h) { h.biClrUsed = 300; }},
      {"huge", [](BITMAPINFOHEADER& h) { h.biWidth = 1 << 20, h.biHeight = 1 << 20; }},
  };
  for (const Case& c : cases) {
    Frame bad = f;
    c.spoil(*reinterpret_cast<BITMAPINFOHEADER*>(bad.bytes.data()));
    EXPECT_EQ(InitAVIStream(bad.header(), path("x.avi").c_str(), 5), AVIERR_BADFORMAT) << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(path("x.avi")));

  // Frames of another format than the stream's.
  ASSERT_EQ(InitAVIStream(f.header(), path("y.avi").c_str(), 5), 0);
  EXPECT_EQ(WriteAVIStream(make_frame(5, 4, 8, 2).header()), AVIERR_BADFORMAT);
  EXPECT_EQ(WriteAVIStream(make_frame(4, 4, 24, 2).header()), AVIERR_BADFORMAT);
  EXPECT_EQ(WriteAVIStream(f.header()), 0);
  EXPECT_EQ(CloseAVIStream(), 0);
}

TEST(ColourCount, Rule) {
  struct Case {
    uint32_t header_size;
    uint16_t bits;
    uint32_t colors_used;
    uint32_t expected;
  };
  const Case cases[] = {
      {12, 1, 0, 2},   {12, 4, 0, 16},  {12, 8, 0, 256}, {12, 24, 0, 0},
      {40, 1, 0, 2},   {40, 4, 0, 16},  {40, 8, 0, 256}, {40, 8, 20, 20},
      {40, 16, 0, 0},  {40, 24, 0, 0},  {40, 32, 0, 0},  {40, 24, 5, 5},
  };
  for (const Case& c : cases) {
    BITMAPINFOHEADER h{};
    if (c.header_size == 12) {
      BITMAPCOREHEADER core{12, 4, 4, 1, c.bits};
      std::memcpy(&h, &core, sizeof core);
    } else {
      h = {40, 4, 4, 1, c.bits, BI_RGB, 0, 0, 0, c.colors_used, 0};
    }
    EXPECT_EQ(animation::color_count(h), c.expected) << c.header_size << " " << c.bits;
  }
}

TEST(Playback, AnswersFailureWithoutPlaybackWindows) {
  animation_reset_for_tests();
  EXPECT_EQ(IsVFWVersionOK(), 1);
  EXPECT_EQ(MCIWindowCreate(nullptr, nullptr), 1);
  EXPECT_EQ(MCIWindowOpen("movie.avi"), -1);
  EXPECT_EQ(MCIWindowClose(), 0);
  EXPECT_EQ(MCIWindowQuit(), 0);
  HWND window = reinterpret_cast<HWND>(1);
  AnimationWindowCreate(nullptr, nullptr, 0, 0, 0, "movie.avi", &window);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(AnimationWindowOpen(nullptr, "movie.avi"), ANIMATION_PLAYBACK_UNAVAILABLE);
  HPALETTE palette = reinterpret_cast<HPALETTE>(1);
  EXPECT_EQ(AnimationWindowGetPalette(nullptr, &palette), nullptr);
  EXPECT_EQ(palette, nullptr);
}

// Windows of a fake window layer: what each was asked.
struct FakeWindow {
  HWND parent = nullptr;
  int x = 0, y = 0;
  uint32_t style = 0;
  bool live = true;
  int restores = 0, media_closes = 0;
  std::vector<std::string> opened;
};
std::vector<std::unique_ptr<FakeWindow>>& fake_windows() {
  static std::vector<std::unique_ptr<FakeWindow>> windows;
  return windows;
}
FakeWindow* fake(HWND w) { return static_cast<FakeWindow*>(w); }
const AnimationPlaybackWindows kFakeWindows{
    [](HWND parent, int x, int y, uint32_t style, const char*) -> HWND {
      fake_windows().push_back(std::make_unique<FakeWindow>());
      FakeWindow* w = fake_windows().back().get();
      w->parent = parent, w->x = x, w->y = y, w->style = style;
      return w;
    },
    [](HWND w) { return fake(w)->live; },
    [](HWND w) { return fake(w)->parent; },
    [](HWND w, const char* file) -> intptr_t {
      fake(w)->opened.push_back(file);
      return std::string(file).ends_with(".avi") ? 0 : 277;
    },
    [](HWND w) -> intptr_t { return ++fake(w)->media_closes, 0; },
    [](HWND w) -> intptr_t { return fake(w)->live = false, 0; },
    [](HWND w) { ++fake(w)->restores; },
};

class PlaybackWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    animation_reset_for_tests();
    fake_windows().clear();
    AnimationSetPlaybackWindows(&kFakeWindows);
  }
  void TearDown() override { animation_reset_for_tests(); }
  HWND parent_ = reinterpret_cast<HWND>(&parent_);
};

TEST_F(PlaybackWindows, OneWindowIsReusedAndRestoredWhileItLives) {
  ASSERT_EQ(MCIWindowCreate(parent_, nullptr), 1);
  EXPECT_EQ(MCIWindowOpen("a.avi"), 0);
  EXPECT_EQ(MCIWindowOpen("b.avi"), 0);
  ASSERT_EQ(fake_windows().size(), 1u);
  FakeWindow& w = *fake_windows()[0];
  EXPECT_EQ(w.parent, parent_);
  EXPECT_EQ(w.style, kPlaybackPopupStyle);
  EXPECT_EQ(w.opened, (std::vector<std::string>{"a.avi", "b.avi"}));
  EXPECT_EQ(w.restores, 1);
  EXPECT_EQ(MCIWindowClose(), 0);
  EXPECT_EQ(w.media_closes, 1);
  // The user closes it: closing answers 0 without touching it, and a new one is made.
  w.live = false;
  EXPECT_EQ(MCIWindowClose(), 0);
  EXPECT_EQ(w.media_closes, 1);
  EXPECT_EQ(MCIWindowOpen(nullptr), 0);
  ASSERT_EQ(fake_windows().size(), 2u);
  EXPECT_TRUE(fake_windows()[1]->opened.empty());
  EXPECT_EQ(MCIWindowQuit(), 0);
  EXPECT_FALSE(fake_windows()[1]->live);
}

TEST_F(PlaybackWindows, AWindowUnderAnotherParentIsNotTheLibrarys) {
  ASSERT_EQ(MCIWindowCreate(parent_, nullptr), 1);
  ASSERT_EQ(MCIWindowOpen("a.avi"), 0);
  HWND other = reinterpret_cast<HWND>(&fake_windows);
  MCIWindowCreate(other, nullptr);
  EXPECT_EQ(MCIWindowClose(), 0);
  EXPECT_EQ(MCIWindowQuit(), 0);
  EXPECT_TRUE(fake_windows()[0]->live);
  EXPECT_EQ(fake_windows()[0]->media_closes, 0);
}

TEST_F(PlaybackWindows, WorksheetWindowsOpenTheirFiles) {
  HWND window = nullptr;
  AnimationWindowCreate(parent_, nullptr, 10, 20, 0x40000008u, "clip.avi", &window);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(fake(window)->x, 10);
  EXPECT_EQ(fake(window)->y, 20);
  EXPECT_EQ(fake(window)->opened, std::vector<std::string>{"clip.avi"});
  EXPECT_EQ(AnimationWindowOpen(window, nullptr), 1);
  EXPECT_EQ(AnimationWindowOpen(window, "noise.wav"), 277);
  EXPECT_EQ(AnimationWindowSetPalette(window, nullptr), 0);
  EXPECT_EQ(AnimationWindowRealize(window, 1), 0);
  EXPECT_EQ(AnimationWindowClose(window), 0);
  EXPECT_EQ(AnimationWindowDestroy(window), 0);
  EXPECT_FALSE(fake(window)->live);
  EXPECT_EQ(AnimationWindowOpen(window, "clip.avi"), ANIMATION_PLAYBACK_UNAVAILABLE);
}

// The library is loaded by name and its eighteen functions found under their plain names.
TEST(AnimationModule, ExportsFoundByName) {
  HMODULE module = LoadLibraryA("animation.dll");
  ASSERT_NE(module, nullptr) << ts::module_last_error();
  for (const char* name :
       {"MCIWindowCreate", "MCIWindowOpen", "MCIWindowClose", "MCIWindowQuit",
        "AnimationWindowCreate", "AnimationWindowOpen", "AnimationWindowClose",
        "AnimationWindowDestroy", "AnimationWindowSetPalette", "AnimationWindowGetPalette",
        "AnimationWindowRealize", "AnimationWindowChangeStyles", "IsVFWVersionOK",
        "SetAVICompressionOptions", "InitAVIStream", "WriteAVIStream", "ChangePaletteAVIStream",
        "CloseAVIStream"})
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  FreeLibrary(module);
}

}  // namespace
