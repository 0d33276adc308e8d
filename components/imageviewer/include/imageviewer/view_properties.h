// The image viewer's stored properties, exchanged in one function for saving and loading.
#pragma once

#include <cstdint>

class CPropExchange;

namespace imageviewer {

class ImageView;

inline constexpr uint32_t kViewPropertiesVersion = 0x00090006;

struct PropertiesLoaded {
  bool image_data_key = false;  // "ImageData" was exchanged (the viewer then has no inputs)
  bool picture = false;         // a picture block was read
};

// Saving writes every key of the current version; loading reads the keys of the exchange's
// version, each missing key taking its default. The picture is exchanged only when the viewer
// has no input ports.
PropertiesLoaded exchange_view_properties(CPropExchange& px, ImageView& view, bool has_inputs);

}  // namespace imageviewer
