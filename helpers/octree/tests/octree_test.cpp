// The quantiser through its COM interfaces, created by ProgID from the build registry.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "octree/octree.h"
#include "octree_quantizer.h"
#include "octree_reference.h"
#include "platform/class_table.h"
#include "platform/safearray.h"
#include "platform/task_memory.h"
#include "testsupport/scoped_home.h"

namespace {

ts::ComPtr<IOCTree> new_octree() {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<IOCTree> tree;
  EXPECT_EQ(ts::create_object("Orvantis.OCTree", IOCTree::iid, reinterpret_cast<void**>(&tree)),
            S_OK);
  return tree;
}

std::vector<reference::Entry> palette_of(IOCTree* tree) {
  MYLOGPALETTE* palette = nullptr;
  EXPECT_EQ(tree->get_ColorPalette(&palette), S_OK);
  std::vector<reference::Entry> out;
  if (!palette) return out;
  EXPECT_EQ(palette->palVersion, 0x300);
  for (int i = 0; i < palette->palNumEntries; ++i) {
    const PALETTEENTRY& e = palette->palPalEntry[i];
    EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
    out.push_back({e.peRed, e.peGreen, e.peBlue, 0});
  }
  CoTaskMemFree(palette);
  return out;
}

int16_t colors(IOCTree* tree) {
  int16_t n = -1;
  EXPECT_EQ(tree->get_NumColors(&n), S_OK);
  return n;
}

// A bitmap over bytes it owns.
struct Bitmap {
  MYBITMAP bm{};
  std::vector<RGBQUAD> table;
  std::vector<uint8_t> rows;

  Bitmap(int width, int height, int bits, uint32_t compression = BI_RGB) {
    bm.header = {40, width, height, 1, static_cast<uint16_t>(bits), compression, 0, 0, 0, 0, 0};
    table.resize(256);
    rows.resize(static_cast<size_t>((width * bits + 31) / 32 * 4) * std::abs(height));
    bm.colors = table.data();
    bm.bits = rows.data();
  }
};

TEST(Octree, StaticColoursAreIgnored) {
  auto tree = new_octree();
  ASSERT_EQ(tree->InsertColor(1, 2, 3), S_OK);
  for (auto [r, g, b] : {std::array<int, 3>{255, 255, 255}, {192, 192, 192}, {0, 0, 0},
                         {166, 202, 240}}) {
    EXPECT_EQ(tree->InsertColor(r, g, b), S_OK);
    EXPECT_EQ(colors(tree.Get()), 1);
  }
}

TEST(Octree, NeverAboveTheMaximum) {
  auto tree = new_octree();
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(tree->InsertColor(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF), S_OK);
    ASSERT_LE(colors(tree.Get()), 256);
  }
  EXPECT_EQ(palette_of(tree.Get()).size(), static_cast<size_t>(colors(tree.Get())));
}

TEST(Octree, BitZeroDoesNotBranchAndAveragesTruncate) {
  auto tree = new_octree();
  tree->InsertColor(10, 10, 10);
  tree->InsertColor(11, 11, 11);
  EXPECT_EQ(colors(tree.Get()), 1);
  const auto palette = palette_of(tree.Get());
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0], (reference::Entry{10, 10, 10, 0}));
}

TEST(Octree, ResetThenSixteenColoursSortedByCount) {
  auto tree = new_octree();
  ASSERT_EQ(tree->Reset(), S_OK);
  int16_t max = -1;
  tree->get_MaxNumColors(&max);
  EXPECT_EQ(max, 0);
  ASSERT_EQ(tree->put_MaxNumColors(16), S_OK);
  std::mt19937 rng(11);
  for (int i = 0; i < 100; ++i) tree->InsertColor(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
  EXPECT_LE(colors(tree.Get()), 16);

  ts::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(tree->GetColorTable(&dispatch), S_OK);
  ts::ComPtr<IColorTable> table;
  ASSERT_EQ(dispatch->QueryInterface(IColorTable::iid, reinterpret_cast<void**>(&table)), S_OK);
  LOGPALETTE* own = nullptr;
  ASSERT_EQ(table->GetLogPalette(&own), S_OK);
  EXPECT_EQ(own->palNumEntries, colors(tree.Get()));
  // Counts are not in the palette; the quantiser's own collection shows the order.
  octree::OctreeQuantizer direct;
  direct.reset();
  direct.set_max_colors(16);
  rng.seed(11);
  for (int i = 0; i < 100; ++i) direct.insert(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
  const auto entries = direct.palette();
  ASSERT_EQ(entries.size(), own->palNumEntries);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(entries[i - 1].count, entries[i].count);
    }
    EXPECT_EQ(own->palPalEntry[i].peRed, entries[i].red);
  }
}

TEST(Octree, MaximumChangesOnlyAfterReset) {
  auto tree = new_octree();
  int16_t max = 0;
  EXPECT_EQ(tree->put_MaxNumColors(218), E_FAIL);
  tree->get_MaxNumColors(&max);
  EXPECT_EQ(max, 256);
  tree->Reset();
  EXPECT_EQ(tree->put_MaxNumColors(0), E_FAIL);
  EXPECT_EQ(tree->put_MaxNumColors(-5), E_FAIL);
  EXPECT_EQ(tree->put_MaxNumColors(8), S_OK);
  EXPECT_EQ(tree->put_MaxNumColors(9), E_FAIL);
  tree->get_MaxNumColors(&max);
  EXPECT_EQ(max, 8);
}

TEST(Octree, FourBitRowOfWidthThree) {
  auto tree = new_octree();
  Bitmap bm(3, 1, 4);
  for (int i = 0; i < 16; ++i) bm.table[i] = {5, 3, static_cast<uint8_t>(20 * i + 1), 0};
  bm.rows = {0x12, 0x34, 0, 0};
  bm.bm.bits = bm.rows.data();
  ASSERT_EQ(tree->QuantizeBitmap(&bm.bm), S_OK);
  auto palette = palette_of(tree.Get());
  std::vector<int> reds;
  for (auto& e : palette) reds.push_back(e.r);
  std::sort(reds.begin(), reds.end());
  EXPECT_EQ(reds, (std::vector<int>{21, 41, 61}));  // pixels 1, 2, 3; the low nibble 4 is padding
}

TEST(Octree, ThirtyTwoBitByteOrder) {
  auto tree = new_octree();
  Bitmap bm(1, 1, 32);
  bm.rows = {0x30, 0x20, 0x10, 0x99};  // blue, green, red, spare
  bm.bm.bits = bm.rows.data();
  ASSERT_EQ(tree->QuantizeBitmap(&bm.bm), S_OK);
  EXPECT_EQ(palette_of(tree.Get()), (std::vector<reference::Entry>{{0x10, 0x20, 0x30, 0}}));
}

TEST(Octree, BitFieldMasks) {
  // 5-6-5 masks as bit fields; a zero mask reads 0 and ends.
  struct Case {
    uint32_t masks[3];
    uint16_t pixel;
    reference::Entry expected;
  };
  const Case cases[] = {
      {{0xF800, 0x07E0, 0x001F}, 0xFFFF, {0xF8, 0xFC, 0xF8, 0}},
      {{0xF800, 0x07E0, 0x001F}, 0x0821, {0x08, 0x04, 0x08, 0}},
      {{0, 0x07E0, 0x001F}, 0x0821, {0x00, 0x04, 0x08, 0}},
  };
  for (const Case& c : cases) {
    auto tree = new_octree();
    Bitmap bm(1, 1, 16, BI_BITFIELDS);
    std::memcpy(bm.table.data(), c.masks, sizeof c.masks);
    std::memcpy(bm.rows.data(), &c.pixel, 2);
    ASSERT_EQ(tree->QuantizeBitmap(&bm.bm), S_OK);
    EXPECT_EQ(palette_of(tree.Get()), std::vector<reference::Entry>{c.expected}) << c.pixel;
  }
  EXPECT_EQ(octree::normalise_component(0xFFC00000u, 0xFFC00000u), 0xFF);  // 10 bits: top 8
  EXPECT_EQ(octree::normalise_component(0x12345678u, 0), 0);
}

TEST(Octree, BitmapsRefused) {
  struct Case {
    const char* what;
    int width, height, bits, planes;
    HRESULT expected;
  };
  const Case cases[] = {
      {"one bit inserts nothing", 4, 4, 1, 1, S_OK},
      {"two bits", 4, 4, 2, 1, E_FAIL},
      {"48 bits by planes", 1, 1, 24, 2, E_FAIL},
      {"65535 bits by 65535 planes", 1, 1, 65535, 65535, E_FAIL},
      {"height INT_MIN", 1, INT_MIN, 24, 1, E_FAIL},
      {"negative width", -1, 1, 24, 1, E_FAIL},
      {"width times bits overflows", INT_MAX, 1, 32, 1, E_FAIL},
  };
  for (const Case& c : cases) {
    auto tree = new_octree();
    MYBITMAP bm{};
    uint8_t rows[16] = {};
    RGBQUAD table[256] = {};
    bm.header = {40, c.width, c.height, static_cast<uint16_t>(c.planes),
                 static_cast<uint16_t>(c.bits), BI_RGB, 0, 0, 0, 0, 0};
    bm.colors = table;
    bm.bits = rows;
    EXPECT_EQ(tree->QuantizeBitmap(&bm), c.expected) << c.what;
    EXPECT_EQ(colors(tree.Get()), 0) << c.what;
  }
  auto tree = new_octree();
  tree->Reset();
  Bitmap bm(2, 2, 24);
  EXPECT_EQ(tree->QuantizeBitmap(&bm.bm), E_FAIL);  // no maximum after Reset
}

TEST(Octree, ColorTableThroughDispatch) {
  auto tree = new_octree();
  tree->InsertColor(1, 2, 3);
  tree->InsertColor(1, 2, 3);
  tree->InsertColor(200, 100, 50);
  ts::ComPtr<IDispatch> table;
  ASSERT_EQ(tree->GetColorTable(&table), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(table->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(V_VT(&result), VT_I2);
  EXPECT_EQ(V_I2(&result), 2);
  ASSERT_EQ(table->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            S_OK);
  ASSERT_EQ(V_VT(&result), VT_ARRAY | VT_UI4);
  int32_t upper = -1;
  SafeArrayGetUBound(V_ARRAY(&result), 1, &upper);
  ASSERT_EQ(upper, 1);
  uint32_t words[2] = {};
  for (int32_t i = 0; i < 2; ++i) SafeArrayGetElement(V_ARRAY(&result), &i, &words[i]);
  EXPECT_EQ(words[0], 0x02030201u);  // the most frequent first
  EXPECT_EQ(words[1], 0x023264C8u);
  VariantClear(&result);
}

TEST(Octree, EmptyColorTableRefuses) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<IColorTable> table;
  ASSERT_EQ(ts::create_object("Orvantis.OCTREE.ColorTable", IColorTable::iid,
                              reinterpret_cast<void**>(&table)),
            S_OK);
  int16_t n = 0;
  VARIANT entries;
  VariantInit(&entries);
  LOGPALETTE* palette = nullptr;
  EXPECT_EQ(table->get_palNumColors(&n), E_POINTER);
  EXPECT_EQ(table->get_palPalEntries(&entries), E_POINTER);
  EXPECT_EQ(table->GetLogPalette(&palette), E_FAIL);
}

// The object against the algorithm written out in the test, on random bitmaps of every depth
// and several maxima, one tree fed several bitmaps.
TEST(Octree, AgreesWithTranscriptionOnRandomBitmaps) {
  std::mt19937 rng(2026);
  for (int max : {4, 16, 64, 256}) {
    for (int bits : {4, 8, 16, 24, 32}) {
      SCOPED_TRACE(testing::Message() << "max " << max << " bits " << bits);
      auto tree = new_octree();
      if (max != 256) {
        tree->Reset();
        ASSERT_EQ(tree->put_MaxNumColors(static_cast<int16_t>(max)), S_OK);
      }
      reference::Octree expected(max);
      for (int round = 0; round < 3; ++round) {
        const int width = 1 + rng() % 37, height = (rng() % 2 ? 1 : -1) * (1 + rng() % 23);
        const bool fields = bits == 16 && round == 1;
        Bitmap bm(width, height, bits, fields ? BI_BITFIELDS : BI_RGB);
        for (auto& q : bm.table)
          q = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 0};
        if (fields) {
          const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
          std::memcpy(bm.table.data(), masks, sizeof masks);
        }
        // Few distinct values, so that leaves gather counts.
        for (auto& byte : bm.rows) byte = static_cast<uint8_t>(rng() % 5 * 61 + round);
        ASSERT_EQ(tree->QuantizeBitmap(&bm.bm), S_OK);
        expected.insert_bitmap(bm.bm);
        ASSERT_EQ(colors(tree.Get()), expected.leaves());
      }
      auto palette = expected.palette();
      for (auto& e : palette) e.count = 0;
      EXPECT_EQ(palette_of(tree.Get()), palette);
    }
  }
}

}  // namespace
