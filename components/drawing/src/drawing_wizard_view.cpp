// The drawing wizard's sheets handed to a window layer as steps over the page models and the
// grids that stand for the pages' grid controls.
#include <utility>

#include "drawing/drawing_pages.h"
#include "drawing/drawing_wizard_steps.h"

namespace drawing {
namespace wizard_view {

// Steps shared by both sheets: the two grids, the messages and the first page's defaults.
class SheetSteps : public DrawingWizardSteps {
 public:
  DrawingWizardStepButtons open_first() override { return {}; }
  bool existing_chosen() const override { return false; }
  DrawingWizardStepButtons choose_existing(bool /*existing*/) override { return {}; }
  std::string path() const override { return {}; }
  DrawingWizardStepButtons set_path(const std::string& /*path*/) override { return {}; }
  bool finish_first() override { return false; }

  std::vector<std::string> port_names(bool outputs) const override { return grid(outputs).ColumnValues(0); }
  void set_port_name(bool outputs, int32_t row, const std::string& name) override { grid(outputs).SetCell(row, 0, name); }
  std::vector<std::string> choices() const override { return inputs_.ColumnChoices(0); }
  std::string take_message() override { return std::exchange(message_, std::string()); }

 protected:
  ~SheetSteps() = default;
  DataTableGrid& grid(bool outputs) { return outputs ? outputs_ : inputs_; }
  const DataTableGrid& grid(bool outputs) const { return outputs ? outputs_ : inputs_; }
  MessageBoxFn message_box() {
    return [this](const std::string& text) { message_ += message_.empty() ? text : "\n" + text; };
  }
  static DrawingWizardStepButtons step_buttons(const WizardButtons& b) { return {b.next, b.finish, b.finish_text}; }

  DataTableGrid inputs_;
  DataTableGrid outputs_;

 private:
  std::string message_;
};

class FirstSheetSteps final : public SheetSteps {
 public:
  FirstSheetSteps(DrawingWizardFirstPage& first, DrawingWizardPortsPage& ports) : first_(first), ports_(ports) {}

  DrawingWizardSheetKind kind() const override { return DrawingWizardSheetKind::kFirst; }
  DrawingWizardStepButtons open_first() override { return step_buttons(first_.Open(message_box())); }
  bool existing_chosen() const override { return first_.existing_checked(); }
  DrawingWizardStepButtons choose_existing(bool existing) override {
    first_.ChooseExisting(existing);
    return step_buttons(first_.UpdateControls(message_box()));
  }
  std::string path() const override { return first_.edit_text(); }
  DrawingWizardStepButtons set_path(const std::string& path) override {
    // The field's text is the stored path at once, as if exchanged, so typing can finish too.
    first_.Browsed(path);
    return step_buttons(first_.UpdateControls(message_box()));
  }
  bool finish_first() override { return first_.Finish(message_box()); }

  void open_ports() override { ports_.Open(&inputs_, &outputs_); }
  int32_t port_count(bool outputs) const override { return outputs ? ports_.output_count() : ports_.input_count(); }
  bool set_port_count(bool outputs, int32_t count) override {
    return outputs ? ports_.EditOutputCount(count, &outputs_) : ports_.EditInputCount(count, &inputs_);
  }
  bool offers_choices() const override { return false; }
  bool finish_ports() override { return ports_.Finish(&inputs_, &outputs_, message_box()); }

 private:
  DrawingWizardFirstPage& first_;
  DrawingWizardPortsPage& ports_;
};

class RelationsSheetSteps final : public SheetSteps {
 public:
  explicit RelationsSheetSteps(DrawingWizardRelationsPage& page) : page_(page) {}

  DrawingWizardSheetKind kind() const override { return DrawingWizardSheetKind::kRelations; }
  void open_ports() override { page_.Open(&inputs_, &outputs_, message_box()); }
  int32_t port_count(bool outputs) const override { return outputs ? page_.output_count() : page_.input_count(); }
  bool set_port_count(bool outputs, int32_t count) override {
    if (count < 0 || count > 32767) return false;
    page_.SetCounts(outputs ? page_.input_count() : count, outputs ? count : page_.output_count(), &inputs_,
                    &outputs_, message_box());
    return port_count(outputs) == count;
  }
  bool offers_choices() const override { return true; }
  bool finish_ports() override { return page_.Finish(&inputs_, &outputs_, message_box()); }

 private:
  DrawingWizardRelationsPage& page_;
};

}  // namespace wizard_view

DrawingWizardDialogs drawing_wizard_dialogs_over(const DrawingWizardWindows& windows) {
  if (!windows.show_sheet) return {};
  DrawingWizardDialogs dialogs;
  dialogs.first_sheet = [show = windows.show_sheet](DrawingWizardFirstPage& first, DrawingWizardPortsPage& ports) {
    wizard_view::FirstSheetSteps steps(first, ports);
    return show(steps);
  };
  dialogs.second_sheet = [show = windows.show_sheet](DrawingWizardRelationsPage& page) {
    wizard_view::RelationsSheetSteps steps(page);
    return show(steps);
  };
  return dialogs;
}

}  // namespace drawing
