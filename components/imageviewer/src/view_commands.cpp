#include "imageviewer/view_commands.h"

#include "imageviewer/image_view.h"

namespace imageviewer {

namespace {

struct ToolCommand {
  uint32_t id;
  int16_t tool;
};
constexpr ToolCommand kToolCommands[] = {{cmd::kToolPan, kToolPan},
                                         {cmd::kToolPoint, kToolPoint},
                                         {cmd::kToolRectangle, kToolRectangle},
                                         {cmd::kToolRow, kToolRow},
                                         {cmd::kToolColumn, kToolColumn}};

struct ModelCommand {
  uint32_t id;
  int32_t model;
};
constexpr ModelCommand kInputModels[] = {
    {cmd::kInputGrey, kModelGrey}, {cmd::kInputRGB, kModelRGB}, {cmd::kInputHSV, kModelHSV}, {cmd::kInputHLS, kModelHLS}};
constexpr ModelCommand kOutputModels[] = {
    {cmd::kOutputGrey, kModelGrey}, {cmd::kOutputRGB, kModelRGB}, {cmd::kOutputHSV, kModelHSV}, {cmd::kOutputHLS, kModelHLS}};

}  // namespace

CommandState command_state(const ImageView& view, uint32_t id, const CommandContext& c) {
  const ViewState& st = view.state();
  const bool picture = !view.displayed().empty(), main_picture = !view.main().empty();
  const bool quiet = !view.event_guard();
  CommandState s{true, true, false};
  for (const ToolCommand& t : kToolCommands)
    if (t.id == id) {
      s.checked = st.mouse_action == t.tool;
      if (id == cmd::kToolPan && st.fit_mode()) s.enabled = s.checked = false;
      return s;
    }
  for (const ModelCommand& m : kInputModels)
    if (m.id == id) return {true, true, st.color_data_type == m.model};
  for (const ModelCommand& m : kOutputModels)
    if (m.id == id) return {true, st.pixel_output, st.color_data_type_out == m.model};
  switch (id) {
    case cmd::kZoomIn:
      return {true, main_picture && !st.fit_mode() && st.zoom_factor < 8, false};
    case cmd::kZoomOut:
      return {true, main_picture && !st.fit_mode() && st.zoom_factor > 0.125, false};
    case cmd::kZoomReset:
    case cmd::kZoomToWindow:
    case cmd::kCopy:
    case cmd::kSelectAll:
      return {true, main_picture, false};
    case cmd::kFlipHoriz:
      return {true, quiet && picture, st.flip_horiz};
    case cmd::kFlipVert:
      return {true, quiet && picture, st.flip_vert};
    case cmd::kTranspose:
      return {true, quiet && picture, st.transpose};
    case cmd::kRotateClockwise:
      return {true, quiet && picture, st.transpose && st.flip_horiz};
    case cmd::kRotateCounter:
      return {true, quiet && picture, st.transpose && st.flip_vert};
    case cmd::kOrientationReset:
    case cmd::kWindowReset:
    case cmd::kViewReset:
      return {true, quiet && picture, false};
    case cmd::kColormapDialog:
    case cmd::kColormapReset:
      return {true, quiet && picture && main_picture && view.main().depth() == 8, false};
    case cmd::kHistogram:
      return {true, quiet && main_picture, c.histogram_open};
    case cmd::kRefresh:
      return s;
    case cmd::kToolBar:
      return {true, c.tool_bar_visible || c.ui_active, c.tool_bar_visible};
    case cmd::kPaste:
      return {true, c.input_ports == 0 && c.clipboard_has_bitmap, false};
    case cmd::kTogglePixelOutput:
      return {true, true, st.pixel_output};
    case cmd::kToggleCoordinatesOutput:
      return {true, true, st.coordinates_output};
    case cmd::kThreeInputs:
      return {true, true, c.input_ports == 3};
    case cmd::kThreePixelPorts:
      return {true, st.pixel_output, st.pixel_output && c.output_ports > 2};
    case cmd::kNoInputs:
      return {true, true, c.input_ports == 0};
    default:
      return CommandState{};
  }
}

bool run_model_command(ImageView& view, uint32_t id) {
  ViewState& st = view.state();
  for (const ToolCommand& t : kToolCommands)
    if (t.id == id) {
      view.set_tool(t.tool);
      return true;
    }
  for (const ModelCommand& m : kInputModels)
    if (m.id == id) {
      if (st.color_data_type != m.model) {
        st.color_data_type = m.model;
        view.mark_changed();
        view.fire_update_event();
      }
      return true;
    }
  for (const ModelCommand& m : kOutputModels)
    if (m.id == id) {
      st.color_data_type_out = m.model;
      return true;
    }
  switch (id) {
    case cmd::kZoomIn: view.zoom_in(); return true;
    case cmd::kZoomOut: view.zoom_out(); return true;
    case cmd::kZoomReset: view.zoom_reset(); return true;
    case cmd::kZoomToWindow: view.zoom_to_window(); return true;
    case cmd::kFlipHoriz: view.toggle_flip_horiz(); return true;
    case cmd::kFlipVert: view.toggle_flip_vert(); return true;
    case cmd::kTranspose: view.toggle_transpose(); return true;
    case cmd::kRotateClockwise: view.rotate_clockwise(); return true;
    case cmd::kRotateCounter: view.rotate_counter_clockwise(); return true;
    case cmd::kOrientationReset: view.orientation_reset(); return true;
    case cmd::kWindowReset: view.window_reset(); return true;
    case cmd::kViewReset: view.view_reset(); return true;
    case cmd::kColormapReset: view.colormap_reset(); return true;
    case cmd::kSelectAll: view.select_all(); return true;
    case cmd::kTogglePixelOutput:
      st.pixel_output = !st.pixel_output;
      view.mark_changed();
      return true;
    case cmd::kToggleCoordinatesOutput:
      st.coordinates_output = !st.coordinates_output;
      view.mark_changed();
      return true;
    default: return false;
  }
}

}  // namespace imageviewer
