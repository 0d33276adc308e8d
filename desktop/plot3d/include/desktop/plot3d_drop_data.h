// Data dragged onto a 3-D plot window, as the plot's annotations take it: the worksheet's own
// formats by name and the pictures other programs offer (a device-independent bitmap also
// offered as a bitmap, as the system does); and an annotation's data dragged out of a plot, as
// the worksheet and other programs take it.
#pragma once

#include <memory>

#include "plot3d/plot_window_services.h"

class ClipDataSource;
class QMimeData;

namespace desk {

plot3d::AnnotationData plot3d_annotation_data(const QMimeData& mime);

// The data as a data source: bitmaps as a device-independent bitmap, a metafile picture, the
// worksheet's region formats as storages, any other named format as a memory block.
std::shared_ptr<ClipDataSource> plot3d_clip_source(const plot3d::AnnotationData& data);
// The same as MIME data (owned by the caller).
QMimeData* plot3d_mime_data(const plot3d::AnnotationData& data);

}  // namespace desk
