// The saved form of the axes box, its axes and back planes: each record starts with its version
// (0x90001 now) and holds its values in a fixed order without names.
#pragma once

#include <cstdint>

#include "plot3d/archive.h"
#include "plot3d/axes_box.h"

namespace plot3d {

inline constexpr uint32_t kBoxVersion = 0x90001;
// Axis records older than this hold only the version.
inline constexpr uint32_t kAxisFirstFullVersion = 0x70005;
// Axis records from this version on end with the user-colour flag.
inline constexpr uint32_t kAxisUserColorVersion = 0x80004;
// Box records up to this version carry their axes and planes as counted blobs.
inline constexpr uint32_t kBoxLastBlobVersion = 0x7000B;

void save_axis(ArchiveWriter& out, const Axis& axis, uint32_t version = kBoxVersion);
void load_axis(ArchiveReader& in, Axis& axis);
void save_back_plane(ArchiveWriter& out, const BackPlane& plane, uint32_t version = kBoxVersion);
void load_back_plane(ArchiveReader& in, BackPlane& plane);

// The box's own values; with `sub_objects_follow` preceded by the version and followed by its
// axes (Y, Z, X) and planes (XY, YZ, XZ). Without it the enclosing record's version applies.
void save_axes_box(ArchiveWriter& out, const AxesBox& box, bool sub_objects_follow, uint32_t version = kBoxVersion);
// Reads what save_axes_box wrote with the same flag (without it at `version`). Throws
// ArchiveEnd for data that end early or a blob longer than the data.
void load_axes_box(ArchiveReader& in, AxesBox& box, bool sub_objects_follow, uint32_t version = kBoxVersion);

}  // namespace plot3d
