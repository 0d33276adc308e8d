#include "desktop/banded_scroll_bar.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <cmath>
#include <optional>

namespace desk {
namespace {

bool whole_pixels(const QTransform& t) { return t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy()); }

// Whether two bars differ in the position of their thumb alone.
bool only_the_thumb_moved(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
  return a.rect == b.rect && a.state == b.state && a.direction == b.direction &&
         a.palette.cacheKey() == b.palette.cacheKey() && a.subControls == b.subControls &&
         a.activeSubControls == b.activeSubControls && a.orientation == b.orientation && a.minimum == b.minimum &&
         a.maximum == b.maximum && a.singleStep == b.singleStep && a.pageStep == b.pageStep &&
         a.upsideDown == b.upsideDown && a.styleObject == b.styleObject;
}

// The application's style (a fresh instance by its name), drawing tall scroll bars in bands.
// The bar drawn last is kept: when only its thumb moved, a style that draws its groove the same
// whatever the thumb's place (Fusion) draws again only the bands of the thumb's old and new places.
class BandedStyle final : public QProxyStyle {
 public:
  explicit BandedStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (bar == nullptr || !banded(control, option, painter, widget)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QRect all = option->rect;
    if (drawn_.size() != all.size()) {
      drawn_ = QImage(all.size(), QImage::Format_ARGB32_Premultiplied);
      scratch_ = QImage(all.size(), QImage::Format_ARGB32_Premultiplied);
      drawn_option_.reset();
    }
    // The rows to draw again: all of them, or the thumb's old and new places.
    QRect again = all;
    if (drawn_option_ && moves_thumb_alone_ && only_the_thumb_moved(*drawn_option_, *bar))
      again = thumb_rows(*drawn_option_, widget) | thumb_rows(*bar, widget);
    for_each_band(all, [&](const QRect& band) {
      if (band.intersects(again)) draw_band(band, all, control, option, widget);
    });
    drawn_option_ = *bar;
    // What is being painted (the system clip is in device coordinates; none: all of it).
    const QTransform to_device = painter->deviceTransform();
    const QRegion painted = painter->paintEngine()->systemClip().translated(-static_cast<int>(to_device.dx()),
                                                                            -static_cast<int>(to_device.dy()));
    for_each_band(all, [&](const QRect& band) {
      if (painted.isEmpty() || painted.intersects(band))
        painter->drawImage(band.topLeft(), drawn_, band.translated(-all.topLeft()));
    });
  }

 private:
  // Bands where they give the pixels of a whole paint: a tall bar of a style without transient
  // bars, painted one to one on the device.
  bool banded(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
              const QWidget* widget) const {
    return control == CC_ScrollBar && option->rect.height() > kBandRows &&
           painter->device() != nullptr && painter->device()->devicePixelRatio() == 1.0 &&
           painter->deviceTransform().type() <= QTransform::TxTranslate && whole_pixels(painter->deviceTransform()) &&
           painter->paintEngine() != nullptr &&
           !styleHint(SH_ScrollBar_Transient, option, widget);
  }

  // The rows of the bar's thumb, with the outline the style draws about it.
  QRect thumb_rows(const QStyleOptionSlider& bar, const QWidget* widget) const {
    constexpr int kOutline = 4;
    const QRect thumb = subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
    return QRect(bar.rect.left(), thumb.top() - kOutline, bar.rect.width(), thumb.height() + 2 * kOutline);
  }

  // Draws the band afresh into the scratch image, clipped to it, and keeps its rows.
  void draw_band(const QRect& band, const QRect& all, ComplexControl control, const QStyleOptionComplex* option,
                 const QWidget* widget) const {
    {
      QPainter scratch(&scratch_);
      scratch.translate(-all.topLeft());
      scratch.setCompositionMode(QPainter::CompositionMode_Source);
      scratch.fillRect(band, Qt::transparent);
      scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
      scratch.setClipRect(band);
      QProxyStyle::drawComplexControl(control, option, &scratch, widget);
    }
    QPainter keep(&drawn_);
    keep.setCompositionMode(QPainter::CompositionMode_Source);
    keep.drawImage(band.topLeft() - all.topLeft(), scratch_, band.translated(-all.topLeft()));
  }

  // Fusion draws its groove the same whatever the thumb's place.
  const bool moves_thumb_alone_ = baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
  mutable QImage drawn_;
  mutable QImage scratch_;
  mutable std::optional<QStyleOptionSlider> drawn_option_;
};

}  // namespace

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  setStyle(new BandedStyle(this));
}

}  // namespace desk
