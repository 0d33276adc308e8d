#include "desktop/plot3d_drop_data.h"

#include <QMimeData>

#include "clipboard/clipboard_formats.h"
#include "desktop/drag_drop_mime.h"

namespace desk {

plot3d::AnnotationData plot3d_annotation_data(const QMimeData& mime) {
  plot3d::AnnotationData data;
  const std::shared_ptr<const ClipDataSource> source = clip_source_from_mime(mime);
  if (source == nullptr) return data;
  for (const ClipDataSource::Entry& e : source->entries()) {
    std::string name;
    switch (e.format) {
      case CF_BITMAP: name = "CF_BITMAP"; break;
      case CF_DIB: name = "CF_DIB"; break;
      case CF_METAFILEPICT: name = "CF_METAFILEPICT"; break;
      default: name = GetClipboardFormatName(e.format);
    }
    if (!name.empty()) data.emplace(name, e.medium.bytes);
  }
  if (!data.contains("CF_BITMAP") && data.contains("CF_DIB")) data["CF_BITMAP"] = data["CF_DIB"];
  return data;
}

}  // namespace desk
