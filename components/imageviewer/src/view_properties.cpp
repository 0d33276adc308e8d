#include "imageviewer/view_properties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compbase/prop_exchange.h"
#include "imageviewer/bitmap_block.h"
#include "imageviewer/image_view.h"

namespace imageviewer {

namespace {

// One key: saved as it is, loaded or set to its default when missing or unreadable.
struct KeyExchange {
  CPropExchange& px;

  void whole(const char* name, int32_t& value, int32_t fallback) {
    if (!px.PX_Long(name, value) && px.IsLoading()) value = fallback;
  }
  template <typename T>
  void small(const char* name, T& value, T fallback) {
    int32_t v = static_cast<int32_t>(value);
    whole(name, v, static_cast<int32_t>(fallback));
    value = static_cast<T>(v);
  }
  void flag(const char* name, bool& value, bool fallback) {
    if (!px.PX_Bool(name, value) && px.IsLoading()) value = fallback;
  }
  void real(const char* name, double& value, double fallback) {
    std::string text;
    if (!px.IsLoading()) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.17g", value);
      text = buffer;
      px.PX_String(name, text);
      return;
    }
    char* end = nullptr;
    if (px.PX_String(name, text) && !text.empty()) {
      const double v = std::strtod(text.c_str(), &end);
      if (end && *end == '\0' && std::isfinite(v)) {
        value = v;
        return;
      }
    }
    value = fallback;
  }
  void single(const char* name, float& value, float fallback) {
    double v = value;
    real(name, v, fallback);
    value = static_cast<float>(v);
  }
};

// The n-th (from 0) value stored under a name; false when there are fewer.
bool nth_value(const CPropExchange& px, const char* name, int n, std::string& value) {
  for (const auto& [key, text] : px.properties())
    if (key == name && n-- == 0) {
      value = text;
      return true;
    }
  return false;
}

void exchange_old_keys(KeyExchange& k, ViewState& st) {
  double unused = 0;
  k.real("BrightnessLevel", unused, 0);
  k.real("ContrastWindow", unused, 0);
  k.real("ZoomFactor", st.zoom_factor, 1.0);
  k.flag("FlipHoriz", st.flip_horiz, false);
  k.flag("FlipVert", st.flip_vert, false);
  k.flag("Transpose", st.transpose, false);
  k.small<int16_t>("GreyscaleNumColors", st.greyscale_num_colors, 256);
  // Which old key stood for which output is not known: the region output sets both.
  bool region = st.coordinates_output;
  k.flag("OutputTheRegion", region, false);
  st.coordinates_output = st.pixel_output = region;
  st.user_sized = true;
}

}  // namespace

PropertiesLoaded exchange_view_properties(CPropExchange& px, ImageView& view, bool has_inputs) {
  PropertiesLoaded loaded;
  ViewState& st = view.state();
  const bool loading = px.IsLoading();
  const uint32_t version = loading ? px.GetVersion() : kViewPropertiesVersion;
  KeyExchange k{px};
  if (version < 0x00090000) {
    if (loading) exchange_old_keys(k, st);
    return loaded;
  }
  if (version > 0x00090000) k.whole("ColorDataType", st.color_data_type, kModelGrey);
  if (version > 0x00090001) {
    int32_t bools = (st.coordinates_output ? 1 : 0) | (st.pixel_output ? 2 : 0) | (st.flip_horiz ? 4 : 0) |
                    (st.flip_vert ? 8 : 0) | (st.transpose ? 16 : 0) | (st.user_sized ? 32 : 0);
    k.whole("BoolValues", bools, 0);
    st.coordinates_output = bools & 1, st.pixel_output = bools & 2, st.flip_horiz = bools & 4;
    st.flip_vert = bools & 8, st.transpose = bools & 16, st.user_sized = bools & 32;
    int32_t offset = static_cast<int32_t>((static_cast<uint32_t>(st.pan_x) & 0xFFFF) | (static_cast<uint32_t>(st.pan_y) << 16));
    k.whole("Offset", offset, 0);
    st.pan_x = static_cast<int16_t>(offset & 0xFFFF);
    st.pan_y = static_cast<int16_t>((static_cast<uint32_t>(offset) >> 16) & 0xFFFF);
    k.real("ZoomFactor", st.zoom_factor, 1.0);
    // The tool is stored under the same name again: on loading it is the second of the two.
    if (loading) {
      std::string text;
      st.mouse_action = kToolNone;
      if (nth_value(px, "BoolValues", 1, text)) {
        const long v = std::strtol(text.c_str(), nullptr, 10);
        if (v >= kToolNone && v <= kToolColumn) st.mouse_action = static_cast<int16_t>(v);
      }
    } else {
      int32_t tool = st.mouse_action;
      px.PX_Long("BoolValues", tool);
    }
    k.small<int16_t>("NumColors", st.greyscale_num_colors, 256);
    if (st.greyscale_num_colors < 2 || st.greyscale_num_colors > 256) st.greyscale_num_colors = 256;
    k.small<Colour>("GrayMin", st.gray_min, 0x000000);
    k.small<Colour>("GrayMax", st.gray_max, 0xFFFFFF);
    st.gray_min &= 0xFFFFFF, st.gray_max &= 0xFFFFFF;
    k.single("WindowMin", st.window_min, 0.0f);
    k.single("WindowMax", st.window_max, 255.0f);
  }
  if (version > 0x00090002) {
    k.whole("SelectTop", st.selection.top, -1);
    k.whole("SelectLeft", st.selection.left, -1);
    k.whole("SelectRight", st.selection.right, -1);
    k.whole("SelectBottom", st.selection.bottom, -1);
  }
  if (version > 0x00090003) k.whole("ColorDataTypeOut", st.color_data_type_out, kModelGrey);
  if (version > 0x00090004 && !has_inputs) {
    std::string blob;
    if (!loading) {
      const std::vector<uint8_t> block = write_bitmap_block(view.main(), true);
      blob.assign(block.begin(), block.end());
      px.PX_String("ImageData", blob);
    } else {
      loaded.image_data_key = true;
      if (px.PX_String("ImageData", blob) && !blob.empty()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(blob.data());
        if (auto picture = read_bitmap_block({bytes, blob.size()}, true)) {
          view.load_picture(std::move(*picture), false);
          loaded.picture = true;
        }
      }
    }
  }
  if (version > 0x00090005) k.flag("UserSetColor", st.user_set_color, false);
  for (int* v : {&st.selection.left, &st.selection.top, &st.selection.right, &st.selection.bottom})
    *v = std::clamp(*v, -1, 1 << 20);
  if (!(st.zoom_factor >= 0 && st.zoom_factor <= 1e6)) st.zoom_factor = 1.0;
  if (st.color_data_type < kModelRGB || st.color_data_type > kModelGrey) st.color_data_type = kModelGrey;
  if (st.color_data_type_out < kModelRGB || st.color_data_type_out > kModelGrey) st.color_data_type_out = kModelGrey;
  return loaded;
}

}  // namespace imageviewer
