#include "sheetdialogs/header_footer_font_model.h"

#include <algorithm>
#include <cmath>

#include "sheetcore/header_footer_dialog.h"

namespace printdlg {

HeaderFooterFontModel::HeaderFooterFontModel(const HFFontDialog& record)
    : face(record.face),
      points(record.point_size_tenths > 0 ? record.point_size_tenths / 10.0 : 0),
      bold(record.bold),
      italic(record.italic),
      alignment(record.alignment >= left && record.alignment <= right ? record.alignment : left),
      alignment_enabled_(record.alignment_enabled) {}

void HeaderFooterFontModel::apply(HFFontDialog& record) const {
  if (!face.empty()) record.face = face;
  if (points > 0) record.point_size_tenths = static_cast<int>(std::lround(std::clamp(points, kMinPoints, kMaxPoints) * 10));
  record.bold = bold;
  record.italic = italic;
  if (alignment_enabled_ && alignment >= left && alignment <= right) record.alignment = alignment;
}

}  // namespace printdlg
