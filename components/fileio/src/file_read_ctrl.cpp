#include <new>
#include <string>

#include "fileio/file_components.h"
#include "fileio/file_messages.h"
#include "platform/access_gate.h"

namespace fileio {

CFileIOReadCtrl::CFileIOReadCtrl() : CFileIOCtrlWith(0, 1, 118) { CLWComponentBase::SetLWObjectStyle(8); }

HRESULT CFileIOReadCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kFileIOReadClass.clsid); }

void CFileIOReadCtrl::DoPropExchange(CPropExchange& px) {
  CFileIOCtrl::DoPropExchange(px);
  if (px.IsLoading()) CLWComponentBase::SetLWObjectStyle(8);
}

bool CFileIOReadCtrl::OnExecStepEnabled() {
  return !filter_.file_name.empty() && out_ports_.IsConnected(0) && out_ports_.IsReady(0);
}

bool CFileIOReadCtrl::OnExecStep() {
  if (!OnExecStepEnabled()) {
    StepComplete();
    return true;
  }
  CLWDataValue value;
  ts::access::GateScope gate(access_gate());
  if (!filter_.Read(value)) {
    std::string text;
    filter_.GetErrorText(text);
    CLWDataValue previous;
    if (last_good_source_ != read_source() || !previous.Clone(last_good_)) {
      FatalErrorMsg(text);
      return false;
    }
    // The file is unreadable for now: the last good value goes on, with the message.
    StepMessage(text);
    out_ports_.Send(0, previous);
    StepComplete();
    return true;
  }
  last_good_.Destroy();
  last_good_source_ = last_good_.Clone(value) ? read_source() : std::string();
  out_ports_.Send(0, value);
  StepComplete();
  return true;
}

std::string CFileIOReadCtrl::read_source() const {
  return filter_.file_name + '\n' + std::to_string(filter_.format_type) + '\n' + filter_.data_range +
         (filter_.decimal_comma ? "," : ".");
}

}  // namespace fileio
