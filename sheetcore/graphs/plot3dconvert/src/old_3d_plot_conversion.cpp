#include "graphs/old_3d_plot_conversion.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "graphs/plot3d_dispatch.h"
#include "graphs/plot_data_records.h"
#include "sheetcore/colors.h"
#include "sheetcore/message_boxes.h"

namespace {

enum PlotKind { CONTOUR = 3, SURFACE = 4, SCATTER = 5, VECTOR_FIELD = 6, BARS = 7 };


// Puts the same value to each listed member of the model.
void put_lines(IglModel& model, bool on) {
  model.put_short(IglModel::DrawLines, on ? 1 : 0);
  for (DISPID id : {IglModel::DrawContourLines, IglModel::PatchLines, IglModel::BarLines,
                    IglModel::VectorLines, IglModel::ScatterLines})
    model.put_bool(id, on);
}

void put_fill(IglModel& model, bool on) {
  model.put_short(IglModel::DrawFilledPolygons, on ? 1 : 0);
  for (DISPID id : {IglModel::PatchFilled, IglModel::VectorFilled, IglModel::BarFilled})
    model.put_bool(id, on);
}

template <class T>
T& record_of(threeDgraphData* data, uint32_t type, T& fallback) {
  graphData* r = data ? data->find_or_add(type) : nullptr;
  return r ? static_cast<T&>(*r) : fallback;
}

void put_grid_size(IglModel& model, const gridderData& grid) {
  model.put_short(IglModel::InterpolatedRows, static_cast<int16_t>(grid.rows));
  model.put_short(IglModel::InterpolatedColumns, static_cast<int16_t>(grid.columns));
}

int32_t rgb_of_index(int32_t index) {
  return static_cast<int32_t>(tsryRGBcolor(static_cast<tsry_color>(index)).packed());
}

void apply_model_by_kind(_DOpenGL& gl, IglModel& model, const old_3d_plot_record& r,
                         bool several) {
  const Plot3DFormat& f = r.format;
  gridderData default_grid;
  xyzTraceData default_trace;
  barData default_bars;
  switch (f.kind) {
    case CONTOUR: {
      put_grid_size(model, record_of(r.data, GRIDDER_DATA, default_grid));
      if (f.colour_flags & 1) {
        model.put_bool(IglModel::FillZContours, true);
        if (f.colour_flags & 2) model.put_short(IglModel::ColormapIndex, 1);
      }
      if (f.z.grid_lines) {
        put_lines(model, true);
        model.put_short(IglModel::DrawZContours, 1);
      } else {
        model.put_short(IglModel::DrawZContours, 0);
        put_lines(model, false);
      }
      if (!f.z.auto_grid) model.put_bool(IglModel::AutoContourZ, false);
      model.put_short(IglModel::NumberOfContoursZ, static_cast<int16_t>(f.z.grid_count));
      model.put_bool(IglModel::NumberedContoursZ, f.z.numbered != 0);
      model.put_short(IglModel::ViewAs, gl.get_short(_DOpenGL::ViewAsContourPlot));
      break;
    }
    case SURFACE: {
      const bool patch = !several && (f.drawing_flags & 2);
      model.put_short(IglModel::ViewAs, gl.get_short(patch ? _DOpenGL::ViewAsPatchPlot
                                                           : _DOpenGL::ViewAsSurfacePlot));
      put_grid_size(model, record_of(r.data, GRIDDER_DATA, default_grid));
      if (!patch && (f.drawing_flags & 2)) model.put_short(IglModel::DrawHalfFilledPolygons, 1);
      break;
    }
    case SCATTER: {
      model.put_short(IglModel::ViewAs, gl.get_short(_DOpenGL::ViewAsDataPoints));
      const xyzTraceData& t = record_of(r.data, XYZ_TRACE_DATA, default_trace);
      constexpr DISPID kConnect[] = {_DOpenGL::ConnectByX, _DOpenGL::ConnectByY,
                                     _DOpenGL::ConnectByZ, _DOpenGL::ConnectByRow};
      if (t.connect == 0) {
        put_lines(model, false);
      } else if (t.connect >= 1 && t.connect <= 4) {
        model.put_short(IglModel::DataPointsConnectivity, gl.get_short(kConnect[t.connect - 1]));
        put_lines(model, true);
      }
      if (t.symbol != 0) model.put_bool(IglModel::ScatterPoints, true);
      if (t.symbol <= 5) {
        constexpr DISPID kSymbols[] = {_DOpenGL::XSymbol, _DOpenGL::PlusSymbol,
                                       _DOpenGL::BoxSymbol, _DOpenGL::DiamondSymbol};
        const DISPID symbol = t.symbol >= 1 && t.symbol <= 4 ? kSymbols[t.symbol - 1]
                                                             : _DOpenGL::DotSymbol;
        model.put_short(IglModel::PointSymbol, gl.get_short(symbol));
      }
      model.put_float(IglModel::PointSize, static_cast<float>(t.point_size));
      if (f.colour_flags & 1) {
        model.put_short(IglModel::PointColormap, 1);
        if (f.colour_flags & 2) model.put_short(IglModel::ColormapIndex, 1);
      }
      model.put_long(IglModel::PointColor, rgb_of_index(t.point_colour));
      model.put_long(IglModel::LineColor, rgb_of_index(t.line_colour));
      model.put_float(IglModel::LineWidth, static_cast<float>(t.line_width));
      break;
    }
    case VECTOR_FIELD:
      model.put_short(IglModel::ViewAs, gl.get_short(_DOpenGL::ViewAsVectorFieldPlot));
      break;
    case BARS: {
      model.put_short(IglModel::ViewAs, gl.get_short(_DOpenGL::ViewAsBarPlot));
      put_grid_size(model, record_of(r.data, GRIDDER_DATA, default_grid));
      const barData& b = record_of(r.data, BAR_DATA, default_bars);
      const DISPID layout = b.layout == 2   ? _DOpenGL::LayoutStacked
                            : b.layout == 3 ? _DOpenGL::LayoutSideBySide
                                            : _DOpenGL::LayoutMatrix;
      model.put_short(IglModel::BarPlotLayout, gl.get_short(layout));
      for (DISPID id : {IglModel::SpectrumX, IglModel::SpectrumY, IglModel::SpectrumZ})
        model.put_bool(id, false);
      model.put_short(IglModel::HiddenLineRemoval, 1);
      put_fill(model, true);
      model.put_short(IglModel::PolygonColormap, 1);
      model.put_short(IglModel::ColormapIndex, 0);
      constexpr DISPID kSpectrum[] = {IglModel::SpectrumX, IglModel::SpectrumY,
                                      IglModel::SpectrumZ};
      if (b.colour_by == 0) put_fill(model, false);
      else if (b.colour_by >= 1 && b.colour_by <= 3) model.put_bool(kSpectrum[b.colour_by - 1], true);
      break;
    }
    default:
      break;
  }
}

void apply_colours(_DOpenGL& gl, IglModel& model, const Plot3DFormat& f, bool several) {
  if (f.colour_flags & 1) {
    put_fill(model, true);
    if (f.colour_flags & 2) {
      if (several) {
        gl.put_bool(_DOpenGL::Lighting, true);
        adopt<IglLight>(gl.call_dispatch(_DOpenGL::Light, 0)).put_short(IglLight::Enabled, 0);
        adopt<IglLight>(gl.call_dispatch(_DOpenGL::Light, 1)).put_long(IglLight::Diffuse, 0xFFFFFF);
        adopt<IglLight>(gl.call_dispatch(_DOpenGL::Light, 2)).put_short(IglLight::Enabled, 0);
        if (f.drawing_flags & 2) model.put_short(IglModel::DrawHalfFilledPolygons, 1);
      } else {
        model.put_short(IglModel::PolygonColormap, 1);
        model.put_short(IglModel::ColormapIndex, 1);
      }
    } else if (several) {
      gl.put_bool(_DOpenGL::Lighting, true);
    } else {
      model.put_short(IglModel::PolygonColormap, 1);
      model.put_short(IglModel::ColormapIndex, 0);
    }
    if ((f.drawing_flags & 1) && f.kind != CONTOUR) put_lines(model, false);
  } else if (f.drawing_flags & 1) {
    model.put_short(IglModel::HiddenLineRemoval, 1);
  }
}

void apply_box(IglModelBox& box, const Plot3DFormat& f, bool several) {
  const int16_t style = f.kind == CONTOUR || f.kind == VECTOR_FIELD || (f.box_flags & 1) ? 1
                        : (f.box_flags & 2)                                               ? 0
                                                                                          : 2;
  box.put_short(IglModelBox::AxesStyle, style);
  if (f.box_flags & 8) box.put_bool(IglModelBox::ShowBox, true);
  box.put_long(IglModelBox::BoxColor, static_cast<int32_t>(f.line_colour));

  struct Plane {
    DISPID id;
    const Plot3DAxis* first;
    const Plot3DAxis* second;
  };
  const Plane planes[] = {{IglModelBox::XYPlane, &f.x, &f.y},
                          {IglModelBox::YZPlane, &f.y, &f.z},
                          {IglModelBox::XZPlane, &f.z, &f.x}};
  const bool filled = (f.box_flags & 16) != 0;
  for (const Plane& p : planes) {
    IglBackPlane plane = adopt<IglBackPlane>(box.get_dispatch(p.id));
    plane.put_bool(IglBackPlane::Fill, filled);
    plane.put_bool(IglBackPlane::Border, filled);
    plane.put_long(IglBackPlane::FillColor, static_cast<int32_t>(f.fill_colour));
    plane.put_long(IglBackPlane::VerticalGridColor, static_cast<int32_t>(f.line_colour));
    plane.put_long(IglBackPlane::HorizontalGridColor, static_cast<int32_t>(f.line_colour));
    if (p.first->grid_lines) plane.put_bool(IglBackPlane::ShowHorizontalGridLines, true);
    if (p.second->grid_lines) plane.put_bool(IglBackPlane::ShowVerticalGridLines, true);
  }

  // Where the line's x axis stands on the control's x axis.
  const bool straight =
      f.kind == CONTOUR || f.kind == VECTOR_FIELD || (f.kind == SURFACE && several);
  const Plot3DAxis* x_source = straight ? &f.x : &f.y;
  const Plot3DAxis* y_source = straight ? &f.y : &f.x;
  const std::pair<DISPID, const Plot3DAxis*> axes[] = {
      {IglModelBox::XAxis, x_source}, {IglModelBox::YAxis, y_source}, {IglModelBox::ZAxis, &f.z}};
  for (const auto& [id, a] : axes) {
    IglAxis axis = adopt<IglAxis>(box.get_dispatch(id));
    axis.put_long(IglAxis::AxisColor, static_cast<int32_t>(f.line_colour));
    if (!a->numbered) axis.put_bool(IglAxis::Numbered, false);
    if (!a->autoscale) {
      axis.put_bool(IglAxis::AutoScaleAxis, false);
      axis.put_double(IglAxis::MinVal, a->lower);
      axis.put_double(IglAxis::MaxVal, a->upper);
    }
    if (!a->auto_grid) axis.put_bool(IglAxis::AutoGridAxis, false);
    axis.put_short(IglAxis::NumGrids, static_cast<int16_t>(a->grid_count));
  }
}

void apply_record(IDispatch* control, const old_3d_plot_record& r, bool several) {
  _DOpenGL gl(control);
  const Plot3DFormat& f = r.format;
  const Plot3DView view = old_3d_plot_view(f.kind, f.view1, f.view2, several);
  gl.put_float(_DOpenGL::Rotation, view.rotation);
  gl.put_float(_DOpenGL::Tilt, view.tilt);
  gl.put_float(_DOpenGL::Twist, view.twist);

  IglModel model = adopt<IglModel>(gl.call_dispatch(_DOpenGL::Model, 0));
  apply_model_by_kind(gl, model, r, several);
  apply_colours(gl, model, f, several);
  gl.put_bool(_DOpenGL::ShowBorder, (f.box_flags & 4) != 0);
  IglModelBox box = adopt<IglModelBox>(gl.get_dispatch(_DOpenGL::ModelBox));
  apply_box(box, f, several);

  if (r.title[0] == '\0') return;
  gl.put_text(_DOpenGL::GraphTitle, r.title);
  DISPID position = 0;
  if (!(f.title_flags & 1)) position = _DOpenGL::TitlePosHidden;
  else if (f.title_flags & 2) position = _DOpenGL::TitlePosAbove;
  else if (f.title_flags & 4) position = _DOpenGL::TitlePosBelow;
  if (position) gl.put_short(_DOpenGL::GraphTitlePosition, gl.get_short(position));
}

}  // namespace

Plot3DView old_3d_plot_view(int32_t kind, int32_t view1, int32_t view2, bool several) {
  float a = static_cast<float>(view2);
  float b = static_cast<float>(view1);
  float r = 0;
  if (a > 180) {
    a = 360 - a;
    b -= 180;
    r = 180;
  } else if (a < -180) {
    a += 360;
  } else if (a < 0) {
    a = -a;
    b -= 180;
    r = 180;
  }
  if (b < -360) b += 360;
  if (kind == CONTOUR || kind == VECTOR_FIELD) return {r, 90, 90};
  if (kind == SURFACE && several) return {r, a, 90 - b};
  return {r, a, -b};
}

bool parse_old_3d_plot_record(const char* line, threeDgraphData* data, const GridUnits& grid,
                              old_3d_plot_record& out) {
  if (!parse_plot3d_format(line, out.format)) return false;
  out.data = data;
  out.width = static_cast<int32_t>(std::clamp<int64_t>(
      int64_t{out.format.width} * grid.column_width, INT32_MIN, INT32_MAX));
  out.height = static_cast<int32_t>(std::clamp<int64_t>(
      int64_t{out.format.height} * grid.row_height, INT32_MIN, INT32_MAX));
  std::strncpy(out.title, out.format.title, sizeof out.title - 1);
  out.title[sizeof out.title - 1] = '\0';
  if (std::strcmp(out.title, kNoTitle) == 0) out.title[0] = '\0';
  std::replace(out.title, out.title + std::strlen(out.title), '^', ' ');
  return true;
}

Plot3DSize apply_old_3d_format(IDispatch* control, const char* line, threeDgraphData* data,
                               bool several, const GridUnits& grid) {
  old_3d_plot_record record;
  if (!control || !parse_old_3d_plot_record(line, data, grid, record)) return {};
  try {
    apply_record(control, record, several);
  } catch (const DispatchError& e) {
    show_error(e.what());
  } catch (const std::exception&) {
    // Any other failure leaves the control with what it has.
  }
  return {record.width, record.height};
}
