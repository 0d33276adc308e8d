// The table's persistent forms: the keyed property exchange (layouts 1.0 to 11.0) and the
// binary archive of the oldest worksheet generations.
#include <algorithm>
#include <cstring>

#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_data.h"

namespace gridpersist {

// Stored sizes beyond these are not believed (the values keep what they had).
constexpr int32_t kMaxCount = CGridCtrl::kMaxShown;
constexpr int32_t kMaxPixels = CGridCtrl::kMaxPixels;
constexpr uint32_t kMaxValueBytes = 1u << 30;
constexpr uint32_t kFontInfoTag = 120;
constexpr size_t kFontInfoSize = 124;

void px_u32(CPropExchange& px, const char* name, uint32_t& v, uint32_t limit) {
  int32_t s = static_cast<int32_t>(std::min<uint32_t>(v, INT32_MAX));
  if (px.PX_Long(name, s) && px.IsLoading() && s >= 0 && static_cast<uint32_t>(s) <= limit)
    v = static_cast<uint32_t>(s);
}

void px_char(CPropExchange& px, const char* name, char& v) {
  int32_t s = static_cast<unsigned char>(v);
  if (px.PX_Long(name, s) && px.IsLoading() && s >= 0 && s <= 255) v = static_cast<char>(s);
}

void px_count(CPropExchange& px, const char* name, int32_t& v, int32_t low) {
  int32_t s = v;
  if (px.PX_Long(name, s) && px.IsLoading() && s >= low && s <= kMaxCount) v = s;
}

}  // namespace gridpersist

uint32_t CGridCtrl::HostVersion() const {
  uint32_t version = 0;
  QueryVersion(version);
  return version;
}

uint32_t CGridCtrl::SaveLayoutVersion() const {
  const uint32_t g = HostVersion();
  if (g < 30900) return kGridLayout1_0;
  if (g < 31005) return kGridLayout9_1;
  if (g < 31100) return kGridLayout9_2;
  return InTsryContainer() ? kGridLayout11_0 : kGridLayout9_2;
}

void CGridCtrl::DoPropExchange(CPropExchange& px) {
  using namespace gridpersist;
  uint32_t version = px.GetVersion();
  if (version == 0) version = px.IsLoading() ? kGridLayout11_0 : SaveLayoutVersion();
  px.SetVersion(version);
  const uint32_t major = version >> 16;
  if (major == 1) ExchangeExtraProperties(px);
  CLWOleControl::DoPropExchange(px);
  if (version < kGridLayout9_1) {
    px_u32(px, "DisplayPrecision", NumFormat.dspprecision, 15);
    px_u32(px, "ExponentThreshold", NumFormat.threshold, 307);
    px.PX_Bool("ShowGridLabels", show_labels_);
    px_u32(px, "ZeroTolerance", NumFormat.zerotol, 307);
  } else {
    px.PX_Bool("ShowGridLabels", show_labels_);
  }
  px_count(px, "Width", columns_visible_, 1);
  px_count(px, "Height", rows_visible_, 1);
  if (major >= 9) {
    int32_t cx = cell_width_, cy = cell_height_;
    px.PX_Long("CellSizeX", cx);
    px.PX_Long("CellSizeY", cy);
    if (!px.IsLoading() || (cx >= 1 && cx <= kMaxPixels)) cell_width_ = cx;
    if (!px.IsLoading() || (cy >= 1 && cy <= kMaxPixels)) cell_height_ = cy;
    px.PX_Bool("CellSizeChanged", cell_size_changed_);
    px.PX_Bool("CtrlSizeChanged", ctrl_size_changed_);
    px.PX_Bool("LabelSizeChanged", label_size_changed_);
    uint32_t lw = static_cast<uint32_t>(row_label_width_), lh = static_cast<uint32_t>(column_label_height_);
    px_u32(px, "nRowLabelWidth", lw, kMaxPixels);
    px_u32(px, "nColLabelHeight", lh, kMaxPixels);
    row_label_width_ = static_cast<int32_t>(lw);
    column_label_height_ = static_cast<int32_t>(lh);
    px_char(px, "NumFormat.radix", NumFormat.radix);
    px_char(px, "NumFormat.imaginary", NumFormat.imaginary);
    px_u32(px, "NumFormat.threshold", NumFormat.threshold, 307);
    px_u32(px, "NumFormat.zerotol", NumFormat.zerotol, 307);
    px_u32(px, "NumFormat.complextol", NumFormat.complextol, 63);
    px_u32(px, "NumFormat.dspprecision", NumFormat.dspprecision, 15);
    px_u32(px, "NumFormat.trailzero", NumFormat.trailzero, 1);
    px_char(px, "NumFormat.DimChar", NumFormat.DimChar);
    px_u32(px, "NumFormat.ViewAsMatrix", NumFormat.ViewAsMatrix, 1);
    if (version > 0x0007FFFF) {
      px.PX_Bool("NumFormat.ExpandNested", NumFormat.ExpandNested);
      px.PX_Bool("NumFormat.FormatUnits", NumFormat.FormatUnits);
      px.PX_Bool("NumFormat.ReduceUnits", NumFormat.ReduceUnits);
    }
    if (version > 0x0008FFFF) {
      uint32_t notation = NumFormat.notation;
      px_u32(px, "NumFormat.notation", notation, 0xFFFF);
      NumFormat.notation = static_cast<uint16_t>(notation);
    }
    if (version > 0x00090001) {
      px.PX_Bool("MixedNum", NumFormat.MixedNum);
      px_u32(px, "FPrecision", NumFormat.FPrecision, 16);
    }
    // Both fonts: a length word (120) and two descriptions.
    std::string font_info(kFontInfoSize, '\0');
    const uint8_t tag[4] = {kFontInfoTag, 0, 0, 0};
    std::memcpy(font_info.data(), tag, 4);
    const auto main = main_font_.to_bytes(), small = small_font_.to_bytes();
    std::memcpy(font_info.data() + 4, main.data(), main.size());
    std::memcpy(font_info.data() + 64, small.data(), small.size());
    if (px.PX_String("FontInfo", font_info) && px.IsLoading() && font_info.size() == kFontInfoSize &&
        std::memcmp(font_info.data(), tag, 4) == 0) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(font_info.data());
      main_font_ = GridFont::from_bytes(bytes + 4);
      small_font_ = GridFont::from_bytes(bytes + 64);
    }
    const std::vector<uint8_t> saved = grid_save_value(value_);
    std::string data(saved.begin(), saved.end());
    if (px.PX_String("lwData", data) && px.IsLoading()) {
      CLWDataValue loaded;
      if (grid_load_value(reinterpret_cast<const uint8_t*>(data.data()), data.size(), factory_, loaded)) {
        value_.Destroy();
        parents_.clear();
        if (loaded.IsValid()) value_.Attach(loaded.Get());
      }
    }
    if (value_.IsComplex()) complex_ = true;
    ExchangeExtraProperties(px);
  }
  if (px.IsLoading()) {
    RefreshDataSize();
    text_offset_ = TextOffsetForHeight(cell_height_);
    UpdateNaturalSize();
    extent_ = {natural_width_, natural_height_};
  }
}

void CGridCtrl::OnResetState() {
  NumFormat = GridNumFormat{};
  show_labels_ = false;
  main_font_ = default_main_font();
  small_font_ = default_small_font();
}

void CGridCtrl::SerializeData(CSnapinArchive& ar) {
  if (ar.IsStoring()) {
    const std::vector<uint8_t> bytes = grid_save_value(value_);
    ar.Write(static_cast<int32_t>(bytes.size()));
    ar.WriteRaw(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return;
  }
  int32_t size = 0;
  ar.Read(size);
  if (size < 1 || static_cast<uint32_t>(size) > gridpersist::kMaxValueBytes) throw SnapinArchiveError();
  // Read in pieces, so that a damaged size cannot claim memory the archive does not hold.
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (uint32_t left = static_cast<uint32_t>(size); left > 0;) {
    const uint32_t n = std::min<uint32_t>(left, sizeof chunk);
    ar.ReadRaw(chunk, n);
    bytes.insert(bytes.end(), chunk, chunk + n);
    left -= n;
  }
  CLWDataValue loaded;
  if (!grid_load_value(bytes.data(), bytes.size(), factory_, loaded)) throw SnapinArchiveError();
  value_.Destroy();
  parents_.clear();
  if (loaded.IsValid()) value_.Attach(loaded.Get());
  if (value_.IsComplex()) complex_ = true;
}

void CGridCtrl::SerializeDataAndLayout(CSnapinArchive& ar) {
  SerializeData(ar);
  if (ar.IsStoring()) {
    const uint8_t labels = show_labels_ ? 1 : 0;
    ar.WriteRaw(&labels, 1);
    ar.Write(cell_width_);
    ar.Write(cell_height_);
    GridFont main = main_font_;
    main.underline = static_cast<uint8_t>(NumFormat.trailzero != 0 ? 1 : 0);
    main.strike_out = static_cast<uint8_t>((cell_size_changed_ ? 1 : 0) | (ctrl_size_changed_ ? 2 : 0));
    const auto m = main.to_bytes(), s = small_font_.to_bytes();
    ar.WriteRaw(m.data(), static_cast<uint32_t>(m.size()));
    ar.WriteRaw(s.data(), static_cast<uint32_t>(s.size()));
    return;
  }
  uint8_t labels = 0;
  ar.ReadRaw(&labels, 1);
  int32_t cx = 0, cy = 0;
  ar.Read(cx);
  ar.Read(cy);
  uint8_t m[GridFont::kStoredSize], s[GridFont::kStoredSize];
  ar.ReadRaw(m, sizeof m);
  ar.ReadRaw(s, sizeof s);
  show_labels_ = labels != 0;
  if (cx >= 1 && cx <= gridpersist::kMaxPixels) cell_width_ = cx;
  if (cy >= 1 && cy <= gridpersist::kMaxPixels) cell_height_ = cy;
  GridFont main = GridFont::from_bytes(m);
  if (main.underline <= 1) {
    NumFormat.trailzero = main.underline;
    main.underline = 0;
  }
  cell_size_changed_ = main.strike_out == 1 || main.strike_out == 3;
  ctrl_size_changed_ = main.strike_out == 2 || main.strike_out == 3;
  main.strike_out = 0;
  main_font_ = main;
  small_font_ = GridFont::from_bytes(s);
}

void CGridCtrl::Serialize(CSnapinArchive& ar, uint32_t generation) {
  if (generation == 30600) SerializeData(ar);
  else if (generation == 30800) SerializeDataAndLayout(ar);
  if (ar.IsStoring()) return;
  if (!value_.IsValid()) factory_.CreateScalar(&value_, 0.0);
  complex_ = value_.IsComplex();
  RefreshDataSize();
  text_offset_ = TextOffsetForHeight(cell_height_);
  UpdateNaturalSize();
}
