// A scroll bar drawn in bands shows what the style's whole paint of a plain bar shows, at any
// position, size and state, painted whole or in part.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "desktop/banded_scroll_bar.h"
#include "desktop/test_app.h"

namespace {

struct BarCase {
  const char* name;
  Qt::Orientation orientation;
  int length;
  int value;
  int page;
  bool enabled;
};

// The bar's picture, rendered over `area` (empty: all of it) into an image filled with a colour
// no style draws, so that whatever a paint leaves undrawn shows.
QImage picture(QWidget& bar, const QRegion& area = {}) {
  QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(1, 2, 3));
  bar.render(&image, QPoint(), area.isEmpty() ? QRegion(bar.rect()) : area, QWidget::RenderFlags());
  return image;
}

template <class Bar>
std::unique_ptr<Bar> made(const BarCase& c, QWidget& window) {
  auto bar = std::make_unique<Bar>(c.orientation, &window);
  bar->setRange(0, 1000);
  bar->setPageStep(c.page);
  bar->setValue(c.value);
  bar->setEnabled(c.enabled);
  bar->setGeometry(0, 0, c.orientation == Qt::Vertical ? 16 : c.length, c.orientation == Qt::Vertical ? c.length : 16);
  return bar;
}

TEST(BandedScrollBar, DrawsWhatThePlainBarDraws) {
  desk::test_app();
  const BarCase cases[] = {
      {"tall, at the top", Qt::Vertical, 1030, 0, 100, true},
      {"tall, part way", Qt::Vertical, 1030, 377, 100, true},
      {"tall, at the end", Qt::Vertical, 1030, 1000, 100, true},
      {"a band and a row", Qt::Vertical, desk::kBandRows + 1, 500, 100, true},
      {"one band", Qt::Vertical, desk::kBandRows, 500, 100, true},
      {"a large thumb", Qt::Vertical, 700, 250, 2000, true},
      {"disabled", Qt::Vertical, 600, 600, 100, false},
      {"across", Qt::Horizontal, 1900, 640, 100, true},
  };
  QWidget window;
  window.resize(2000, 1100);
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto plain = made<QScrollBar>(c, window);
    auto banded = made<desk::BandedScrollBar>(c, window);
    const QImage expected = picture(*plain);
    EXPECT_TRUE(picture(*banded) == expected) << "a whole paint differs";
    // A part across two bands, and one in the middle of the thumb.
    for (const QRect& part : {QRect(0, 40, 16, 60), QRect(0, 300, 9, 5)}) {
      const QRect in = part.intersected(plain->rect());
      if (in.isEmpty()) continue;
      const QImage parts = picture(*banded, in);
      EXPECT_TRUE(parts.copy(in) == picture(*plain, in).copy(in)) << "a part painted differs";
    }
  }
}

// The bar keeps what it drew: as its thumb moves (steps, pages, jumps either way) it draws again
// only where the thumb was and is, and shows what a whole paint shows.
TEST(BandedScrollBar, AMovingThumbShowsWhatAWholePaintShows) {
  desk::test_app();
  QWidget window;
  window.resize(100, 1100);
  for (const int page : {100, 10}) {
    SCOPED_TRACE(page);
    const BarCase tall{"tall", Qt::Vertical, 1030, 0, page, true};
    auto plain = made<QScrollBar>(tall, window);
    auto banded = made<desk::BandedScrollBar>(tall, window);
    (void)picture(*banded);
    for (const int value : {23, 46, 69, 500, 510, 1000, 977, 3, 0, 640}) {
      SCOPED_TRACE(value);
      plain->setValue(value);
      banded->setValue(value);
      EXPECT_TRUE(picture(*banded) == picture(*plain));
    }
    // Disabled, then moved and enabled again: each drawn whole.
    for (QScrollBar* bar : {plain.get(), static_cast<QScrollBar*>(banded.get())}) bar->setEnabled(false);
    EXPECT_TRUE(picture(*banded) == picture(*plain));
    for (QScrollBar* bar : {plain.get(), static_cast<QScrollBar*>(banded.get())}) {
      bar->setValue(200);
      bar->setEnabled(true);
    }
    EXPECT_TRUE(picture(*banded) == picture(*plain));
  }
}

TEST(BandedScrollBar, APressedThumbAndArrowLookTheSame) {
  desk::test_app();
  QWidget window;
  window.resize(100, 1100);
  const BarCase tall{"tall", Qt::Vertical, 1030, 377, 100, true};
  auto plain = made<QScrollBar>(tall, window);
  auto banded = made<desk::BandedScrollBar>(tall, window);
  for (const QPoint at : {QPoint(8, 400), QPoint(8, 1025)}) {
    SCOPED_TRACE(at.y());
    for (QScrollBar* bar : {plain.get(), static_cast<QScrollBar*>(banded.get())}) QTest::mousePress(bar, Qt::LeftButton, {}, at);
    EXPECT_TRUE(picture(*banded) == picture(*plain));
    for (QScrollBar* bar : {plain.get(), static_cast<QScrollBar*>(banded.get())}) QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
  }
}

}  // namespace
