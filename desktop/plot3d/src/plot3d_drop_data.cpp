#include "desktop/plot3d_drop_data.h"

#include <QMimeData>

#include "clipboard/clipboard_formats.h"
#include "desktop/drag_drop_mime.h"
#include "desktop/hosted_control_drop.h"

namespace desk {

plot3d::AnnotationData plot3d_annotation_data(const QMimeData& mime) { return control_drop_data(mime); }

std::shared_ptr<ClipDataSource> plot3d_clip_source(const plot3d::AnnotationData& data) {
  auto source = std::make_shared<ClipDataSource>();
  const ClipboardFormats& own = clipboard_formats();
  for (const auto& [name, bytes] : data) {
    if (bytes.empty()) continue;
    if (name == "CF_DIB" || (name == "CF_BITMAP" && !data.contains("CF_DIB"))) {
      source->CacheGlobalData(CF_DIB, bytes);
    } else if (name == "CF_METAFILEPICT") {
      source->CacheData(CF_METAFILEPICT, {ClipMediumKind::metafile, bytes});
    } else if (name != "CF_BITMAP") {
      const ClipFormat format = RegisterClipboardFormat(name);
      if (format == 0) continue;
      // A region's data is a storage, as the worksheet offers it.
      const bool storage = format == own.equation_region || format == own.text_region || format == own.regions;
      source->CacheData(format, {storage ? ClipMediumKind::storage : ClipMediumKind::global, bytes});
    }
  }
  return source;
}

QMimeData* plot3d_mime_data(const plot3d::AnnotationData& data) { return mime_from_clip_source(*plot3d_clip_source(data)); }

}  // namespace desk
