#include "script_ctrl.h"

#include <new>

#include "connection.h"
#include "statslink/statistics_dialogs.h"
#include "statistics_pages.h"

namespace statslink {

std::string FormatText(const std::string& format, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != values.end()) {
      out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

bool StatisticsStepEnabled(const CLWInPorts& inputs, const CLWOutPorts& outputs) {
  bool any_input = false, any_output = false;
  for (int32_t i = 0; i < inputs.GetSize(); ++i)
    if (inputs.IsConnected(i)) {
      if (!inputs.IsReady(i)) return false;
      any_input = true;
    }
  for (int32_t i = 0; i < outputs.GetSize(); ++i)
    if (outputs.IsConnected(i)) {
      if (!outputs.IsReady(i)) return false;
      any_output = true;
    }
  return inputs.GetSize() > 0 ? any_input : any_output;
}

CQmintScript::CQmintScript() {
  SetInputCount(1);
  SetOutputCount(1);
  set_label(TEXT_SCRIPT_TYPE);
  LWMenuItem popup;
  popup.kind = LWMenuItem::popup;
  popup.text = TEXT_SCRIPT_TYPE;
  const std::pair<uint32_t, const char*> items[] = {
      {kAddInput, "Add Input"},       {kAddOutput, "Add Output"},
      {kRemoveInput, "Remove Input"}, {kRemoveOutput, "Remove Output"},
      {kEditScript, "Edit Script..."}, {kShowResult, "Show Result"},
  };
  for (const auto& [id, text] : items) {
    LWMenuItem item;
    item.id = id;
    item.text = text;
    popup.items.push_back(item);
  }
  LoadContextMenu({popup});
}

HRESULT CQmintScript::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = CLSID_QmintScript;
  return S_OK;
}

void CQmintScript::SetInputCount(int32_t n) {
  if (n < 0 || n > 8) return;
  function_.SetNumInputs(n);
  SetNumInputs(n);
}

void CQmintScript::SetOutputCount(int32_t n) {
  if (n < 0 || n > 8) return;
  function_.SetNumOutputs(n);
  SetNumOutputs(n);
}

void CQmintScript::SetScript(const std::string& text) {
  function_.SetScriptText(text);
  SetInputCount(GetInputCount());
  SetModifiedFlag();
}

std::string CQmintScript::FaceTextFor(bool show_result, const std::string& script,
                                      const std::string& result) {
  if (show_result) return "Q-MINT Result:  \n" + (result.rfind("[1] ", 0) == 0 ? result.substr(4) : result);
  constexpr std::string_view kLabel = "#label:";
  if (script.rfind(kLabel, 0) != 0) return "Q-MINT Script:  \n" + script;
  const size_t end = script.find_first_of("\r\n", kLabel.size());
  std::string label =
      script.substr(kLabel.size(), end == std::string::npos ? end : end - kLabel.size());
  for (size_t at = 0; (at = label.find("\\n", at)) != std::string::npos;) label.replace(at, 2, "\n");
  return label.empty() ? TEXT_SCRIPT_TYPE : label;
}

std::string CQmintScript::FaceText() const {
  return FaceTextFor(m_showResult != 0, function_.GetScriptText(), function_.GetResultText());
}

void CQmintScript::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
  const std::string text = FaceText();
  int32_t y = bounds.top + 2;
  size_t start = 0;
  while (start <= text.size() && y < bounds.bottom) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    canvas.Text(bounds.left + 6, y, text.substr(start, end - start).c_str(), lw_rgb(0, 0, 0));
    y += 17;
    start = end + 1;
  }
}

void CQmintScript::OnUpdateCommand(LWMenuItem& item) {
  const bool running = !IsPaused();
  switch (item.id) {
    case kAddInput: item.enabled = running && GetInputCount() <= 3; break;
    case kAddOutput: item.enabled = running && GetOutputCount() <= 3; break;
    case kRemoveInput: item.enabled = running && GetInputCount() > 0; break;
    case kRemoveOutput: item.enabled = running && GetOutputCount() > 0; break;
    case kEditScript: item.enabled = running; break;
    case kShowResult:
      item.enabled = true;
      item.checked = m_showResult != 0;
      break;
    default: break;
  }
}

void CQmintScript::OnCommand(uint32_t id) {
  switch (id) {
    case kAddInput:
      SetInputCount(GetInputCount() + 1);
      SetLWObjectStyle(0);
      SetModifiedFlag();
      break;
    case kAddOutput:
      SetOutputCount(GetOutputCount() + 1);
      SetModifiedFlag();
      break;
    case kRemoveInput:
      SetInputCount(GetInputCount() - 1);
      SetLWObjectStyle(GetInputCount() == 0 ? 8 : 0);
      SetModifiedFlag();
      break;
    case kRemoveOutput:
      SetOutputCount(GetOutputCount() - 1);
      SetModifiedFlag();
      break;
    case kEditScript: {
      std::string text = function_.GetScriptText();
      const auto& editor = statistics_dialogs().edit_script;
      if (editor && editor(TEXT_SCRIPT_TYPE, text)) SetScript(text);
      break;
    }
    case kShowResult:
      m_showResult = m_showResult != 0 ? 0 : 1;
      SetModifiedFlag();
      NotifyChanged(LWCHANGE_REDRAW);
      break;
    default: break;
  }
}

bool CQmintScript::ReportScriptError(const std::string& message, bool ask) {
  std::string label;
  if (!GetComponentLabel(label)) label = this->label();
  std::string text = FormatText(TEXT_SCRIPT_ERROR_FORMAT, {label, function_.GetFullName(".run"), message});
  if (ask) {
    text += TEXT_ASK_STOP;
    // Without a window to ask, the answer is No: the step fails and shows as an error.
    const auto& ask_window = statistics_dialogs().ask;
    const bool stop = ask_ ? ask_(text) : ask_window ? ask_window(text) : false;
    if (stop) RequestStop();
    return stop;
  }
  ShowMessage(text);
  RequestStop();
  return false;
}

void CQmintScript::OnExecStart() {
  consent_missing_ = false;
  if (m_enabled == 0) return;
  const QmintProductKind kind = DetectProduct();
  if (kind == kNoProduct || kind == kEarlyVexo) {
    m_enabled = 0;
    ShowMessage(FormatText(TEXT_NO_PRODUCT, {GetProductName()}));
    return;
  }
  // No program starts without the user's consent: steps then complete without work.
  if (!scripts_allowed()) {
    consent_missing_ = true;
    ShowMessage(TEXT_NO_CONSENT);
  }
}

bool CQmintScript::OnExecStepEnabled() { return StatisticsStepEnabled(in_ports_, out_ports_); }

bool CQmintScript::OnExecStep() {
  if (m_enabled == 0 || consent_missing_) {
    StepComplete();
    return true;
  }
  auto transport_message = [] {
    const std::string& why = app().last_error;
    return std::string(TEXT_TRANSPORT) + (why.empty() ? "" : "\n  " + why);
  };
  if (function_.IsDirty()) {
    bool complete = false;
    std::string answer;
    if (!function_.ParseTest(function_.GetScriptText(), complete, &answer)) {
      ReportScriptError(transport_message(), false);
      return false;
    }
    if (!complete) {
      ReportScriptError(std::string(TEXT_INCOMPLETE) + "\n  " + answer, false);
      return false;
    }
  }
  if (!function_.Call(in_ports_, out_ports_, m_showResult != 0, "")) {
    ReportScriptError(transport_message(), false);
    return false;
  }
  if (m_showResult != 0) NotifyChanged(LWCHANGE_REDRAW);
  const std::string& result = function_.GetResultText();
  if (result.rfind("Error", 0) == 0 &&
      !ReportScriptError(FormatText("Q-MINT Script %s", {result}), true))
    return false;
  StepComplete();
  return true;
}

void CQmintScript::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  int32_t version = 3;
  px.PX_Long("QmintScriptFormat", version);
  std::string properties = "\nm_showResult: " + std::to_string(m_showResult) + "\n";
  px.PX_String("QmintScriptProperties", properties);
  if (px.IsLoading()) m_showResult = FindPropertyValue(properties, "m_showResult", "0") == "1" ? 1 : 0;
  function_.Serialize(px);
  if (px.IsLoading()) {
    SetInputCount(in_ports_.GetSize());
    SetOutputCount(out_ports_.GetSize());
  }
}

std::vector<std::unique_ptr<CLWPropertyPage>> CQmintScript::ConstructPropPages() {
  return make_script_property_pages();
}

namespace {

// The index of "<prefix><digit>" names, else -1.
int script_name_index(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const char d = name.back();
  return d >= '0' && d <= '7' ? d - '0' : -1;
}

bool script_count_value(const std::string& text, int32_t& n) {
  if (text.empty() || text.size() > 2) return false;
  n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n <= 8;
}

}  // namespace

bool CQmintScript::get_property(const std::string& name, std::string& value) {
  if (name == "ScriptText") value = function_.GetScriptText();
  else if (name == "Inputs") value = std::to_string(GetInputCount());
  else if (name == "Outputs") value = std::to_string(GetOutputCount());
  else if (name == "StaticVariables") value = function_.GetStaticVars();
  else if (name == "ShowResult") value = m_showResult != 0 ? "1" : "0";
  else if (const int i = script_name_index(name, "InputName"); i >= 0) value = function_.GetInputName(i);
  else if (const int o = script_name_index(name, "OutputName"); o >= 0) value = function_.GetOutputName(o);
  else return false;
  return true;
}

bool CQmintScript::put_property(const std::string& name, const std::string& value, bool& refused) {
  int32_t n = 0;
  if (name == "ScriptText") {
    SetScript(value);
  } else if (name == "Inputs" || name == "Outputs") {
    if (!script_count_value(value, n)) {
      refused = true;
      return true;
    }
    if (name == "Inputs") SetInputCount(n); else SetOutputCount(n);
  } else if (name == "StaticVariables") {
    function_.SetStaticVars(value);
  } else if (name == "ShowResult") {
    m_showResult = value == "1" ? 1 : 0;
  } else if (const int i = script_name_index(name, "InputName"); i >= 0) {
    function_.SetInputName(i, value);
  } else if (const int o = script_name_index(name, "OutputName"); o >= 0) {
    function_.SetOutputName(o, value);
  } else {
    return false;
  }
  SetModifiedFlag();
  return true;
}

HRESULT create_qmint_script(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* c = new (std::nothrow) CQmintScript;
  if (c == nullptr) return E_OUTOFMEMORY;
  c->AddRef();
  const HRESULT hr = c->QueryInterface(riid, object);
  c->Release();
  return hr;
}

}  // namespace statslink
