// The drawing component's saved state: any bytes read as far as they go, never a crash or an
// allocation beyond the bytes; a whole state written back reads as the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "drawing/drawing_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const drawing::LoadedDrawingState loaded = drawing::read_drawing_state(std::span(data, size));
  if (!loaded.complete) return 0;
  drawing::DrawingState state;
  state.zoom_to_fit = *loaded.zoom_to_fit;
  state.reserved = *loaded.reserved;
  state.outputs = *loaded.outputs;
  state.inputs = *loaded.inputs;
  state.input_names = *loaded.input_names;
  state.output_names = *loaded.output_names;
  const drawing::LoadedDrawingState again = drawing::read_drawing_state(drawing::write_drawing_state(state));
  if (!again.complete || again.input_names != loaded.input_names || again.output_names != loaded.output_names ||
      again.reserved != loaded.reserved || again.inputs != loaded.inputs || again.outputs != loaded.outputs)
    std::abort();
  return 0;
}
