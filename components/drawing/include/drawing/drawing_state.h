// The drawing component's own part of its saved state: the zoom option, a reserved text, the
// port counts and both relationship lists. Integers are 32-bit little-endian; a text is a length
// (one byte; or 0xFF and 16 bits; or 0xFF, 0xFFFF and 32 bits) and its characters; a list is a
// count (16 bits; or 0xFFFF and 32 bits) and its texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drawing {

// Port counts above this are taken as damage.
inline constexpr int32_t MAX_DRAWING_PORTS = 32767;

struct DrawingState {
  bool zoom_to_fit = false;
  std::string reserved;
  int32_t outputs = 0;
  int32_t inputs = 0;
  std::vector<std::string> input_names;
  std::vector<std::string> output_names;
};

std::vector<uint8_t> write_drawing_state(const DrawingState& state);

// The fields in the order they were read; a field missing after a cut-short (or damaged) one is
// empty. The zoom option counts only when everything was read.
struct LoadedDrawingState {
  std::optional<bool> zoom_to_fit;
  std::optional<std::string> reserved;
  std::optional<int32_t> outputs;
  std::optional<int32_t> inputs;
  std::optional<std::vector<std::string>> input_names;
  std::optional<std::vector<std::string>> output_names;
  bool complete = false;
};

LoadedDrawingState read_drawing_state(std::span<const uint8_t> bytes);

}  // namespace drawing
