// One step of the drawing component: inputs written, the drawing updated, outputs read.
#include <algorithm>
#include <limits>

#include "drawing/drawing_ctrl.h"
#include "drawing/drawing_texts.h"
#include "drawing/unit_kinds.h"
#include "input_values.h"

namespace drawing {
namespace {

std::string dimensions_differ_text(int32_t n) {
  std::string text = TEXT_DIMENSIONS_DIFFER;
  text.replace(text.find("%i"), 2, std::to_string(n));
  return text;
}

// The unit kind of a target: a dimension's by its dimension type, a variable's its UnitsType.
int32_t target_unit_kind(DrawingTarget& target, bool variable) {
  return variable ? target.UnitsType() : dimension_unit_kind(target.DimensionType());
}

}  // namespace

std::unique_ptr<DrawingDocument> CLWImagCtrl::connect() {
  if (!connector_) return nullptr;
  return connector_->ConnectDrawing(buddy(), [this](const std::string& text) { ShowMessage(text); });
}

bool CLWImagCtrl::fail(const std::string& text) {
  FatalErrorMsg(text);
  return false;
}

void CLWImagCtrl::OnExecStart() {
  if (buddy() == nullptr) ShowMessage(TEXT_NO_DRAWING_DOCUMENT);
}

bool CLWImagCtrl::OnExecStepEnabled() {
  for (int32_t n = 0; n < input_count(); ++n)
    if (!in_ports_.IsReady(n)) return false;
  for (int32_t n = 0; n < output_count(); ++n)
    if (!out_ports_.IsReady(n)) return false;
  return true;
}

bool CLWImagCtrl::OnExecStep() {
  std::unique_ptr<DrawingDocument> document = connect();
  if (!document) return fail(TEXT_STEP_NO_CONNECTION);
  if (!write_inputs(*document) || !update_view(*document) || !read_outputs(*document)) return false;
  StepComplete();
  return true;
}

bool CLWImagCtrl::ReadDrawingNames() {
  std::unique_ptr<DrawingDocument> document = connect();
  if (!document) return false;
  try {
    std::unique_ptr<DrawingVariables> variables = document->Variables();
    std::unique_ptr<DrawingSheet> sheet = document->ActiveSheet();
    if (!variables || !sheet) throw DrawingCallError();
    const int32_t variable_count = variables->Count();
    const int32_t dimension_count = sheet->DimensionCount();
    variable_names_.clear();
    for (int32_t k = 1; k <= variable_count; ++k) variable_names_.push_back(variables->Name(k));
    dimension_names_.clear();
    for (int32_t k = 1; k <= dimension_count; ++k) {
      std::unique_ptr<DrawingTarget> dimension = sheet->Dimension(k);
      if (!dimension) throw DrawingCallError();
      dimension_names_.push_back(variables->GetName(*dimension));
    }
    return true;
  } catch (const DrawingProgramError& e) {
    return fail(e.what());
  } catch (...) {
    return fail(TEXT_NAMES_UNREADABLE);
  }
}

bool CLWImagCtrl::is_drawing_variable(const std::string& name) {
  ReadDrawingNames();
  return std::find(variable_names_.begin(), variable_names_.end(), name) != variable_names_.end();
}

bool CLWImagCtrl::write_inputs(DrawingDocument& document) {
  if (input_count() == 0) return true;
  if (std::any_of(input_names_.begin(), input_names_.end(), [](const std::string& s) { return s.empty(); }))
    return fail(TEXT_RELATIONSHIP_MISSING);
  std::unique_ptr<DrawingVariables> variables;
  try {
    variables = document.Variables();
  } catch (const DrawingProgramError& e) {
    return fail(e.what());
  } catch (...) {
  }
  if (!variables) return fail(TEXT_NO_TABLE);
  for (int32_t n = 0; n < input_count(); ++n) {
    try {
      CLWDataValue value;
      std::string message;
      if (!receive_drawing_input(in_ports_, n, value, message)) return fail(message);
      const double* elements = value.Lock();
      if (elements == nullptr) return fail(TEXT_NO_VALID_DATA);
      double x = elements[0];
      value.Unlock();
      double factor = 1.0;
      if (!drawing_unit_factor(value, factor, message)) return fail(message);
      x *= factor;
      if (n >= static_cast<int32_t>(input_names_.size())) return fail(TEXT_INPUT_NOT_SET);
      const std::string& name = input_names_[static_cast<size_t>(n)];
      std::unique_ptr<DrawingTarget> target = variables->Translate(name);
      if (!target) return fail(TEXT_UNKNOWN_VARIABLE + name);
      const bool variable = is_drawing_variable(name);
      const int32_t type = target->Type();
      const std::array<double, 9> exponents = drawing_value_exponents(value);
      if (type == TYPE_DIMENSION || type == TYPE_VARIABLE) {
        const int32_t kind = type == TYPE_DIMENSION ? dimension_unit_kind(target->DimensionType()) : target->UnitsType();
        if (!units_match(exponents, kind)) return fail(dimensions_differ_text(n));
      }
      if (variable) {
        target->SetValue(x);
      } else {
        try {
          target->SetValue(x);
        } catch (...) {
          return fail(TEXT_DIMENSION_REFUSED);
        }
      }
    } catch (const DrawingProgramError& e) {
      return fail(e.what());
    } catch (...) {
      return fail(TEXT_EXCEPTION);
    }
  }
  return true;
}

bool CLWImagCtrl::update_view(DrawingDocument& document) {
  try {
    document.Update();
    if (zoom_to_fit_) {
      if (edition_ == 3) {
        document.Activate();
        std::unique_ptr<DrawingApplication> application = document.Application();
        if (!application) throw DrawingCallError();
        if (std::unique_ptr<DrawingWindow> window = application->ActiveWindow()) window->Fit();
      } else {
        std::unique_ptr<DrawingSheet> sheet = document.ActiveSheet();
        if (!sheet) throw DrawingCallError();
        DrawingRange box{1000, 1000, -1000, -1000};
        const int32_t count = sheet->DrawingObjectCount();
        for (int32_t k = 1; k <= count; ++k) {
          const DrawingRange r = sheet->ObjectRange(k);
          box.x1 = std::min(box.x1, r.x1);
          box.y1 = std::min(box.y1, r.y1);
          box.x2 = std::max(box.x2, r.x2);
          box.y2 = std::max(box.y2, r.y2);
        }
        document.Activate();
        std::unique_ptr<DrawingApplication> application = document.Application();
        if (!application) throw DrawingCallError();
        application->Activate();
        if (std::unique_ptr<DrawingWindow> window = application->ActiveWindow()) {
          window->Activate();
          int32_t a1 = 0, a2 = 0, b1 = 0, b2 = 0;
          window->ModelToWindow(box.x1, box.y1, a1, a2);
          window->ModelToWindow(box.x2, box.y2, b1, b2);
          window->ZoomArea(a1, a2, b1, b2);
        }
        document.Update();
      }
      document.Update();
    }
    return true;
  } catch (const DrawingProgramError&) {
    return fail(TEXT_CALCULATE_FAILED);
  } catch (...) {
    return fail(TEXT_EXCEPTION);
  }
}

bool CLWImagCtrl::read_outputs(DrawingDocument& document) {
  if (std::any_of(output_names_.begin(), output_names_.end(), [](const std::string& s) { return s.empty(); }))
    return fail(TEXT_RELATIONSHIP_MISSING);
  if (output_count() == 0) return true;
  try {
    std::unique_ptr<DrawingVariables> variables = document.Variables();
    if (!variables) throw DrawingCallError();
    for (int32_t n = 0; n < output_count(); ++n) {
      if (!out_ports_.IsConnected(n)) return fail(TEXT_OUTPUT_NOT_CONNECTED);
      if (n >= static_cast<int32_t>(output_names_.size())) return fail(TEXT_OUTPUT_NOT_SET);
      const std::string& name = output_names_[static_cast<size_t>(n)];
      std::unique_ptr<DrawingTarget> target = variables->Translate(name);
      if (!target) return fail(TEXT_UNKNOWN_VARIABLE + name);
      const bool variable = is_drawing_variable(name);
      const double y = target->Value();
      const int32_t kind = target_unit_kind(*target, variable);
      CLWDataValue value;
      if (!factory_.CreateScalar(&value, y)) return false;
      // A kind outside the table is sent without dimensions.
      const UnitRow row = unit_kind_row(kind).value_or(UnitRow{});
      for (int32_t i = 0; i < 9; ++i) value.SetUnit(i, row[static_cast<size_t>(i)]);
      value.SetUnitSystem(4);
      if (!out_ports_.Send(n, value)) return false;
    }
  } catch (const DrawingProgramError& e) {
    return fail(e.what());
  } catch (...) {
    return fail(TEXT_EXCEPTION);
  }
  return true;
}

}  // namespace drawing
