// The picture-and-caption face: natural size, areas and the fitted caption font.
#include <gtest/gtest.h>

#include "gridctrl/bmp_text.h"

namespace {

// A caption 50 x 16 at the face's first font height, scaled with it.
class CaptionMeasure final : public GridTextMeasure {
 public:
  LWSize extent(const GridFont& font, std::string_view text) const override {
    const double scale = std::abs(font.height) / 16.0;
    return {static_cast<int32_t>(50 * scale * static_cast<double>(text.size()) / 5.0), static_cast<int32_t>(16 * scale)};
  }
};

class BmpText : public ::testing::Test {
 protected:
  void SetUp() override {
    face.set_text_measure(&measure);
    face.SetPicture({32, 32}, [this](ILWCanvas&, const LWRect& r) { picture_at = r; });
    face.SetPlacement(1);
    face.SetCaption("abcde");
  }
  CaptionMeasure measure;
  CBmpText face;
  LWRect picture_at{};
};

TEST_F(BmpText, PictureAboveTheCaption) {
  const LWRect r = face.NaturalRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 58);
  EXPECT_EQ(r.bottom, 64);
  const LWRect p = face.PictureRect();
  EXPECT_EQ(p.top, 4);
  EXPECT_EQ(p.left, (58 - 32) / 2);
  const LWRect a = face.CaptionArea();
  EXPECT_EQ(a.top, 32 + 8 + 4);
  EXPECT_EQ(a.bottom, 60);
  // Beside it: the widths add up.
  face.SetPlacement(0);
  const LWRect beside = face.NaturalRect();
  EXPECT_EQ(beside.right, 50 + 32 + 8 + 8);
  EXPECT_EQ(beside.bottom, 32 + 8);
  EXPECT_EQ(face.SetPlacement(3), 0);
}

TEST_F(BmpText, TheCaptionFontFollowsTheFace) {
  face.NaturalRect();
  struct NoCanvas final : ILWCanvas {
    void FillRect(const LWRect&, uint32_t) override {}
    void FrameRect(const LWRect&, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    void Text(int32_t, int32_t, const char*, uint32_t) override {}
    // The caption is drawn in the font fitted to the face.
    void SetFont(const LWFont& f) override { font = f; }
    LWFont font;
  } canvas;
  // Twice as large: about twice the font (the smaller of the two scales).
  face.Draw(canvas, {0, 0, 116, 128});
  EXPECT_GE(face.caption_font().height, 30);
  EXPECT_LE(face.caption_font().height, 40);
  EXPECT_EQ(canvas.font.height, face.caption_font().height);
  EXPECT_EQ(canvas.font.face, "Arial");
  EXPECT_EQ(picture_at.right - picture_at.left, 32);
  // Very small: never below 6.
  face.Draw(canvas, {0, 0, 40, 45});
  EXPECT_EQ(face.caption_font().height, 6);
}

// A caption too long even at the smallest font is cut at the end, with an ellipsis, to what fits.
TEST_F(BmpText, ACaptionTooLongEndsInAnEllipsisThatFits) {
  struct TextCanvas final : ILWCanvas {
    void FillRect(const LWRect&, uint32_t) override {}
    void FrameRect(const LWRect&, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    void Text(int32_t, int32_t, const char* t, uint32_t) override { text = t; }
    std::string text;
  } canvas;
  face.NaturalRect();
  face.SetCaption(std::string(100, 'x'));
  face.Draw(canvas, face.NaturalRect(true));
  ASSERT_EQ(face.caption_font().height, 6);
  ASSERT_GT(canvas.text.size(), 3u);
  EXPECT_EQ(canvas.text.substr(canvas.text.size() - 3), "...");
  const LWRect area = face.CaptionArea();
  EXPECT_LE(measure.extent(face.caption_font(), canvas.text).cx, area.right - area.left);
  // One character more would not fit.
  EXPECT_GT(measure.extent(face.caption_font(), "x" + canvas.text).cx, area.right - area.left);
}

}  // namespace
