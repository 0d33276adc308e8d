// Pictures and worksheet regions dropped onto the 3-D plot control: drawn on its face, saved in
// its stream, dragged out through its window, moved with its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "container_site.h"
#include "compbase/prop_exchange.h"
#include "platform/stream.h"
#include "plot3d/annotations.h"
#include "plot3d_control.h"

namespace plot3d {
namespace {

void put_le(std::vector<uint8_t>& b, size_t at, int32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
}

// A w x h 24-bit bitmap of one colour.
std::vector<uint8_t> solid_bitmap(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> block(40 + row * static_cast<size_t>(h), 0);
  put_le(block, 0, 40);
  put_le(block, 4, w);
  put_le(block, 8, h);
  block[12] = 1;
  block[14] = 24;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = block.data() + 40 + row * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
      p[0] = b, p[1] = g, p[2] = r;
    }
  return block;
}

// What a worksheet equation dragged onto the plot carries.
AnnotationData equation_drag() {
  return {{"Equation Region", {0xD0, 0xCF, 0x11, 0xE0, 1, 2, 3}}, {kBitmapFormatName, solid_bitmap(40, 20, 255, 0, 0)}};
}

class PixelCanvas final : public ILWCanvas {
 public:
  PixelCanvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0xFF00FF) {}
  void FillRect(const LWRect& r, uint32_t colour) override {
    for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x) pixels[static_cast<size_t>(y * width + x)] = colour;
  }
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t) override {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  int width, height;
  std::vector<uint32_t> pixels;
};

// A container site whose window runs annotation drags, answering a set effect (and, for a drop
// back onto the plot, dropping the data there first).
class DragSite final : public ContainerSite<IPlot3DAnnotationDrag> {
 public:
  HRESULT RunDrag(const AnnotationData* data, int32_t* effect) override {
    dragged.push_back(*data);
    if (drop_back_at_x >= 0) {
      int32_t shown = 0;
      target->DragOver(data, 0, &shown);
      target->Drop(data, drop_back_at_x, 10);
    }
    *effect = answer;
    return S_OK;
  }
  std::vector<AnnotationData> dragged;
  int32_t answer = kDropNone;
  int32_t drop_back_at_x = -1;
  IPlot3DAnnotations* target = nullptr;
};

ts::ComPtr<Plot3DControl> control_of_size(int32_t cx, int32_t cy) {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  const LWSize size{cx, cy};
  EXPECT_EQ(c->SetExtent(&size), S_OK);
  return c;
}

std::vector<uint8_t> saved(Plot3DControl& c) {
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(stream.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(c.Save(stream.Get(), 1), S_OK);
  return ts::stream_bytes(stream.Get());
}

ts::ComPtr<Plot3DControl> loaded(const std::vector<uint8_t>& bytes) {
  ts::ComPtr<IStream> in;
  EXPECT_EQ(ts::create_memory_stream(bytes, in.ReleaseAndGetAddressOf()), S_OK);
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  EXPECT_EQ(c->Load(in.Get()), S_OK);
  return c;
}

TEST(Plot3DAnnotations, DroppedRegionIsDrawnOnTheFace) {
  auto c = control_of_size(200, 160);
  int32_t effect = -1;
  const AnnotationData data = equation_drag();
  ASSERT_EQ(c->DragOver(&data, 0, &effect), S_OK);
  EXPECT_EQ(effect, kDropMove);
  ASSERT_EQ(c->Drop(&data, 30, 40), S_OK);
  EXPECT_EQ(c->IsDirty(), S_OK);

  PixelCanvas canvas(200, 160);
  const LWRect bounds{0, 0, 200, 160};
  ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
  EXPECT_EQ(canvas.at(31, 41), 0x0000FFu);  // red, as 0xBBGGRR
  EXPECT_EQ(canvas.at(68, 58), 0x0000FFu);
  EXPECT_NE(canvas.at(71, 41), 0x0000FFu);
  EXPECT_NE(canvas.at(31, 61), 0x0000FFu);

  // Drawn at half the size (a print preview), the picture shrinks with the plot.
  PixelCanvas half(100, 80);
  const LWRect small{0, 0, 100, 80};
  ASSERT_EQ(c->Draw(&half, &small), S_OK);
  EXPECT_EQ(half.at(16, 21), 0x0000FFu);
  EXPECT_NE(half.at(36, 21), 0x0000FFu);
}

TEST(Plot3DAnnotations, SavedWithThePlotAndOlderPlotsReadAsBefore) {
  auto c = control_of_size(200, 160);
  const AnnotationData data = equation_drag();
  ASSERT_EQ(c->Drop(&data, 30, 40), S_OK);
  ASSERT_EQ(c->Drop(&data, 60, 50), S_OK);
  auto back = loaded(saved(*c));
  int32_t count = 0;
  ASSERT_EQ(back->GetAnnotationCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  const Annotation& a = back->plot().annotations.items()[1];
  EXPECT_EQ(a.rect, (AnnotationRect{60, 50, 100, 70}));
  EXPECT_EQ(annotation_format_name(a.format), "Equation Region");
  EXPECT_EQ(a.native, data.at("Equation Region"));
  EXPECT_EQ(a.picture.width, 40);

  // A plot without annotations stores only their count, and reads back with none.
  auto plain = control_of_size(200, 160);
  auto plain_back = loaded(saved(*plain));
  ASSERT_EQ(plain_back->GetAnnotationCount(&count), S_OK);
  EXPECT_EQ(count, 0);

  // A property set of an older plot (no annotation properties) and one whose annotations are
  // damaged both load their view; the annotations are left out.
  for (bool damaged : {false, true}) {
    CPropExchange old(false, 0x90001);
    std::string tilt = "0.5";
    old.PX_String("Tilt", tilt);
    if (damaged) {
      int32_t n = 3;
      std::string junk = "\x01\x02";
      old.PX_Long("Num Annotations", n);
      old.PX_String("Annotations", junk);
    }
    CPropExchange loading(true);
    ASSERT_TRUE(CPropExchange::Load(old.Save(), loading));
    auto from_old = control_of_size(100, 100);
    from_old->DoPropExchange(loading);
    EXPECT_DOUBLE_EQ(from_old->plot().view.tilt, 0.5) << damaged;
    ASSERT_EQ(from_old->GetAnnotationCount(&count), S_OK);
    EXPECT_EQ(count, 0) << damaged;
  }
}

TEST(Plot3DAnnotations, DragOutMovesOrCopiesAndModifiersTurnThePlot) {
  struct Case {
    const char* what;
    uint32_t flags;
    int32_t answer;
    int32_t drop_back_at_x;
    size_t drags;
    std::vector<int32_t> lefts;  // the annotations' left edges afterwards
  } cases[] = {
      {"moved out", 0x1, kDropMove, -1, 1, {}},
      {"copied out", 0x1, kDropCopy, -1, 1, {30}},
      {"dropped nowhere", 0x1, kDropNone, -1, 1, {30}},
      {"moved inside the plot (grabbed 5 pixels in)", 0x1, kDropMove, 100, 1, {95}},
      {"Shift press turns the plot", 0x1 | 0x4, kDropMove, -1, 0, {30}},
      {"Ctrl press zooms", 0x1 | 0x8, kDropMove, -1, 0, {30}},
  };
  for (const Case& k : cases) {
    auto c = control_of_size(200, 160);
    DragSite site;
    site.answer = k.answer;
    site.drop_back_at_x = k.drop_back_at_x;
    site.target = c.Get();
    ASSERT_EQ(c->SetContainerSite(&site), S_OK);
    ASSERT_EQ(c->DoVerb(LWVERB_INPLACEACTIVATE), S_OK);
    const AnnotationData data = equation_drag();
    ASSERT_EQ(c->Drop(&data, 30, 40), S_OK);
    c->OnWindowMessage(LWM_LBUTTONDOWN, k.flags, 35, 45);
    c->OnWindowMessage(LWM_LBUTTONUP, 0, 35, 45);
    EXPECT_EQ(site.dragged.size(), k.drags) << k.what;
    if (!site.dragged.empty()) EXPECT_EQ(site.dragged[0].at("Equation Region"), data.at("Equation Region")) << k.what;
    std::vector<int32_t> lefts;
    for (const Annotation& a : c->plot().annotations.items()) lefts.push_back(a.rect.left);
    EXPECT_EQ(lefts, k.lefts) << k.what;
    c->SetContainerSite(nullptr);
  }
}

TEST(Plot3DAnnotations, WideningTheControlKeepsTheGrabPointInPlace) {
  auto c = control_of_size(200, 100);
  const AnnotationData data = equation_drag();
  ASSERT_EQ(c->Drop(&data, 100, 20), S_OK);
  const LWSize wide{400, 100};
  ASSERT_EQ(c->SetExtent(&wide), S_OK);
  EXPECT_EQ(c->plot().annotations.items()[0].rect, (AnnotationRect{200, 20, 240, 40}));
}

}  // namespace
}  // namespace plot3d
