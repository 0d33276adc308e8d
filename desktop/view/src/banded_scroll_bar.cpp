#include "desktop/banded_scroll_bar.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <cmath>

namespace desk {
namespace {

bool whole_pixels(const QTransform& t) { return t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy()); }

// The application's style (a fresh instance by its name), drawing tall scroll bars in bands.
class BandedStyle final : public QProxyStyle {
 public:
  explicit BandedStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (!banded(control, option, painter, widget)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QRect all = option->rect;
    if (scratch_.size() != all.size()) scratch_ = QImage(all.size(), QImage::Format_ARGB32_Premultiplied);
    // What is being painted (the system clip is in device coordinates; none: all of it).
    const QTransform to_device = painter->deviceTransform();
    const QRegion painted = painter->paintEngine()->systemClip().translated(-static_cast<int>(to_device.dx()),
                                                                            -static_cast<int>(to_device.dy()));
    for_each_band(all, [&](const QRect& band) {
      if (!painted.isEmpty() && !painted.intersects(band)) return;
      {
        QPainter scratch(&scratch_);
        scratch.translate(-all.topLeft());
        scratch.setCompositionMode(QPainter::CompositionMode_Source);
        scratch.fillRect(band, Qt::transparent);
        scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
        scratch.setClipRect(band);
        QProxyStyle::drawComplexControl(control, option, &scratch, widget);
      }
      painter->drawImage(band.topLeft(), scratch_, band.translated(-all.topLeft()));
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

  mutable QImage scratch_;
};

}  // namespace

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  setStyle(new BandedStyle(this));
}

}  // namespace desk
