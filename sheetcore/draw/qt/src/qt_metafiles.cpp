// Pictures on a context: SVG recordings and Windows metafile bytes drawn into a rectangle, and
// the recording context of a picture.
#include <QBuffer>
#include <QSvgRenderer>

#include "bitmaps/metafile.h"
#include "qt_device.h"
#include "qtdraw/qt_context.h"
#include "wmf_player.h"

int winGraphicsContext::play_metafile(void*, int32_t, int32_t, int32_t, int32_t) {
  // Enhanced metafiles come only from the window system's clipboard.
  return 0;
}

int winGraphicsContext::play_metafile(tsry_metafile* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* m = dynamic_cast<ts_metafile*>(picture);
  if (!has_device() || !m || w <= 0 || h <= 0) return 0;
  QPainter& p = *m_holder->painter;
  const QRectF target(TranslateX(x), TranslateY(y), w, h);
  if (m->kind() == ts_metafile::Kind::svg) {
    QSvgRenderer renderer(QByteArray::fromStdString(m->svg()));
    if (!renderer.isValid()) return 0;
    dClipRegion(y, x, y + h, x + w, 0);
    renderer.render(&p, target);
    dUnclipRegion(0);
    return 1;
  }
  if (m->kind() != ts_metafile::Kind::wmf) return 0;
  m->palette();  // gathered by the record walk, as the picture's colours
  const QImage image = play_wmf_bits(m->bits(), w, h);
  if (image.isNull()) return 0;
  if (!IsMetafileGC()) dClipRegion(y, x, y + h, x + w, 0);
  p.drawImage(target, image);
  if (!IsMetafileGC()) dUnclipRegion(0);
  return 1;
}

winGraphicsContext* create_metafile_gc(ts_metafile* recording) {
  if (!recording || recording->kind() != ts_metafile::Kind::svg) return nullptr;
  const shpPoint size = recording->pixel_size();
  return winGraphicsContext::create_svg_gc({}, std::max(1, size.x), std::max(1, size.y));
}

void close_metafile_gc(winGraphicsContext* context, ts_metafile* recording) {
  if (!context || !recording) return;
  context->finish();
  recording->close_recording(context->recorded_svg());
}
