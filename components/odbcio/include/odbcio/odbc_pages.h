// The ODBC read component's pages and insertion wizard, as models: the data-source page (data
// source, user, password, connect, table, columns), the advanced page (query order, condition,
// labels) and the two-page wizard with its own browsing session. Lists are modelled as their
// items and selection; the window layer binds widgets to them and shows their messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controlbase/wizard.h"
#include "lwfc/component_class.h"
#include "odbcread/browsing.h"

namespace odbcio {

class CLWOdbcIOCtrl;

inline constexpr ComponentClass kODBCIOWizardClass{"952E93FC-1B79-11D4-8CC2-00105A5E3416", "Loomwork.ODBCIO.Wizard"};

// Messages of the pages and the wizard.
inline constexpr const char* TEXT_NO_COLUMN_CHOSEN = "Choose at least one column to read.";          // 215
inline constexpr const char* TEXT_SOURCE_NOT_OPENED = "The data source cannot be opened.";         // 216
inline constexpr const char* TEXT_NO_COLUMN_ROWSET = "Couldn't open column rowset";
inline constexpr const char* TEXT_WIZARD_NO_SOURCE = "Cannot Open Data source";

using OdbcMessageFn = std::function<void(const std::string&)>;

// A drop-down list: its items and the selected one (-1 none).
struct OdbcChoiceList {
  std::vector<std::string> items;
  int selected = -1;
  bool enabled = true;
  std::string text() const { return selected >= 0 ? items[static_cast<size_t>(selected)] : std::string(); }
  // Selects the item equal to `text`; none when there is none.
  void select_text(const std::string& text);
};

// A list of several selections.
struct OdbcMultiList {
  std::vector<std::string> items;
  std::vector<bool> selected;
  bool enabled = true;
  void fill(std::vector<std::string> names);
  std::vector<std::string> selection() const;
  void select_names(const std::vector<std::string>& names);
  void select_all(bool on);
};

class OdbcSourcePage {
 public:
  bool OnPropInit(CLWOdbcIOCtrl* control);
  void InitDialog();
  // Connect pressed: the session closed and opened again with the page's values.
  void PressConnect(const OdbcMessageFn& message_box);
  void SelectSource(int index);
  void SelectTable(int index, const OdbcMessageFn& message_box);
  void SetIncludeDates(bool on, const OdbcMessageFn& message_box);
  void SelectColumns(const std::vector<std::string>& names);
  void SelectAll(bool on);
  void Activate();
  void Deactivate();
  // False (with the message) when no column is chosen.
  bool OK(const OdbcMessageFn& message_box);
  void Cancel();
  void OnPropApply(CLWOdbcIOCtrl* control);
  static const char* HelpTopic(bool in_dataflow);

  OdbcChoiceList sources, tables;
  OdbcMultiList columns;
  std::string user, password;
  bool include_dates = true;
  bool connect_enabled = true;
  bool buttons_enabled = false;  // select every column, clear the selection, the dates box
  bool ok_enabled = false;
  const std::vector<std::string>& selected_columns() const { return selected_; }
  const std::string& table() const { return table_; }
  const std::string& dsn() const { return dsn_; }

 private:
  void connect(bool with_message, const OdbcMessageFn& message_box);
  void table_changed(const OdbcMessageFn& message_box, bool relist = false);
  void selection_changed();
  CLWOdbcIOCtrl* control_ = nullptr;
  std::string dsn_, table_;
  std::vector<std::string> selected_;
  bool initialised_ = false;
};

class OdbcAdvancedPage {
 public:
  bool OnPropInit(CLWOdbcIOCtrl* control);
  void Activate();
  void MoveUp(int index);
  void MoveDown(int index);
  void Deactivate();
  void OnPropApply(CLWOdbcIOCtrl* control);
  static const char* HelpTopic(bool in_dataflow);

  std::vector<std::string> order;
  std::string condition;
  bool use_condition = false;  // the condition edit is enabled with it
  bool label_columns = false;
  bool reordered() const { return reordered_; }

 private:
  CLWOdbcIOCtrl* control_ = nullptr;
  std::string table_seen_;
  bool reordered_ = false;
};

// The component's own property sheet over the control a worksheet hosts: the data-source page,
// the advanced page and the general page (the number of outputs, which no page changes). The
// sheet opens on the data-source page.
class OdbcPropertySheet {
 public:
  enum Page { source_page = 0, advanced_page = 1, general_page = 2 };
  OdbcPropertySheet();
  ~OdbcPropertySheet();
  OdbcPropertySheet(const OdbcPropertySheet&) = delete;
  OdbcPropertySheet& operator=(const OdbcPropertySheet&) = delete;

  // Takes the control's values into both pages and lists the data sources (connecting to the
  // control's one without a message); false when `control` is not the ODBC read component.
  bool Open(IUnknown* control);
  // The page shown from now on: the one left is deactivated, the new one activated.
  void Show(Page page);
  Page shown() const { return shown_; }
  // OK: false (with the message) while no column is chosen on the data-source page; otherwise
  // the session closed and both pages applied to the control.
  bool OK(const OdbcMessageFn& message_box);
  // Cancel: the session closed, the control as it was when the sheet opened.
  void Cancel();
  // The help topic of a page.
  const char* HelpTopic(Page page) const;
  int32_t outputs() const;

  OdbcSourcePage source;
  OdbcAdvancedPage advanced;

 private:
  ts::ComPtr<IUnknown> held_;
  CLWOdbcIOCtrl* control_ = nullptr;
  std::vector<std::string> fields_at_open_;
  Page shown_ = source_page;
};

// The control behind `object` when it is the ODBC read component, else null.
CLWOdbcIOCtrl* odbc_control_of(IUnknown* object);

// The wizard's sheet: the source page, then the columns page, over a browsing session of its
// own. `finish_enabled` is the Finish button's state; Next shows on the source page only.
class OdbcWizardSheet {
 public:
  // The source page shown: data sources listed, the one chosen before selected.
  void ActivateSourcePage();
  void SelectSource(int index);
  // Next: false (with the message) while the source cannot be opened.
  bool Next(const OdbcMessageFn& message_box);
  void SelectTable(int index, const OdbcMessageFn& message_box);
  void SetIncludeDates(bool on, const OdbcMessageFn& message_box);
  void SelectColumns(const std::vector<std::string>& names);
  void SelectAll(bool on);
  // Finish on the columns page: the choices taken; false when Finish is not enabled.
  bool Finish();

  OdbcChoiceList sources, tables;
  OdbcMultiList columns;
  std::string user, password;
  bool include_dates = false;
  bool finish_enabled = false;
  bool on_columns_page = false;
  bool connected = false;
  std::string dsn, reported_source, table;
  std::vector<std::string> fields;

 private:
  void refill_columns(const OdbcMessageFn& message_box);
  odbcread::BrowsingSession session_;
};

// What the window layer shows, offered by the program's windows as a service
// (lwfc/service_table.h) that the wizard finds among those its container lends it: the sheet
// run modally, true when it ended with Finish. Without it the wizard is cancelled.
struct OdbcWizardDialogs {
  static constexpr IID iid = ts::make_guid("A4E07B39-6D52-4F8C-93A1-0C5E82D7B164");
  std::function<bool(OdbcWizardSheet&)> sheet;
};

class CODBCIOWizard final : public CLWWizard {
 public:
  const std::string& dsn() const { return dsn_; }

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;

 private:
  std::string dsn_, reported_source_, table_, user_, password_;
  std::vector<std::string> fields_;
};

HRESULT create_odbc_wizard(IUnknown* outer, REFIID riid, void** object);

}  // namespace odbcio
