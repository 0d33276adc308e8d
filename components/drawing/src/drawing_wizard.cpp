#include <algorithm>
#include <cctype>
#include <new>

#include <unistd.h>

#include "drawing/drawing_ctrl.h"
#include "drawing/drawing_pages.h"
#include "drawing/drawing_wizard_steps.h"
#include "lwfc/service_table.h"

namespace drawing {
namespace {

CLWImagCtrl* drawing_ctrl_of(ILWObject* object) {
  void* found = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(ILWImag::iid, &found)) || found == nullptr) return nullptr;
  auto* face = static_cast<ILWImag*>(found);
  face->Release();  // the host holds the object
  return static_cast<CLWImagCtrl*>(face);
}

// The program's own executable name, lower-cased.
bool running_in_dataflow_program() {
  char buffer[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return false;
  std::string name(buffer, static_cast<size_t>(n));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("linkweaver") != std::string::npos;
}

}  // namespace

DrawingWizardDialogs CLWImagWizard::dialogs() const {
  const auto windows = lwfc::find_service_table<DrawingWizardWindows>(wizard_services());
  return windows ? drawing_wizard_dialogs_over(windows->table()) : DrawingWizardDialogs{};
}

unsigned CLWImagWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  const auto sheet = dialogs().first_sheet;
  DrawingWizardFirstPage first;
  DrawingWizardPortsPage ports(running_in_dataflow_program());
  if (!sheet || !sheet(first, ports)) return 2;
  if (first.existing_file()) {
    existing_file_ = true;
    path_ = first.path();
    std::transform(path_.begin(), path_.end(), path_.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    own_format_ = path_.find(".igr") != std::string::npos;
    buddy_flags_ = 0;
  } else {
    existing_file_ = false;
    own_format_ = true;
    buddy_flags_ = 8;
    inputs_ = ports.input_count();
    outputs_ = ports.output_count();
    input_names_ = ports.input_names();
    output_names_ = ports.output_names();
  }
  *clsid = kLWImagClass.clsid;
  return 1;
}

bool CLWImagWizard::OnPreInitObject(ILWObject* object) {
  CLWImagCtrl* control = drawing_ctrl_of(object);
  if (control == nullptr) return false;
  control->SetBuddyInfo(CLSID_DrawingDocument, path_, buddy_flags_);
  control->SetInputCount(inputs_);
  control->SetOutputCount(outputs_);
  control->SetLWObjectStyle(inputs_ == 0 ? 8 : 0);
  return true;
}

bool CLWImagWizard::OnPostInitObject(ILWObject* object) {
  if (!existing_file_) return true;
  CLWImagCtrl* control = drawing_ctrl_of(object);
  if (control == nullptr) return false;
  std::vector<std::string> names;
  if (own_format_) {
    if (!control->ReadDrawingNames()) return false;
    names = control->variable_names();
    names.insert(names.end(), control->dimension_names().begin(), control->dimension_names().end());
  }
  DrawingWizardRelationsPage page(std::move(names));
  const auto sheet = dialogs().second_sheet;
  if (!sheet || !sheet(page)) return false;
  control->SetRelationships(page.input_names(), page.output_names());
  control->SetPortCounts(page.input_count(), page.output_count());
  if (!control->InTsryContainer()) control->PortsChanged();
  return true;
}

HRESULT create_drawing_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CLWImagWizard>(outer, riid, object);
}

}  // namespace drawing
