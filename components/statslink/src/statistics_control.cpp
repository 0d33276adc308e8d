#include "statistics_control.h"

#include "connection.h"
#include "lwfc/service_table.h"
#include "platform/access_gate.h"
#include "statslink/statistics_dialogs.h"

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
  if (!inputs.ConnectedReady(any_input) || !outputs.ConnectedReady(any_output)) return false;
  return inputs.GetSize() > 0 ? any_input : any_output;
}

int PropertyNameIndex(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const char d = name.back();
  return d >= '0' && d <= '7' ? d - '0' : -1;
}

bool SmallNumberValue(const std::string& text, int low, int high, int& n) {
  if (text.empty() || text.size() > 2) return false;
  n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= low && n <= high;
}

CStatisticsControl::CStatisticsControl(const CLSID& clsid, const char* type, const char* error_format,
                                       std::initializer_list<LWMenuCommand> more)
    : clsid_(clsid), error_format_(error_format) {
  set_label(type);
  LoadContextMenu(port_popup_menu(type, kStatisticsPorts, more));
}

HRESULT CStatisticsControl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, clsid_); }

void CStatisticsControl::OnUpdateCommand(LWMenuItem& item) {
  const bool running = !IsPaused();
  if (const std::optional<PortChange> change = kStatisticsPorts.change_of(item.id))
    item.enabled = running && change->allowed(GetInputCount(), GetOutputCount(), port_limit());
  else if (item.id == kEditScript)
    item.enabled = running;
}

bool CStatisticsControl::OnExecStepEnabled() { return StatisticsStepEnabled(in_ports_, out_ports_); }

bool CStatisticsControl::ReportError(const std::string& message, bool ask) {
  std::string label;
  if (!GetComponentLabel(label)) label = this->label();
  std::string text = FormatText(error_format_, {label, function_.GetFullName(".run"), message});
  if (ask) {
    text += TEXT_ASK_STOP;
    // Without a window to ask, the answer is No: the step fails and shows as an error.
    const auto ask_window = statistics_dialogs(lwfc::container_site_of(*this).Get()).ask;
    const bool stop = ask_ ? ask_(text) : ask_window ? ask_window(text) : false;
    if (stop) RequestStop();
    return stop;
  }
  ShowMessage(text);
  RequestStop();
  return false;
}

bool CStatisticsControl::BeginRun() {
  consent_missing_ = false;
  if (m_enabled == 0) return false;
  const QmintProductKind kind = DetectProduct();
  if (kind == kNoProduct || kind == kEarlyVexo) {
    m_enabled = 0;
    ShowMessage(NoProductMessage());
    return false;
  }
  // No program starts without the user's consent: the calculation that started the run is told
  // why (the component shows it instead of a missing answer), and steps complete without work.
  if (!scripts_allowed()) {
    consent_missing_ = true;
    FatalErrorMsg(no_consent_text());
    return false;
  }
  // Nor without the consent of the worksheet that holds the component (still asked, or refused).
  if (const auto verdict = ts::access::check_program("run the R script of a statistics component", access_gate());
      !verdict.allowed) {
    consent_missing_ = true;
    FatalErrorMsg(verdict.message);
    return false;
  }
  return true;
}

std::string CStatisticsControl::TransportMessage(const char* text) {
  const std::string& why = app().last_error;
  return std::string(text) + (why.empty() ? "" : "\n  " + why);
}

bool CStatisticsControl::ParseChecked(const std::string& text, const char* transport_text,
                                      const char* incomplete_text) {
  bool complete = false;
  std::string answer;
  if (!function_.ParseTest(text, complete, &answer)) {
    ReportError(TransportMessage(transport_text), false);
    return false;
  }
  if (!complete) {
    ReportError(std::string(incomplete_text) + "\n  " + answer, false);
    return false;
  }
  return true;
}

bool CStatisticsControl::CallChecked(bool keep_result, const std::string& args, const char* transport_text) {
  if (function_.Call(in_ports_, out_ports_, keep_result, args)) return true;
  ReportError(TransportMessage(transport_text), false);
  return false;
}

bool CStatisticsControl::ResultAccepted(const char* format) {
  const std::string& result = function_.GetResultText();
  return result.rfind("Error", 0) != 0 || ReportError(FormatText(format, {result}), true);
}

}  // namespace statslink
