#include "statistics_pages.h"

#include <algorithm>

#include "connection.h"
#include "graph_ctrl.h"
#include "graph_pages.h"
#include "lwfc/program_search.h"
#include "lwfc/service_table.h"
#include "platform/com_object.h"
#include "script_ctrl.h"

namespace statslink {

bool StatisticsPage::OnPropInit(CLWOleControl* control) {
  if (names_ == Names::none) return true;
  const bool outputs = names_ == Names::outputs;
  std::array<bool, kScriptPortLimit> enabled{};
  if (auto* script = dynamic_cast<CQmintScript*>(control)) {
    ScriptNamesPageModel model(outputs);
    model.Activate(*script);
    enabled = model.enabled;
  } else if (auto* graph = dynamic_cast<CQmintGraph*>(control)) {
    GraphNamesPageModel model(outputs);
    model.Init(*graph);
    std::copy(model.enabled.begin(), model.enabled.end(), enabled.begin());
  } else {
    return false;
  }
  for (LWPageField& f : mutable_info().fields) {
    int k = PropertyNameIndex(f.property, outputs ? "OutputName" : "InputName");
    if (k < 0 && !outputs) k = PropertyNameIndex(f.property, "CondVar");
    if (k >= 0) f.enabled = enabled[static_cast<size_t>(k)];
  }
  return true;
}

void StatisticsPage::OnPropApply(CLWOleControl* control) {
  // Any page's OK ends the pending counts of the script page.
  if (auto* script = dynamic_cast<CQmintScript*>(control)) script->m_pendingCounts = 0;
}

namespace {

LWPageField field(LWPageField::Kind kind, std::string property, std::string label) {
  LWPageField f;
  f.kind = kind;
  f.property = std::move(property);
  f.label = std::move(label);
  return f;
}

}  // namespace

int SpinPosition(int position, int low, int high) {
  return position < low || position > high ? 1 : position;
}

void ScriptPageModel::Init(const CQmintScript& control) {
  auto& c = const_cast<CQmintScript&>(control);
  script = c.function().GetScriptText();
  inputs = control.GetInputCount();
  outputs = control.GetOutputCount();
}

void ScriptPageModel::KillActive(CQmintScript& control) const {
  control.m_pendingCounts = 1;
  control.m_pendingInputs = SpinPosition(inputs, 0, kScriptPortLimit);
  control.m_pendingOutputs = SpinPosition(outputs, 0, kScriptPortLimit);
}

void ScriptPageModel::Ok(CQmintScript& control) const {
  const int a = SpinPosition(inputs, 0, kScriptPortLimit), b = SpinPosition(outputs, 0, kScriptPortLimit);
  control.SetScript(script);
  control.SetInputCount(a);
  control.SetOutputCount(b);
  control.m_pendingCounts = 0;
}

void ScriptNamesPageModel::Init(CQmintScript& control) {
  CQmintScriptFunction& f = control.function();
  if (!outputs) static_vars = f.GetStaticVars();
  for (int k = 0; k < kScriptPortLimit; ++k)
    names[static_cast<size_t>(k)] = outputs ? f.GetOutputName(k) : f.GetInputName(k);
  Activate(control);
}

void ScriptNamesPageModel::Activate(const CQmintScript& control) {
  const int n = control.m_pendingCounts != 0
                    ? (outputs ? control.m_pendingOutputs : control.m_pendingInputs)
                    : (outputs ? control.GetOutputCount() : control.GetInputCount());
  for (int k = 0; k < kScriptPortLimit; ++k) enabled[static_cast<size_t>(k)] = n >= k + 1;
}

void ScriptNamesPageModel::Ok(CQmintScript& control) const {
  control.SetModifiedFlag();
  CQmintScriptFunction& f = control.function();
  if (!outputs) f.SetStaticVars(static_vars);
  for (int k = 0; k < kScriptPortLimit; ++k) {
    if (outputs)
      f.SetOutputName(k, names[static_cast<size_t>(k)]);
    else
      f.SetInputName(k, names[static_cast<size_t>(k)]);
  }
  control.m_pendingCounts = 0;
}

void ScriptNamesPageModel::Reset(CQmintScript& control) {
  if (outputs)
    control.function().ResetOutputNames();
  else
    control.function().ResetInputNames();
  for (int k = 0; k < kScriptPortLimit; ++k)
    names[static_cast<size_t>(k)] =
        outputs ? control.function().GetOutputName(k) : control.function().GetInputName(k);
}

std::vector<std::unique_ptr<CLWPropertyPage>> make_script_property_pages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  LWPageInfo script{"Script",
                    {field(LWPageField::text, "ScriptText", "Script"),
                     field(LWPageField::integer, "Inputs", "Number of inputs (0 to 8)"),
                     field(LWPageField::integer, "Outputs", "Number of outputs (0 to 8)")}};
  LWPageInfo inputs{"Inputs", {field(LWPageField::text, "StaticVariables", "Static variables")}};
  LWPageInfo outputs{"Outputs", {}};
  for (int k = 0; k < kScriptPortLimit; ++k) {
    inputs.fields.push_back(field(LWPageField::text, "InputName" + std::to_string(k),
                                  "Input " + std::to_string(k)));
    outputs.fields.push_back(field(LWPageField::text, "OutputName" + std::to_string(k),
                                   "Output " + std::to_string(k)));
  }
  inputs.fields.push_back(field(LWPageField::button, kResetInputNames, "Reset"));
  outputs.fields.push_back(field(LWPageField::button, kResetOutputNames, "Reset"));
  using Names = StatisticsPage::Names;
  pages.push_back(std::make_unique<StatisticsPage>(std::move(script), Names::none));
  pages.push_back(std::make_unique<StatisticsPage>(std::move(inputs), Names::inputs));
  pages.push_back(std::make_unique<StatisticsPage>(std::move(outputs), Names::outputs));
  return pages;
}

// Looked for afresh each time: a program installed while the worksheet is open is offered at once.
bool statistics_program_found() { return !find_program_on_path(program_path()).empty(); }

StatisticsDialogs statistics_dialogs(IUnknown* source) {
  const auto offered = lwfc::find_service_table<StatisticsDialogs>(source);
  return offered ? offered->table() : StatisticsDialogs{};
}

CQmintScriptWizard::CQmintScriptWizard() {
  const QmintProductKind kind = DetectProduct();
  no_product_ = kind == kNoProduct || kind == kEarlyVexo;
}

unsigned CQmintScriptWizard::OnInvokeWizard(uintptr_t, CLSID* clsid) {
  ScriptWizardPageModel page;
  page.error_page = no_product_;
  const auto run = statistics_dialogs(wizard_services()).wizard;
  const bool finished = run ? run(page) : true;
  if (!finished || no_product_) return 2;
  page_ = page;
  page_.inputs = SpinPosition(page.inputs, 0, kScriptPortLimit);
  page_.outputs = SpinPosition(page.outputs, 0, kScriptPortLimit);
  if (clsid != nullptr) *clsid = kQmintScriptClass.clsid;
  return 1;
}

bool CQmintScriptWizard::OnPreInitObject(ILWObject* object) {
  if (no_product_ || object == nullptr) return true;
  // The object behind the pointer is the new script component.
  auto* control = dynamic_cast<CQmintScript*>(object);
  if (control == nullptr) return true;
  control->SetScript(page_.script);
  control->SetInputCount(page_.inputs);
  control->SetOutputCount(page_.outputs);
  return true;
}

HRESULT create_qmint_script_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CQmintScriptWizard>(outer, riid, object);
}

}  // namespace statslink
