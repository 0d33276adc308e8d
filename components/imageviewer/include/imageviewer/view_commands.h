// The image viewer's commands (shared by its context menu and floating tool bar): identifiers,
// when they are enabled and checked, and the actions that work on the model alone.
#pragma once

#include <cstdint>

namespace imageviewer {

class ImageView;

namespace cmd {
inline constexpr uint32_t kToolPan = 33217, kToolPoint = 33221, kToolRectangle = 33218, kToolRow = 33220,
                          kToolColumn = 33219;
inline constexpr uint32_t kZoomIn = 33200, kZoomOut = 33201, kZoomReset = 33203, kZoomToWindow = 33202;
inline constexpr uint32_t kFlipHoriz = 33308, kFlipVert = 33309, kTranspose = 33310, kRotateClockwise = 33312,
                          kRotateCounter = 33313, kOrientationReset = 33311;
inline constexpr uint32_t kWindowReset = 33307, kViewReset = 33315, kColormapDialog = 33304, kColormapReset = 33305,
                          kHistogram = 33306;
inline constexpr uint32_t kCopy = 33321, kSelectAll = 33322, kRefresh = 33314, kToolBar = 33216, kPaste = 57637;
inline constexpr uint32_t kInputGrey = 35000, kInputRGB = 35001, kInputHSV = 35002, kInputHLS = 35003;
inline constexpr uint32_t kTogglePixelOutput = 35004, kToggleCoordinatesOutput = 35005;
inline constexpr uint32_t kOutputRGB = 32777, kOutputHSV = 32778, kOutputHLS = 32779, kOutputGrey = 32776;
inline constexpr uint32_t kThreeInputs = 32775, kThreePixelPorts = 32780, kNoInputs = 32781;
}  // namespace cmd

// What the rules need beyond the model.
struct CommandContext {
  bool ui_active = false;
  bool tool_bar_visible = false;
  bool histogram_open = false;
  int input_ports = 1;
  int output_ports = 0;
  bool clipboard_has_bitmap = false;
};

struct CommandState {
  bool known = false;
  bool enabled = true;
  bool checked = false;
};

CommandState command_state(const ImageView& view, uint32_t id, const CommandContext& context);

// Runs a command that works on the model alone; false for the others (dialogs, clipboard, tool
// bar, ports), which the control runs. The output toggles leave the port counts to the control.
bool run_model_command(ImageView& view, uint32_t id);

}  // namespace imageviewer
