#include "plot3d/plot_paste.h"

#include <array>

#include "platform/message_texts.h"

namespace plot3d {
namespace plot_paste {

constexpr std::array<const char*, 3> kRegionFormats = {"Equation Region", "Text Region", "Regions"};
constexpr const char* kLinkSourceFormat = "Link Source";

struct PictureRow {
  const char* format;
  const char* name_key;
  const char* result_key;
};
// The pictures in the order the dialog lists them.
constexpr PictureRow kPictureRows[] = {
    {"CF_METAFILEPICT", "Plot3DPasteMetafile", "Plot3DPasteMetafileResult"},
    {"CF_DIB", "Plot3DPasteDib", "Plot3DPasteDibResult"},
    {"CF_BITMAP", "Plot3DPasteBitmap", "Plot3DPasteBitmapResult"},
};

}  // namespace plot_paste

bool plot_paste_enabled(const AnnotationData& data) {
  for (const plot_paste::PictureRow& row : plot_paste::kPictureRows)
    if (data.contains(row.format)) return true;
  return false;
}

PlotPasteSpecial::PlotPasteSpecial(const AnnotationData& data) {
  for (const char* region : plot_paste::kRegionFormats) {
    if (!data.contains(region)) continue;
    entries_.push_back({region, Msg("Plot3DPasteRegions"), Msg("Plot3DPasteRegionsResult"), kPasteNormal});
    break;
  }
  for (const plot_paste::PictureRow& row : plot_paste::kPictureRows)
    if (data.contains(row.format)) entries_.push_back({row.format, Msg(row.name_key), Msg(row.result_key), kPastePicture});
  link_allowed_ = data.contains(plot_paste::kLinkSourceFormat) && !entries_.empty();
  if (!entries_.empty()) selected_ = 0;
}

void PlotPasteSpecial::select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

void PlotPasteSpecial::set_link(bool on) { link_ = on && link_allowed_; }

std::string PlotPasteSpecial::result_text() const {
  if (selected_ < 0) return {};
  if (link_) return Msg("Plot3DPasteLinkResult");
  return entries_[static_cast<size_t>(selected_)].result;
}

PasteSpecialChoice PlotPasteSpecial::choice() const {
  if (selected_ < 0) return {};
  const PasteSpecialEntry& e = entries_[static_cast<size_t>(selected_)];
  return {link_ ? kPasteLink : e.kind, e.format};
}

}  // namespace plot3d
