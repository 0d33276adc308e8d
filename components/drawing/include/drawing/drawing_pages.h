// The drawing component's relationship page and its insertion wizard, as models: each port is
// related to a name of the drawing in a grid of one row a port whose column offers the drawing's
// names. The window layer binds widgets to these and shows their message boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controlbase/wizard.h"
#include "drawing/drawing_automation.h"
#include "gridctrl/data_table_grid.h"
#include "lwfc/component_class.h"

namespace drawing {

class CLWImagCtrl;

inline constexpr ComponentClass kLWImagWizardClass{"C5604772-A709-11D2-907E-00104B69FF23", "Loomwork.LWImag.Wizard"};

// The names joined by tabs, as a grid column offers them.
std::string join_choices(const std::vector<std::string>& first, const std::vector<std::string>& second);

// Fills a grid with one row a port, headed 0, 1, 2 ..., offering `choices`, each cell the
// port's name or empty. A missing grid shows TEXT_GRID_MISSING; false then.
bool fill_relationship_grid(DataTableGrid* grid, const std::string& choices, int32_t count,
                            const std::vector<std::string>& names, const MessageBoxFn& message_box);
// The first `count` names of the grid's column.
bool read_relationship_grid(DataTableGrid* grid, int32_t count, std::vector<std::string>& names,
                            const MessageBoxFn& message_box);
// No two equal input names; with `allow_empty` false no empty one either.
bool input_names_valid(const std::vector<std::string>& names, bool allow_empty);

// The relationship page among the component's properties. Its fields show the names of the
// existing ports and the zoom option; the grids edit the same names.
class LWImagPropPage : public CLWPropertyPage {
 public:
  explicit LWImagPropPage(const CLWImagCtrl& control);

  bool OnPropInit(CLWOleControl* control) override;
  // Fills the grids (the drawing's names read first) and the zoom box.
  void InitDialog(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box);
  // Reads the grids back; nothing before the page was filled.
  void ReadGrids(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box);
  // Leaving with the page's values: false (the message shown) for an empty or repeated input name.
  bool SaveData(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box);
  void set_zoom(bool on) {
    zoom_ = on;
    edited_ = true;
  }
  void OnPropApply(CLWOleControl* control) override;
  static const char* HelpTopic(bool in_dataflow);
  // The page's help button.
  void Help();

  int32_t input_count() const { return inputs_; }
  int32_t output_count() const { return outputs_; }
  const std::vector<std::string>& input_names() const { return input_names_; }
  const std::vector<std::string>& output_names() const { return output_names_; }
  bool zoom() const { return zoom_; }
  bool initialised() const { return initialised_; }

 private:
  CLWImagCtrl* control_ = nullptr;
  int32_t inputs_ = 0;
  int32_t outputs_ = 0;
  std::vector<std::string> input_names_;
  std::vector<std::string> output_names_;
  bool zoom_ = false;
  std::string message_;
  bool initialised_ = false;
  bool edited_ = false;
};

// The buttons a wizard sheet shows.
struct WizardButtons {
  bool back = false;
  bool next = false;
  bool finish = false;
  std::string finish_text = "Finish";
  bool operator==(const WizardButtons&) const = default;
};

// First page: a new drawing or an existing file.
class DrawingWizardFirstPage {
 public:
  // Opening the page; then the controls are brought up to date.
  WizardButtons Open(const MessageBoxFn& message_box);
  void ChooseExisting(bool existing) { existing_checked_ = existing; }
  bool existing_checked() const { return existing_checked_; }
  // The edit field; the stored path follows it through data exchange.
  void SetEditText(std::string text) { edit_text_ = std::move(text); }
  const std::string& edit_text() const { return edit_text_; }
  // A path chosen in the browse dialog (nullopt: cancelled).
  void Browsed(const std::optional<std::string>& path);
  bool path_enabled() const { return existing_checked_; }
  WizardButtons UpdateControls(const MessageBoxFn& message_box);
  // Next (new drawing) or Finish (existing file); false keeps the page.
  bool Finish(const MessageBoxFn& message_box);
  const std::string& path() const { return path_; }
  bool existing_file() const { return existing_file_; }

 private:
  bool existing_checked_ = false;
  bool existing_file_ = false;
  std::string edit_text_;
  std::string path_;
};

// Second page: port counts and names for a new drawing.
class DrawingWizardPortsPage {
 public:
  explicit DrawingWizardPortsPage(bool in_dataflow) : in_dataflow_(in_dataflow) {}
  void Open(DataTableGrid* inputs, DataTableGrid* outputs);
  // A count typed into a field: false (the last accepted count stays) when refused.
  bool EditInputCount(int32_t n, DataTableGrid* grid);
  bool EditOutputCount(int32_t n, DataTableGrid* grid);
  bool Finish(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box);
  WizardButtons Buttons() const { return {true, false, true, "Finish"}; }
  int32_t input_count() const { return inputs_; }
  int32_t output_count() const { return outputs_; }
  const std::vector<std::string>& input_names() const { return input_names_; }
  const std::vector<std::string>& output_names() const { return output_names_; }

 private:
  bool edit_count(int32_t n, int32_t& count, int32_t& previous, DataTableGrid* grid);
  bool in_dataflow_;
  int32_t inputs_ = 1;
  int32_t outputs_ = 1;
  int32_t previous_inputs_ = 0;
  int32_t previous_outputs_ = 0;
  bool initialised_ = false;
  std::vector<std::string> input_names_;
  std::vector<std::string> output_names_;
};

// Third page: counts and relationships chosen from an existing drawing's names.
class DrawingWizardRelationsPage {
 public:
  explicit DrawingWizardRelationsPage(std::vector<std::string> names);
  void Open(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box);
  // Editing a count refreshes the grids.
  void SetCounts(int32_t inputs, int32_t outputs, DataTableGrid* in_grid, DataTableGrid* out_grid,
                 const MessageBoxFn& message_box);
  bool Finish(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box);
  const std::string& choices() const { return choices_; }
  int32_t input_count() const { return inputs_; }
  int32_t output_count() const { return outputs_; }
  const std::vector<std::string>& input_names() const { return input_names_; }
  const std::vector<std::string>& output_names() const { return output_names_; }

 private:
  std::string choices_;
  int32_t inputs_ = 0;
  int32_t outputs_ = 0;
  bool initialised_ = false;
  std::vector<std::string> input_names_;
  std::vector<std::string> output_names_;
};

// What the window layer shows of the wizard: each sheet runs modally over its pages and answers
// true when it ended with Finish. Without them the wizard creates nothing.
struct DrawingWizardDialogs {
  std::function<bool(DrawingWizardFirstPage&, DrawingWizardPortsPage&)> first_sheet;
  std::function<bool(DrawingWizardRelationsPage&)> second_sheet;
};
struct DrawingWizardWindows;
// The sheets shown by the program's window, each over the steps of its pages.
DrawingWizardDialogs drawing_wizard_dialogs_over(const DrawingWizardWindows& windows);

class CLWImagWizard final : public CLWWizard {
 public:
  const std::string& path() const { return path_; }
  bool existing_file() const { return existing_file_; }
  bool own_format() const { return own_format_; }
  uint32_t buddy_flags() const { return buddy_flags_; }

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;
  bool OnPostInitObject(ILWObject* object) override;

 private:
  // The sheets the container's window shows (lent with the wizard's services); none without.
  DrawingWizardDialogs dialogs() const;

  std::string path_;
  int32_t inputs_ = 0;
  int32_t outputs_ = 0;
  std::vector<std::string> input_names_;
  std::vector<std::string> output_names_;
  bool existing_file_ = false;
  bool own_format_ = false;
  uint32_t buddy_flags_ = 0;
};

HRESULT create_drawing_wizard(IUnknown* outer, REFIID riid, void** object);

}  // namespace drawing
