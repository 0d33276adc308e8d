// Data dragged onto a 3-D plot window, as the plot's annotations take it: the worksheet's own
// formats by name and the pictures other programs offer (a device-independent bitmap also
// offered as a bitmap, as the system does).
#pragma once

#include "plot3d/plot_window_services.h"

class QMimeData;

namespace desk {

plot3d::AnnotationData plot3d_annotation_data(const QMimeData& mime);

}  // namespace desk
