// The worksheet's clipboard and drag data as MIME data, and back. Our own formats travel as
// "application/x-tessary-NAME"; for other programs plain text, RTF, HTML and PNG are offered
// beside them, and their text, RTF, HTML, pictures and file lists are taken in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/clip_data.h"

class QMimeData;

namespace desk {

// Format name to bytes, as the library's host clipboard holds them.
using HostFormats = std::map<std::string, std::vector<uint8_t>>;

// The MIME data of the host clipboard's formats (owned by the caller).
QMimeData* mime_from_host_formats(const HostFormats& formats);
// What of the MIME data the library reads: our own formats, plain text (from HTML when there
// is no text), rich text, pictures as device-independent bitmaps, and local files.
HostFormats host_formats_from_mime(const QMimeData& mime);

// A data source as MIME data, and MIME data as a data source (empty when nothing is readable).
QMimeData* mime_from_clip_source(const ClipDataSource& source);
std::shared_ptr<const ClipDataSource> clip_source_from_mime(const QMimeData& mime);

}  // namespace desk
