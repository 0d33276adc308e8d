#include "script_ctrl.h"

#include "connection.h"
#include "lwfc/service_table.h"
#include "platform/com_object.h"
#include "statslink/statistics_dialogs.h"
#include "statistics_pages.h"

namespace statslink {

CQmintScript::CQmintScript()
    : CStatisticsControl(kQmintScriptClass.clsid, TEXT_SCRIPT_TYPE, TEXT_SCRIPT_ERROR_FORMAT,
                         {{kEditScript, "Edit Script..."}, {kShowResult, "Show Result"}}) {
  SetInputCount(1);
  SetOutputCount(1);
}

void CQmintScript::SetInputCount(int32_t n) {
  if (n < 0 || n > kScriptPortLimit) return;
  function_.SetNumInputs(n);
  SetNumInputs(n);
}

void CQmintScript::SetOutputCount(int32_t n) {
  if (n < 0 || n > kScriptPortLimit) return;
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
  if (item.id != kShowResult) return CStatisticsControl::OnUpdateCommand(item);
  item.enabled = true;
  item.checked = m_showResult != 0;
}

void CQmintScript::OnCommand(uint32_t id) {
  if (const std::optional<PortChange> change = kStatisticsPorts.change_of(id)) {
    const int32_t count = change->after(GetInputCount(), GetOutputCount());
    if (change->input) {
      SetInputCount(count);
      SetLWObjectStyle(GetInputCount() == 0 ? 8 : 0);
    } else {
      SetOutputCount(count);
    }
    SetModifiedFlag();
    return;
  }
  switch (id) {
    case kEditScript: {
      std::string text = function_.GetScriptText();
      const auto editor = statistics_dialogs(lwfc::container_site_of(*this).Get()).edit_script;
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

std::string CQmintScript::NoProductMessage() const { return FormatText(TEXT_NO_PRODUCT, {GetProductName()}); }

void CQmintScript::OnExecStart() { BeginRun(); }

bool CQmintScript::OnExecStep() {
  if (idle()) {
    StepComplete();
    return true;
  }
  if (function_.IsDirty() && !ParseChecked(function_.GetScriptText(), TEXT_TRANSPORT, TEXT_INCOMPLETE))
    return false;
  if (!CallChecked(m_showResult != 0, "", TEXT_TRANSPORT)) return false;
  if (m_showResult != 0) NotifyChanged(LWCHANGE_REDRAW);
  if (!ResultAccepted("Q-MINT Script %s")) return false;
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

bool CQmintScript::get_property(const std::string& name, std::string& value) {
  if (name == std::string(kPageHelpProperty) + "Script") value = kStatisticsPagesHelp;
  else if (name == std::string(kPageHelpProperty) + "Inputs" || name == std::string(kPageHelpProperty) + "Outputs")
    value = kScriptNamesPagesHelp;
  else if (name == "ScriptText") value = function_.GetScriptText();
  else if (name == "Inputs") value = std::to_string(GetInputCount());
  else if (name == "Outputs") value = std::to_string(GetOutputCount());
  else if (name == "StaticVariables") value = function_.GetStaticVars();
  else if (name == "ShowResult") value = m_showResult != 0 ? "1" : "0";
  else if (const int i = PropertyNameIndex(name, "InputName"); i >= 0) value = function_.GetInputName(i);
  else if (const int o = PropertyNameIndex(name, "OutputName"); o >= 0) value = function_.GetOutputName(o);
  else return false;
  return true;
}

bool CQmintScript::put_property(const std::string& name, const std::string& value, bool& refused) {
  int n = 0;
  if (name == "ScriptText") {
    SetScript(value);
  } else if (name == "Inputs" || name == "Outputs") {
    if (!SmallNumberValue(value, 0, 8, n)) {
      refused = true;
      return true;
    }
    if (name == "Inputs") SetInputCount(n); else SetOutputCount(n);
  } else if (name == "StaticVariables") {
    function_.SetStaticVars(value);
  } else if (name == "ShowResult") {
    m_showResult = value == "1" ? 1 : 0;
  } else if (name == kResetInputNames) {
    function_.ResetInputNames();
  } else if (name == kResetOutputNames) {
    function_.ResetOutputNames();
  } else if (const int i = PropertyNameIndex(name, "InputName"); i >= 0) {
    function_.SetInputName(i, value);
  } else if (const int o = PropertyNameIndex(name, "OutputName"); o >= 0) {
    function_.SetOutputName(o, value);
  } else {
    return false;
  }
  SetModifiedFlag();
  return true;
}

HRESULT create_qmint_script(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CQmintScript>(outer, riid, object);
}

}  // namespace statslink
