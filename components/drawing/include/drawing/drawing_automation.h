// What the drawing component says to the drawing program, as objects of the program's
// automation model: the document with its variable table, active sheet and application, the
// application's window, and the variables and dimensions found by name. A call that fails in
// the drawing program throws DrawingProgramError with the program's message; a failed property
// read or write of the generic kind throws DrawingCallError.
//
// No drawing program of this kind exists on this system: the connector the component uses by
// default (`unavailable_drawing_connector`) connects to nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

struct IUnknown;

namespace drawing {

class DrawingProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DrawingCallError : public std::runtime_error {
 public:
  DrawingCallError() : std::runtime_error("drawing program call failed") {}
};

// The messages of the automation calls.
inline constexpr const char* TEXT_NO_CONNECTION =
    "A connection with the SmartSketch application could not be established.";
inline constexpr const char* TEXT_DIMENSION_REFUSED =
    "Failed to set SmartSketch dimension value, check for invalid input.";
inline constexpr const char* TEXT_UNKNOWN_VARIABLE = "Unable to connect to variable: ";
inline constexpr const char* TEXT_CANNOT_LAUNCH =
    "Could not launch new SmartSketch process. Check that there are no old SmartSketch processes "
    "running in the task manager";

// `Type` of the objects found by name.
inline constexpr int32_t TYPE_DIMENSION = 0x1D1928C0;
inline constexpr int32_t TYPE_VARIABLE = static_cast<int32_t>(0xD97A3FB0u);

// A variable or a dimension.
class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;
  virtual int32_t Type() = 0;
  virtual int32_t UnitsType() = 0;      // variables
  virtual int32_t DimensionType() = 0;  // dimensions
  virtual double Value() = 0;
  virtual void SetValue(double value) = 0;
};

class DrawingVariables {
 public:
  virtual ~DrawingVariables() = default;
  virtual int32_t Count() = 0;
  // The name of variable k, 1-based.
  virtual std::string Name(int32_t k) = 0;
  // The variable or dimension of that name.
  virtual std::unique_ptr<DrawingTarget> Translate(const std::string& name) = 0;
  // The name the table gives a dimension of the active sheet.
  virtual std::string GetName(DrawingTarget& dimension) = 0;
};

// The extent of a drawing object in model units: lower corner (x1, y1), upper (x2, y2).
struct DrawingRange {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class DrawingSheet {
 public:
  virtual ~DrawingSheet() = default;
  virtual int32_t DimensionCount() = 0;
  virtual std::unique_ptr<DrawingTarget> Dimension(int32_t k) = 0;  // 1-based
  virtual int32_t DrawingObjectCount() = 0;
  virtual DrawingRange ObjectRange(int32_t k) = 0;  // 1-based
};

class DrawingWindow {
 public:
  virtual ~DrawingWindow() = default;
  virtual void Activate() = 0;
  virtual void Fit() = 0;
  virtual void ModelToWindow(double x, double y, int32_t& wx, int32_t& wy) = 0;
  virtual void ZoomArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
};

class DrawingApplication {
 public:
  virtual ~DrawingApplication() = default;
  virtual void Activate() = 0;
  // Null when the application has no window.
  virtual std::unique_ptr<DrawingWindow> ActiveWindow() = 0;
};

class DrawingDocument {
 public:
  virtual ~DrawingDocument() = default;
  virtual std::unique_ptr<DrawingVariables> Variables() = 0;
  virtual std::unique_ptr<DrawingSheet> ActiveSheet() = 0;
  virtual std::unique_ptr<DrawingApplication> Application() = 0;
  virtual void Update() = 0;
  virtual void Activate() = 0;
  virtual void SaveAs(const std::string& path) = 0;
};

using MessageBoxFn = std::function<void(const std::string&)>;

// Reaches the document of a buddy object. Null without a buddy object; null after showing
// TEXT_CANNOT_LAUNCH in `message_box` when the program behind the buddy cannot be reached.
class DrawingConnector {
 public:
  virtual ~DrawingConnector() = default;
  virtual std::unique_ptr<DrawingDocument> ConnectDrawing(IUnknown* buddy, const MessageBoxFn& message_box) = 0;
};

// The connector of this system: no drawing program to start.
std::shared_ptr<DrawingConnector> unavailable_drawing_connector();

}  // namespace drawing
