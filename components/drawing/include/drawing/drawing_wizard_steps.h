// The drawing wizard's sheets as the window layer drives them. The wizard, its pages and their
// grids live in the drawing module, so every step is a virtual call into that module: the window
// layer needs no more of the module than this header. The program's window that shows the
// sheets is offered to the wizard as DrawingWizardWindows among the services its container lends
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace drawing {

// The buttons the first page offers; Finish then reads `finish_text` (a second sheet may follow).
struct DrawingWizardStepButtons {
  bool next = false;
  bool finish = false;
  std::string finish_text = "Finish";
};

enum class DrawingWizardSheetKind : int32_t {
  // A new drawing or an existing file, then the port counts and names of a new drawing.
  kFirst = 0,
  // The port counts and relationships chosen from an existing drawing's names.
  kRelations = 1,
};

class DrawingWizardSteps {
 public:
  virtual DrawingWizardSheetKind kind() const = 0;

  // The first page (first sheet only).
  virtual DrawingWizardStepButtons open_first() = 0;
  virtual bool existing_chosen() const = 0;
  virtual DrawingWizardStepButtons choose_existing(bool existing) = 0;
  // The path field: typed text is taken as the path at once; a browsed one likewise.
  virtual std::string path() const = 0;
  virtual DrawingWizardStepButtons set_path(const std::string& path) = 0;
  // Leaving the first page with Next or Finish; false keeps it.
  virtual bool finish_first() = 0;

  // The ports page: two grids of one row a port, each cell the name the port relates to.
  virtual void open_ports() = 0;
  virtual int32_t port_count(bool outputs) const = 0;
  // False (the count unchanged) when refused.
  virtual bool set_port_count(bool outputs, int32_t count) = 0;
  virtual std::vector<std::string> port_names(bool outputs) const = 0;
  virtual void set_port_name(bool outputs, int32_t row, const std::string& name) = 0;
  // The names a cell may take; empty for a new drawing, whose names are typed.
  virtual std::vector<std::string> choices() const = 0;
  virtual bool offers_choices() const = 0;
  // Leaving the ports page with Finish; false keeps it.
  virtual bool finish_ports() = 0;

  // The message the last step showed, taken once (empty: none).
  virtual std::string take_message() = 0;

 protected:
  ~DrawingWizardSteps() = default;
};

// The program's window of the wizard, as a table of window callbacks (lwfc/service_table.h);
// without it, or with `show_sheet` empty, the drawing wizard is cancelled.
struct DrawingWizardWindows {
  static constexpr IID iid = ts::make_guid("E6B41C07-5A2D-4F93-8C1E-7D09A3F25B68");
  // Shows one sheet's steps; true when the user finished it.
  std::function<bool(DrawingWizardSteps& steps)> show_sheet;
};

}  // namespace drawing
