#include "qtdraw/qt_context.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstring>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/polyline.h"

namespace {

using Gc = std::unique_ptr<winGraphicsContext>;

Gc image(int w = 64, int h = 64) { return Gc(winGraphicsContext::create_image_gc(w, h)); }

std::string temp_path(const char* name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

TEST(QtContext, PrinterDistances) {
  const std::string path = temp_path("distances.pdf");
  Gc pdf(winGraphicsContext::create_pdf_gc(path, 816, 1056));
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->dspIsPrinter());
  EXPECT_EQ(pdf->to_printer_dx(7), 44);
  EXPECT_EQ(pdf->to_printer_dy(7), 44);
  set_print_preview_active(true);
  EXPECT_EQ(pdf->to_printer_dx(7), 7);
  EXPECT_TRUE(image()->dspIsPrinterOrPreview());
  set_print_preview_active(false);
  Gc img = image();
  EXPECT_FALSE(img->dspIsPrinter());
  EXPECT_EQ(img->to_printer_dx(7), 7);
  pdf->finish();
  std::ifstream in(path, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  std::remove(path.c_str());
}

TEST(QtContext, ImagePixelsShowWhatWasDrawn) {
  Gc gc = image(40, 30);
  gc->dspRectangle(shpRect(10, 5, 20, 15), tsryRGBcolor(255, 0, 0));
  const winGraphicsContext::Pixels px = gc->image_pixels();
  ASSERT_NE(px.bits, nullptr);
  EXPECT_EQ(px.width, 40);
  EXPECT_EQ(px.height, 30);
  EXPECT_GE(px.bytes_per_line, 40 * 4);
  const auto at = [&](int x, int y) {
    const unsigned char* p = px.bits + y * px.bytes_per_line + x * 4;
    return uint32_t{p[2]} | (uint32_t{p[1]} << 8) | (uint32_t{p[0]} << 16);  // 0xffRRGGBB in memory order B G R
  };
  EXPECT_EQ(at(12, 8), 0x0000FFu);  // red inside the rectangle
  for (const auto& [x, y] : {std::pair{12, 8}, {2, 2}, {39, 29}}) EXPECT_EQ(at(x, y), gc->device_pixel(x, y)) << x << "," << y;
  // Contexts without an image have no pixels.
  EXPECT_EQ(winGraphicsContext().image_pixels().bits, nullptr);
}

TEST(QtContext, SixteenBitTranslationClamps) {
  struct Case {
    int32_t x;
    int32_t expected;
  } cases[] = {{40000, 31743}, {-40000, -31743}, {32767, 32767}, {-32768, -32768}, {0, 0}};
  Gc gc = image();
  for (const Case& c : cases) {
    EXPECT_EQ(gc->Translate16(shpPoint(c.x, 0)).x, c.expected) << c.x;
    EXPECT_EQ(winGraphicsContext::clamp16(c.x), c.expected);
  }
  gc->dspSetWindowOrg(-10000, 0);
  EXPECT_EQ(gc->Translate16(shpPoint(30000, 0)).x, 31743);
}

TEST(QtContext, OriginsAndTextWidths) {
  Gc gc = image();
  EXPECT_EQ(gc->dspSetViewportOrg(10, 20), shpPoint(10, 20));
  gc->dspSetWindowOrg(5, 6);
  EXPECT_EQ(gc->TranslateX(5), 0);
  EXPECT_EQ(gc->TranslateY(16), 10);
  EXPECT_EQ(gc->CurrentTextWidth("", 0), 1);
  EXPECT_GT(gc->CurrentTextWidth("mmm", 3), gc->CurrentTextWidth("m", 1));
}

TEST(QtContext, AContextWithoutDeviceDoesNothing) {
  winGraphicsContext gc;
  EXPECT_FALSE(gc.dspIsPrinter());
  EXPECT_EQ(gc.dspLineTo(5, 5), shpPoint(0, 0));
  EXPECT_EQ(gc.dspPolyline(nullptr, 0), 0);
  EXPECT_EQ(gc.dspSetTextColor({1, 2, 3}), tsryRGBcolor(1, 2, 3));
}

TEST(QtContext, CopiesShareTheDeviceAndOutliveTheOriginal) {
  Gc original = image(8, 8);
  auto copy = std::make_unique<winGraphicsContext>(*original);
  original.reset();
  ASSERT_TRUE(copy->has_device());
  copy->dspLine(0, 0, 7, 0);
  EXPECT_EQ(copy->device_pixel(3, 0), 0u);
}

TEST(QtContext, XorFeedbackIsUndoneByASecondCall) {
  Gc gc = image(32, 32);
  gc->dspLine(0, 10, 31, 10);
  const std::string before = gc->png_bytes();
  EXPECT_EQ(gc->xor_draw_rect(2, 2, 20, 20), 1);
  EXPECT_NE(gc->png_bytes(), before);
  gc->xor_draw_rect(2, 2, 20, 20);
  EXPECT_EQ(gc->png_bytes(), before);
  // Not on printed pages.
  const std::string path = temp_path("xor.pdf");
  Gc pdf(winGraphicsContext::create_pdf_gc(path, 100, 100));
  EXPECT_EQ(pdf->xor_draw_line(0, 0, 50, 50), 0);
  pdf->finish();
  std::remove(path.c_str());
}

TEST(QtContext, DashPatternContinuesAcrossCalls) {
  const shpPoint trace[] = {{0, 5}, {37, 5}, {37, 20}, {90, 20}};
  auto draw = [&](bool split) {
    Gc gc = image(100, 30);
    auto pen = std::unique_ptr<tsPen>(gc->create_pen(PEN_DASH, 1, {0, 0, 0}));
    gc->dspSelectPen(pen.get());
    double distance = 0;
    int32_t down = 1;
    if (split) {
      gc->dspLineDDAPolyline(trace, 2, 0, &distance, &down);
      gc->dspLineDDAPolyline(trace + 1, 3, 0, &distance, &down);
    } else {
      gc->dspLineDDAPolyline(trace, 4, 0, &distance, &down);
    }
    gc->dspSelectPen(nullptr);
    return std::make_pair(gc->png_bytes(), distance);
  };
  const auto whole = draw(false);
  const auto halves = draw(true);
  EXPECT_EQ(whole.first, halves.first);
  EXPECT_DOUBLE_EQ(whole.second, halves.second);
  EXPECT_DOUBLE_EQ(whole.second, 37 + 15 + 53);
}

TEST(QtContext, DashRunsFollowThePatternTable) {
  // Width 1 dashes: 18 on, 6 off.
  Gc gc = image(60, 3);
  auto pen = std::unique_ptr<tsPen>(gc->create_pen(PEN_DASH, 1, {0, 0, 0}));
  gc->dspSelectPen(pen.get());
  const shpPoint line[] = {{0, 1}, {59, 1}};
  double distance = 0;
  int32_t down = 1;
  gc->dspLineDDAPolyline(line, 2, 0, &distance, &down);
  gc->dspSelectPen(nullptr);
  EXPECT_EQ(gc->device_pixel(2, 1), 0u);
  EXPECT_EQ(gc->device_pixel(16, 1), 0u);
  EXPECT_EQ(gc->device_pixel(20, 1), 0xFFFFFFu);
  EXPECT_EQ(gc->device_pixel(26, 1), 0u);
}

// Upright and level lines of solid pens one pixel wide are filled, not stroked: they cover the
// pixels Qt's own drawLine covers, either way round, clipped or not, of any length.
TEST(QtContext, PlainLinesCoverWhatQtsLinesCover) {
  struct Line {
    int32_t x1, y1, x2, y2;
  } const lines[] = {{10, 3, 10, 30}, {10, 30, 10, 3}, {3, 10, 30, 10}, {30, 10, 3, 10}, {10, 10, 10, 10},
                     {10, 10, 11, 10}, {10, 10, 10, 11}, {-5, 12, 60, 12}, {12, -5, 12, 60}, {0, 39, 39, 39}};
  struct Pen {
    const char* name;
    int style, width;
    tsryRGBcolor colour;
  } const pens[] = {{"none selected", -1, 0, {0, 0, 0}}, {"solid 0", PEN_SOLID, 0, {200, 10, 30}},
                    {"solid 1", PEN_SOLID, 1, {0, 120, 240}}};
  for (const Pen& pen : pens)
    for (const bool clipped : {false, true})
      for (const Line& l : lines) {
        SCOPED_TRACE(std::string(pen.name) + (clipped ? ", clipped " : " ") + std::to_string(l.x1) + "," +
                     std::to_string(l.y1) + " " + std::to_string(l.x2) + "," + std::to_string(l.y2));
        Gc gc = image(40, 40);
        std::unique_ptr<tsPen> made(pen.style < 0 ? nullptr : gc->create_pen(pen.style, pen.width, pen.colour));
        tsPen* previous = gc->dspSelectPen(made.get());
        if (clipped) gc->dClipBox(shpRect(5, 5, 25, 25));
        gc->dspLine(l.x1, l.y1, l.x2, l.y2);
        if (clipped) gc->dUnclipBox();
        gc->dspSelectPen(previous);
        QImage expected(40, 40, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
          QPainter p(&expected);
          if (clipped) p.setClipRect(QRect(5, 5, 20, 20));
          QPen one(QColor(pen.colour.red(), pen.colour.green(), pen.colour.blue()), 1);
          one.setCapStyle(Qt::FlatCap);
          p.setPen(one);
          p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) {
            const QRgb e = expected.pixel(x, y);
            differing += gc->device_pixel(x, y) != (qRed(e) | (qGreen(e) << 8) | (static_cast<uint32_t>(qBlue(e)) << 16));
          }
        EXPECT_EQ(differing, 0);
      }
}

// A part of another image is copied pixel for pixel, and what of it lies outside that image is
// black; a part of the same image moves as a copy of it would.
TEST(QtContext, BlitsCopyPartsOfImages) {
  Gc source = image(20, 20);
  source->dspRectangle(shpRect(0, 0, 20, 20), tsryRGBcolor(0, 0, 255));
  source->dspRectangle(shpRect(5, 5, 10, 10), tsryRGBcolor(255, 0, 0));
  std::vector<uint32_t> before;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) before.push_back(source->device_pixel(x, y));
  const auto was = [&](int x, int y) { return before[static_cast<size_t>(y * 20 + x)]; };
  Gc target = image(40, 40);
  ASSERT_EQ(target->dspBitBlt({10, 10}, {10, 10}, source.get(), nullptr, {3, 3}), 1);
  ASSERT_EQ(target->dspBitBlt({0, 30}, {10, 10}, source.get(), nullptr, {15, 15}), 1);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      uint32_t expected = 0xFFFFFFu;  // untouched
      if (x >= 10 && x < 20 && y >= 10 && y < 20) expected = was(x - 7, y - 7);
      if (x < 10 && y >= 30) expected = x < 5 && y < 35 ? was(x + 15, y - 15) : 0u;  // past the source: black
      EXPECT_EQ(target->device_pixel(x, y), expected) << x << "," << y;
    }
  // Within one image: the part is read before it is written.
  source->dspBitBlt({1, 0}, {19, 20}, source.get(), nullptr, {0, 0});
  for (int y = 0; y < 20; ++y)
    for (int x = 1; x < 20; ++x) EXPECT_EQ(source->device_pixel(x, y), was(x - 1, y)) << x << "," << y;
}

class QtFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    styles.init_ts_fonts();
    format.font_mapper = &styles;
    gc->set_display_format(&format, false);
  }
  void TearDown() override {
    reset_font_tables();
    reset_default_font_mapper();
  }
  Gc gc = image(200, 100);
  font_style_list styles;
  DisplayFormat format;
};

TEST_F(QtFontsTest, ClassicFacesAreDrawnWithLiberation) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {{"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
               {"Courier New", "Liberation Mono"}};
  for (const Case& c : cases) {
    std::unique_ptr<tsFont> f(create_ts_font(-13, 0, FW_NORMAL, 0, 0, 0, c.face));
    ASSERT_TRUE(f);
    tsFont* previous = gc->dspSelectFont(f.get());
    EXPECT_EQ(gc->resolved_family(), c.family);
    gc->dspSelectFont(previous);
  }
}

TEST_F(QtFontsTest, StyleFontMetricsAtNinetySixDots) {
  styles.set_font_info(FONT_VARIABLES, "Times New Roman", 10, 0, 0, 0, 0);
  ASSERT_EQ(styles[FONT_VARIABLES].height, -13);
  ASSERT_NE(gc->dSetCurrentFont(FONT_VARIABLES), nullptr);
  const int h = gc->CharPixelsHigh();
  EXPECT_GE(h, 13);
  EXPECT_LE(h, 17);
  EXPECT_EQ(gc->CharPixelsAscent() + gc->CharPixelsDescent(), h);
  EXPECT_EQ(gc->CharPixelsInternalLeading(), h - 13);
  EXPECT_GT(gc->CharPixelsWide(), 3);
}

TEST_F(QtFontsTest, EverySymbolCodeTheDrawingUsesHasAGlyph) {
  std::unique_ptr<tsFont> symbol(create_ts_font(-16, 0, FW_NORMAL, 0, 0, 2, "Symbol"));
  tsFont* previous = gc->dspSelectFont(symbol.get());
  std::vector<unsigned> codes;
  for (unsigned c = 0xE6; c <= 0xEF; ++c) codes.push_back(c);  // bracket and brace pieces
  for (unsigned c = 0xF2; c <= 0xFE; ++c) codes.push_back(c);  // integrals, right pieces
  for (unsigned c : {0x60u, 0xA5u, 0xA3u, 0xB3u, 0xB4u, 0xB6u, 0xB7u, 0xB8u, 0xB9u, 0xAEu, 0xBEu, 0xC4u,
                     0xC5u, 0xD5u, 0xD6u, 0xD7u, 0xD8u, 0xD9u, 0xDAu, 0xE1u, 0xE5u, 0xF1u, 0x81u, 0x2Du,
                     0x3Du, 0x2Bu, 0x28u, 0x29u, 0x5Bu, 0x5Du, 0x7Bu, 0x7Du, 0x7Cu, 0x61u, 0x44u})
    codes.push_back(c);
  for (unsigned c = 0x41; c <= 0x5A; ++c) codes.push_back(c);  // Greek capitals
  for (unsigned c = 0x61; c <= 0x7A; ++c) codes.push_back(c);  // Greek small letters
  for (unsigned code : codes) {
    GLYPHMETRICS gm;
    EXPECT_NE(gc->GetLogicalGlyphMetrics(code, &gm), GDI_ERROR) << std::hex << code;
  }
  gc->dspSelectFont(previous);
}

// A font keeps the widths it measured: each must answer as a font measuring afresh, whatever
// was measured before it (prefixes of one buffer, other faces, past the number it keeps).
TEST_F(QtFontsTest, KeptWidthsAnswerAsAFreshFont) {
  struct Face {
    const char* name;
    uint8_t charset;
  } faces[] = {{"Times New Roman", 0}, {"Symbol", 2}};
  const char text[] = "Wmi\xB5\x81 +iW";
  for (const Face& face : faces) {
    std::unique_ptr<tsFont> used(create_ts_font(-16, 0, FW_NORMAL, 0, 0, face.charset, face.name));
    tsFont* previous = gc->dspSelectFont(used.get());
    auto measured = [&](const char* t, int n) { return gc->CurrentTextWidth(t, n); };
    auto abc = [&](unsigned code) {
      ABC a;
      gc->GetCharABCWidthsA(code, code, &a);
      return a;
    };
    std::vector<int> first;
    for (int n = 0; n <= static_cast<int>(sizeof text) - 1; ++n) first.push_back(measured(text, n));
    for (int i = 0; i < 5000; ++i) measured(std::to_string(i).c_str(), static_cast<int>(std::to_string(i).size()));
    for (int n = 0; n <= static_cast<int>(sizeof text) - 1; ++n) EXPECT_EQ(measured(text, n), first[static_cast<size_t>(n)]) << n;
    const ABC w_kept = abc('W'), mu_kept = abc(0xB5), wrapped = abc('W' + 256);

    std::unique_ptr<tsFont> fresh(create_ts_font(-16, 0, FW_NORMAL, 0, 0, face.charset, face.name));
    gc->dspSelectFont(fresh.get());
    for (int n = static_cast<int>(sizeof text) - 1; n >= 0; --n)
      EXPECT_EQ(measured(text, n), first[static_cast<size_t>(n)]) << face.name << " " << n;
    for (const auto& [kept, code] : {std::pair{w_kept, unsigned{'W'}}, {mu_kept, 0xB5u}, {wrapped, unsigned{'W'}}}) {
      const ABC now = abc(code);
      EXPECT_EQ(kept.abcA, now.abcA) << code;
      EXPECT_EQ(kept.abcB, now.abcB) << code;
      EXPECT_EQ(kept.abcC, now.abcC) << code;
    }
    EXPECT_GT(first.back(), first[1]);
    gc->dspSelectFont(previous);
  }
}

// Text drawn on the screen's image from the glyphs kept for it looks as Qt's own drawing of the
// same characters in the same font, the first time and again (after more strings than a font
// keeps in a round were shaped), and measures as Qt measures it (measured first without its
// glyphs, then shaped for its drawing; or drawn first).
TEST_F(QtFontsTest, KeptGlyphsDrawAsQtDrawsTheText) {
  struct Case {
    const char* face;
    int height, weight, italic;
    const char* text;
  } const cases[] = {
      {"Times New Roman", -16, FW_NORMAL, 0, "w12:=w11+3 cm"}, {"Arial", -13, FW_BOLD, 0, "2.0403 m fi ffl"},
      {"Times New Roman", -21, FW_NORMAL, 1, "Wmi x\xB5 ok"},     {"Courier New", -11, FW_NORMAL, 0, "a+b = 1.5e-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<tsFont> f(create_ts_font(c.height, 0, c.weight, c.italic, 0, 0, c.face));
    QFont qt(QString::fromStdString(gc->resolved_family()));
    tsFont* previous = gc->dspSelectFont(f.get());
    qt.setFamily(QString::fromStdString(gc->resolved_family()));
    qt.setStyleStrategy(QFont::PreferOutline);
    qt.setHintingPreference(QFont::PreferNoHinting);
    qt.setKerning(false);
    qt.setPixelSize(-c.height);
    qt.setWeight(c.weight >= 600 ? QFont::Bold : QFont::Normal);
    qt.setItalic(c.italic != 0);
    QImage expected(200, 100, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
      QPainter p(&expected);
      p.setFont(qt);
      p.setPen(Qt::black);
      p.drawText(QPointF(7, 40), QString::fromLatin1(c.text));
    }
    const int length = static_cast<int>(std::strlen(c.text));
    const long qt_width = std::lround(QFontMetricsF(qt).horizontalAdvance(QString::fromLatin1(c.text)));
    // Measured first in another context of the screen (the window lays out, a picture draws).
    Gc measuring = image(10, 10);
    tsFont* measured_previous = measuring->dspSelectFont(f.get());
    EXPECT_EQ(measuring->CurrentTextWidth(c.text, length), qt_width);
    measuring->dspSelectFont(measured_previous);
    gc->dspSetTextAlign(TA_BASELINE);
    for (int time = 0; time < 2; ++time) {
      gc->dspRectangle(shpRect(0, 0, 200, 100), tsryRGBcolor(255, 255, 255));
      gc->dspTextOut(7, 40, c.text, length);
      int differing = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
          const QRgb e = expected.pixel(x, y);
          differing += gc->device_pixel(x, y) != (qRed(e) | (qGreen(e) << 8) | (static_cast<uint32_t>(qBlue(e)) << 16));
        }
      EXPECT_EQ(differing, 0) << "drawing " << time;
      for (int i = 0; i < 2500; ++i) {
        const std::string other = std::to_string(i) + " m";
        gc->CurrentTextWidth(other.c_str(), static_cast<int>(other.size()));
      }
    }
    gc->dspSelectFont(previous);
  }
}

TEST_F(QtFontsTest, TallParenthesesDrawFromPieces) {
  ASSERT_NE(gc->dSetCurrentFont(FONT_OPERATORS), nullptr);
  gc->dSetCurrentFont(FONT_VARIABLES);
  EXPECT_EQ(gc->draw_big_parens(shpRect(10, 5, 60, 95), true), 1);
  EXPECT_EQ(gc->dGetCurrentFont(), FONT_VARIABLES);
  // Something dark was drawn near both edges.
  int left = 0, right = 0;
  for (int y = 5; y < 95; ++y)
    for (int x = 0; x < 10; ++x) {
      left += gc->device_pixel(10 + x, y) != 0xFFFFFFu;
      right += gc->device_pixel(60 - x - 1, y) != 0xFFFFFFu;
    }
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 20);
}

}  // namespace

namespace {

TEST_F(QtFontsTest, RotatedStylesDrawUpwards) {
  styles[FONT_ROTATED_MATH].rotated = 1;
  ASSERT_NE(gc->dSetCurrentFont(FONT_ROTATED_MATH), nullptr);
  gc->dspSetBkMode(BK_TRANSPARENT);
  gc->dspTextOut(100, 90, "MMMMMM");
  // The text goes up from (100, 90), the top of its cell facing left: dark pixels above the
  // point within a cell's height to the right, none further right.
  int above = 0, right = 0;
  for (int y = 20; y < 90; ++y)
    for (int x = 100; x < 120; ++x) above += gc->device_pixel(x, y) != 0xFFFFFFu;
  for (int x = 125; x < 190; ++x)
    for (int y = 80; y < 100; ++y) right += gc->device_pixel(x, y) != 0xFFFFFFu;
  EXPECT_GT(above, 30);
  EXPECT_EQ(right, 0);
}

}  // namespace

namespace {

TEST(QtContext, ACopyLeftClippedAfterTheDeviceEndedIsReleased) {
  Gc gc = image(16, 16);
  auto copy = std::make_unique<winGraphicsContext>(*gc);
  copy->dClipBox(0, 0, 8, 8);
  gc->finish();
  copy.reset();  // must not wait for an unclip the ended device cannot do
  SUCCEED();
}

}  // namespace
