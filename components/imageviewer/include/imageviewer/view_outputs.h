// The values the image viewer hands back: the selection's coordinates and the pixel values
// inside it, as plain matrices (column-major) that the engine and the port side wrap.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imageviewer/image_view.h"

namespace imageviewer {

// A number (scalar), a real matrix, or a column of embedded values (parts).
struct OutValue {
  int rows = 0, cols = 0;
  bool scalar = false;
  std::vector<double> data;     // column-major, rows * cols
  std::vector<OutValue> parts;  // a rows x 1 matrix embedding these
  double at(int i, int j) const { return data[static_cast<size_t>(j) * static_cast<size_t>(rows) + static_cast<size_t>(i)]; }
};

// The tool the outputs use: 4 (the whole picture) for tools 1 and 2 and a selection not set.
int16_t effective_tool(const ViewState& state);
// The region the rectangle outputs cover: the normalised rectangle, or the whole picture.
Selection output_region(const ViewState& state, int width, int height);
// The components of a colour in an output model (1 RGB, 2 HSV, 3 HLS: three; 4: the luminance).
std::vector<double> components(Colour colour, int32_t model);

OutValue coordinates_value(const ImageView& view);
// The engine form: a number, a matrix, or a 3 x 1 column embedding three component matrices.
OutValue pixel_value(const ImageView& view);
// Nothing when no output is enabled; throws ViewError "no image available" when the picture
// is empty; the single value, or a 2 x 1 column embedding both.
std::optional<OutValue> result_value(const ImageView& view);

// The port form of the pixel values: one value per pixel port (three ports: `three_ports`).
std::vector<OutValue> pixel_port_values(const ImageView& view, bool three_ports);

}  // namespace imageviewer
