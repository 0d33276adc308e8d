#include "odbc_io_ctrl.h"

#include <algorithm>
#include <new>
#include <string>

#include "odbcread/read_step.h"
#include "platform/access_gate.h"

namespace odbcio {

CLWOdbcIOCtrl::CLWOdbcIOCtrl() {
  SetNumInputs(0);
  SetNumOutputs(1);
  SetLWObjectStyle(8);
  set_label("ODBC Read");
}

CLWOdbcIOCtrl::~CLWOdbcIOCtrl() { session_.DisconnectSession(); }

void* CLWOdbcIOCtrl::query_more(REFIID riid) {
  return riid == ILWOdbcIO::iid ? static_cast<ILWOdbcIO*>(this) : CLWOleControl::query_more(riid);
}

void CLWOdbcIOCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  canvas.FillRect(bounds, lw_rgb(255, 255, 255));
  canvas.FrameRect(bounds, lw_rgb(0, 0, 0));
  // "ODBC" over the data source's name, each line centred (glyphs about 7 pixels wide).
  const int32_t line = std::max(bounds.height() / 2 - 12, 2);
  const auto centred = [&](const std::string& text, int32_t y) {
    const auto width = static_cast<int32_t>(std::min<size_t>(text.size(), 4096)) * 7;
    canvas.Text(bounds.left + std::max((bounds.width() - width) / 2, 2), y, text.c_str(), lw_rgb(0, 0, 0));
  };
  centred("ODBC", bounds.top + line);
  centred(dsn, bounds.top + line + 14);
}

HRESULT CLWOdbcIOCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kLWOdbcIOClass.clsid); }

void CLWOdbcIOCtrl::SetOutputs(int32_t count) {
  if (count != 0 && count != 1) return;
  out_ports_.SetSize(count);
  SetModifiedFlag();
}

int CLWOdbcIOCtrl::CopyFields(std::vector<std::string>& out) const {
  out = fields_;
  return static_cast<int>(out.size());
}

int CLWOdbcIOCtrl::ReconcileFieldOrder(std::vector<std::string>& order) const {
  return odbcread::ReconcileFieldOrder(order, chosen_);
}

void CLWOdbcIOCtrl::DoPropExchange(CPropExchange& px) {
  CLWComponentBase::DoPropExchange(px);
  px.PX_String("_CLWOdbcIOCtrlDSN", dsn);
  px.PX_String("_CLWOdbcIOCtrlUID", user);
  // The password is never written: an older worksheet's is read and used.
  std::string stored_password = px.IsLoading() ? password : std::string();
  px.PX_String("_CLWOdbcIOCtrlPSWD", stored_password);
  if (px.IsLoading()) password = stored_password;
  px.PX_String("_CLWOdbcIOCtrlCStr", reported_source);
  px.PX_String("_CLWOdbcIOCtrlTableName", table);
  px.PX_Bool("_CLWOdbcIOCtrlUseSQLQuery", use_condition);
  px.PX_Bool("_CLWOdbcIOCtrlLabelCols", label_columns);
  px.PX_String("_CLWOdbcIOCtrlSQLQuery", condition);
  int32_t count = static_cast<int32_t>(fields_.size());
  px.PX_Long("_CLWOdbcIOCtrlFieldcount", count);
  if (px.IsLoading()) {
    fields_.clear();
    // Only the names stored: a count beyond them is not believed.
    for (int32_t i = 0; i < count; ++i) {
      std::string name;
      if (!px.PX_String(("_CLWOdbcIOCtrlFld" + std::to_string(i)).c_str(), name)) break;
      fields_.push_back(std::move(name));
    }
  } else {
    for (int32_t i = 0; i < count; ++i)
      px.PX_String(("_CLWOdbcIOCtrlFld" + std::to_string(i)).c_str(), fields_[i]);
  }
}

bool CLWOdbcIOCtrl::OnExecStep() {
  odbcread::ReadSettings s;
  s.dsn = dsn;
  s.user = user;
  s.password = password;
  s.table = table;
  s.fields = fields_;
  s.use_condition = use_condition;
  s.condition = condition;
  s.label_columns = label_columns;
  s.cancel = &cancel_;
  // The connection is asked of the consent of the worksheet hosting the component.
  const ts::access::GateScope gate(access_gate());
  const odbcread::StepResult r =
      odbcread::run_read_step(s, [this](const std::string& text) { ShowMessage(text); });
  if (!r.answer) return false;
  if (r.value != nullptr) {
    CLWDataValue value;
    value.Attach(r.value);
    r.value->Release();
    out_ports_.Send(0, value);
  }
  StepComplete();
  return true;
}

HRESULT create_odbc_io_ctrl(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CLWOdbcIOCtrl>(outer, riid, object);
}

}  // namespace odbcio
