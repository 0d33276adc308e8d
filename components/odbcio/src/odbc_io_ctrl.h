// CLWOdbcIOCtrl: the ODBC read component. No input, one output; each step reads the chosen
// columns of one table of one data source into a matrix and sends it. A worksheet hosts it as a
// box naming its data source. The password is used but never stored: it is saved empty.
#pragma once

#include <string>
#include <vector>

#include "controlbase/ole_control.h"
#include "lwfc/component_class.h"
#include "odbcread/browsing.h"
#include "odbcread/query_cancel.h"

namespace odbcio {

inline constexpr ComponentClass kLWOdbcIOClass{"9208AB83-1C63-11D4-8CC2-00105A5E3416", "LWODBCIO.LWOdbcIOCtrl.1"};

// The automation properties and the operations of the pages and the wizard.
struct ILWOdbcIO : IUnknown {
  static constexpr IID iid = ts::make_guid("9208AB81-1C63-11D4-8CC2-00105A5E3416");
};

class CLWOdbcIOCtrl final : public CLWOleControl, public ILWOdbcIO {
 public:
  CLWOdbcIOCtrl();

  TS_IUNKNOWN_OF(CLWOleControl)
  HRESULT GetClassID(CLSID* clsid) override;

  // Automation: Inputs reads 0 (writing only marks the control modified); Outputs reads 0 and
  // takes 0 or 1 as the number of output ports.
  int32_t GetInputs() const { return 0; }
  void SetInputs(int32_t) { SetModifiedFlag(); }
  int32_t GetOutputs() const { return 0; }
  void SetOutputs(int32_t count);
  // The output ports the control has.
  int32_t output_ports() const { return out_ports_.GetSize(); }

  void DoPropExchange(CPropExchange& px) override;

  // For the pages and the wizard.
  std::string dsn, user, password, reported_source, table, condition;
  bool use_condition = false;
  bool label_columns = false;
  int CopyFields(std::vector<std::string>& out) const;
  void SetFields(const std::vector<std::string>& fields) { fields_ = fields; }
  void SetChosen(const std::vector<std::string>& chosen) { chosen_ = chosen; }
  int ReconcileFieldOrder(std::vector<std::string>& order) const;
  odbcread::BrowsingSession& session() { return session_; }

  // Any thread: cancels the query that runs.
  void CancelQuery() { cancel_.cancel(); }

 private:
  ~CLWOdbcIOCtrl() override;
  void* query_more(REFIID riid) override;
  // The stored form stays the headless component's.
  uint32_t exchange_version() const override { return CLWComponentBase::exchange_version(); }
  bool OnExecStepEnabled() override { return true; }
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  void OnExecStart() override { cancel_.reset(); }
  void OnExecStop() override { cancel_.cancel(); }
  bool OnExecStep() override;

  std::vector<std::string> fields_;
  std::vector<std::string> chosen_;
  odbcread::BrowsingSession session_;
  odbcread::QueryCancel cancel_;
};

HRESULT create_odbc_io_ctrl(IUnknown* outer, REFIID riid, void** object);

}  // namespace odbcio
