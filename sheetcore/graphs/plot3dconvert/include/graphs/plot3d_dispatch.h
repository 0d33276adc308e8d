// Thin drivers of the 3-D plot control's Automation interfaces: each puts or gets one
// property, or calls one method, by dispatch identifier through IDispatch. A failed call
// throws DispatchError with the control's own description.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/dispatch.h"

class DispatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Holds one reference on the interface.
class DispatchDriver {
 public:
  DispatchDriver() = default;
  explicit DispatchDriver(IDispatch* object);
  DispatchDriver(const DispatchDriver& other);
  DispatchDriver& operator=(const DispatchDriver& other);
  ~DispatchDriver();

  IDispatch* object() const { return object_; }

  void put_bool(DISPID id, bool value);
  void put_short(DISPID id, int16_t value);
  void put_long(DISPID id, int32_t value);
  void put_float(DISPID id, float value);
  void put_double(DISPID id, double value);
  void put_text(DISPID id, const std::string& value);
  int16_t get_short(DISPID id);
  // A new reference the driver takes over.
  IDispatch* get_dispatch(DISPID id);
  IDispatch* call_dispatch(DISPID id, int16_t argument);

 private:
  void put(DISPID id, ts::Variant value);
  ts::Variant invoke(DISPID id, uint16_t flags, ts::Variant* argument, VARTYPE result_type);
  IDispatch* object_ = nullptr;
};

// The control.
class _DOpenGL : public DispatchDriver {
 public:
  enum Member : DISPID {
    Tilt = 0x3, Twist = 0x4, Rotation = 0x5, Lighting = 0xF, ModelBox = 0x1F, ShowBorder = 0x21,
    ViewAsContourPlot = 0x22, ViewAsDataPoints, ViewAsBarPlot, ViewAsPatchPlot,
    ViewAsSurfacePlot, ViewAsVectorFieldPlot,
    LayoutMatrix = 0x28, LayoutStacked, LayoutSideBySide,
    GraphTitle = 0x2C, GraphTitlePosition, TitlePosAbove, TitlePosBelow, TitlePosHidden,
    ConnectByRow = 0x31, ConnectByX, ConnectByY, ConnectByZ,
    DotSymbol = 0x39, XSymbol, PlusSymbol, BoxSymbol, DiamondSymbol,
    Light = 0x4B, Model = 0x4D, CreateModel = 0x4E,
  };
  using DispatchDriver::DispatchDriver;
};

class IglLight : public DispatchDriver {
 public:
  enum Member : DISPID { Diffuse = 0x2, Enabled = 0x8 };
  using DispatchDriver::DispatchDriver;
};

class IglModel : public DispatchDriver {
 public:
  enum Member : DISPID {
    DrawLines = 0x3, DrawZContours = 0x7, HiddenLineRemoval = 0x8, LineColor = 0x9,
    PointColor = 0xA, PointColormap = 0xD, PolygonColormap = 0xE, LineWidth = 0xF,
    PointSize = 0x10, DrawFilledPolygons = 0x11, DrawHalfFilledPolygons = 0x12, ViewAs = 0x13,
    BarPlotLayout = 0x15, InterpolatedRows = 0x16, InterpolatedColumns = 0x17,
    SpectrumX = 0x18, SpectrumY = 0x19, SpectrumZ = 0x1A, FillZContours = 0x1E,
    NumberOfContoursZ = 0x21, NumberedContoursZ = 0x24, AutoContourZ = 0x27,
    ColormapIndex = 0x28, DataPointsConnectivity = 0x2A, PointSymbol = 0x2C,
    ScatterPoints = 0x39, ScatterLines = 0x3A, VectorLines = 0x3D, BarLines = 0x3E,
    PatchLines = 0x3F, VectorFilled = 0x40, BarFilled = 0x41, PatchFilled = 0x42,
    DrawContourLines = 0x45,
  };
  using DispatchDriver::DispatchDriver;
};

class IglAxis : public DispatchDriver {
 public:
  enum Member : DISPID {
    Numbered = 0x1, MinVal = 0x3, MaxVal = 0x4, NumGrids = 0x5, AxisColor = 0xA,
    AutoGridAxis = 0xB, AutoScaleAxis = 0xC,
  };
  using DispatchDriver::DispatchDriver;
};

class IglBackPlane : public DispatchDriver {
 public:
  enum Member : DISPID {
    ShowHorizontalGridLines = 0x1, ShowVerticalGridLines = 0x2, Fill = 0x3, FillColor = 0x4,
    VerticalGridColor = 0x5, HorizontalGridColor = 0xD, Border = 0x18,
  };
  using DispatchDriver::DispatchDriver;
};

class IglModelBox : public DispatchDriver {
 public:
  enum Member : DISPID {
    XAxis = 0x1, YAxis, ZAxis, XYPlane, XZPlane, YZPlane, AxesStyle = 0x7, BoxColor = 0x8,
    ShowBox = 0x9,
  };
  using DispatchDriver::DispatchDriver;
};

// Takes over a reference a get or a call handed out (the driver adds none of its own).
template <class Driver>
Driver adopt(IDispatch* object) {
  Driver d(object);
  if (object) object->Release();
  return d;
}
