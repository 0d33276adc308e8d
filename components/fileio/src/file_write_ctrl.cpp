#include "fileio/file_components.h"
#include "fileio/file_messages.h"
#include "platform/access_gate.h"

namespace fileio {

CFileIOWriteCtrl::CFileIOWriteCtrl() : CFileIOCtrlWith(1, 0, 102) {
  LWMenu menu(1);
  menu[0].kind = LWMenuItem::popup;
  menu[0].text = MessageText(102);
  menu[0].items.resize(3);
  menu[0].items[0] = {LWMenuItem::command, kCmdToggleOverwrite, "Overwrite Without Asking", true, true, {}};
  menu[0].items[1] = {LWMenuItem::command, kCmdAddOutput, "Add Output", true, false, {}};
  menu[0].items[2] = {LWMenuItem::command, kCmdRemoveOutput, "Remove Output", false, false, {}};
  LoadContextMenu(std::move(menu));
}

HRESULT CFileIOWriteCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kFileIOWriteClass.clsid); }

void CFileIOWriteCtrl::ExchangeOwnFlags(CPropExchange& px) { px.PX_Bool("OverWrite", overwrite_); }

void CFileIOWriteCtrl::OnExecStart() {
  write_allowed_ = true;
  refusal_.clear();
  if (overwrite_ || !filter_.FileExists()) return;
  const std::optional<bool> answer = ask_question(*this, FormatMessage(kMsgOverwrite, filter_.file_name));
  write_allowed_ = answer.value_or(false);
  // Without anyone to ask, the file stays and the component says so.
  if (!answer) refusal_ = FormatMessage(kMsgNotReplaced, filter_.file_name);
}

bool CFileIOWriteCtrl::OnExecStepEnabled() {
  if (filter_.file_name.empty() || !in_ports_.IsConnected(0) || !in_ports_.IsReady(0)) return false;
  return !out_ports_.IsConnected(0) || out_ports_.IsReady(0);
}

bool CFileIOWriteCtrl::OnExecStep() {
  if (!OnExecStepEnabled()) {
    StepComplete();
    return true;
  }
  CLWDataValue value;
  in_ports_.Recv(0, value);
  // A file outside the worksheet's folder is written only with its consent, whatever the
  // overwrite setting says.
  if (!refusal_.empty()) {
    FatalErrorMsg(refusal_);
    return false;
  }
  ts::access::GateScope gate(access_gate());
  if (write_allowed_ && !filter_.Write(value)) {
    std::string text;
    filter_.GetErrorText(text);
    FatalErrorMsg(text);
    return false;
  }
  if (out_ports_.IsConnected(0) && out_ports_.IsReady(0)) out_ports_.Send(0, value);
  StepComplete();
  return true;
}

void CFileIOWriteCtrl::OnCommand(uint32_t id) {
  if (id == kCmdToggleOverwrite) {
    overwrite_ = !overwrite_;
  } else if (id == kCmdAddOutput) {
    if (out_ports_.GetSize() != 0) return;
    SetNumOutputs(1);
  } else if (id == kCmdRemoveOutput) {
    if (out_ports_.GetSize() != 1) return;
    SetNumOutputs(0);
  } else {
    return;
  }
  SetModifiedFlag();
}

void CFileIOWriteCtrl::OnUpdateCommand(LWMenuItem& item) {
  const bool paused = IsPaused();
  const bool in_worksheet = InTsryContainer();
  if (item.id == kCmdToggleOverwrite) {
    item.checked = overwrite_;
    item.enabled = !in_worksheet && !paused;
  } else if (item.id == kCmdAddOutput) {
    if (in_worksheet) item.text = MessageText(145);
    item.enabled = !paused && out_ports_.GetSize() == 0;
  } else if (item.id == kCmdRemoveOutput) {
    if (in_worksheet) item.text = MessageText(147);
    item.enabled = !paused && out_ports_.GetSize() == 1;
  }
}

}  // namespace fileio
