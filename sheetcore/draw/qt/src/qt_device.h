// The device behind a context: an image, a PDF writer or an SVG generator, with the painter
// that draws on it. Shared by contexts through a counted holder.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cerrno>
#include <cstring>
#include <memory>

enum class DeviceKind { image, pdf, svg };

// A file that remembers its first failed write: the PDF writer goes on after one.
class CheckedFile final : public QFile {
 public:
  using QFile::QFile;
  bool failed() const { return !first_error_.isEmpty(); }
  const QString& first_error() const { return first_error_; }

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    errno = 0;
    const qint64 written = QFile::writeData(data, size);
    // The system's cause (Qt says "Unknown error" for a file size limit).
    if (written != size && first_error_.isEmpty())
      first_error_ = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : errorString();
    return written;
  }

 private:
  QString first_error_;
};

struct dc_holder {
  DeviceKind kind = DeviceKind::image;
  QImage image;
  std::unique_ptr<CheckedFile> pdf_file;  // what the PDF writer writes, checked when it ends
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QSvgGenerator> svg;
  QByteArray svg_bytes;  // a recording into memory
  std::unique_ptr<QBuffer> svg_buffer;
  std::unique_ptr<QPainter> painter;
  // Device units per logical unit (6.25 on the 600-dot printer).
  double scale = 1.0;
  // The zoom mapping (window and viewport extents).
  int window_extent = 1;
  int viewport_extent = 1;
  int use_count = 1;

  bool printer() const { return kind == DeviceKind::pdf; }
  bool metafile() const { return kind == DeviceKind::svg; }
  // The painter's base transform: the device scale times the zoom.
  void reset_transform() {
    if (!painter) return;
    const double z = scale * viewport_extent / window_extent;
    painter->setTransform(QTransform::fromScale(z, z));
  }
};

dc_holder* new_dc_holder();
void release_dc_holder(dc_holder* holder);
