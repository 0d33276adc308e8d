#include "odbcio/odbc_pages.h"

#include <algorithm>
#include <new>

#include "lwfc/service_table.h"
#include "odbc_io_ctrl.h"

namespace odbcio {
namespace {

void show_odbc_message(const OdbcMessageFn& message_box, const std::string& text) {
  if (message_box) message_box(text);
}

}  // namespace

void OdbcChoiceList::select_text(const std::string& text) {
  const auto at = std::find(items.begin(), items.end(), text);
  selected = at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

void OdbcMultiList::fill(std::vector<std::string> names) {
  items = std::move(names);
  selected.assign(items.size(), false);
}

std::vector<std::string> OdbcMultiList::selection() const {
  std::vector<std::string> out;
  for (size_t i = 0; i < items.size(); ++i)
    if (selected[i]) out.push_back(items[i]);
  return out;
}

void OdbcMultiList::select_names(const std::vector<std::string>& names) {
  for (size_t i = 0; i < items.size(); ++i)
    selected[i] = std::find(names.begin(), names.end(), items[i]) != names.end();
}

void OdbcMultiList::select_all(bool on) { selected.assign(items.size(), on); }

// ---- data-source page -----------------------------------------------------------------------

bool OdbcSourcePage::OnPropInit(CLWOdbcIOCtrl* control) {
  control_ = control;
  if (control_ == nullptr) return false;
  dsn_ = control_->dsn;
  table_ = control_->table;
  password = control_->password;
  user = control_->user;
  control_->CopyFields(selected_);
  control_->SetChosen(selected_);
  return true;
}

void OdbcSourcePage::InitDialog() {
  sources.items.clear();
  odbcread::EnumerateDataSources(sources.items);
  sources.select_text(dsn_);
  connect(false, {});
  initialised_ = true;
}

void OdbcSourcePage::connect(bool with_message, const OdbcMessageFn& message_box) {
  if (control_ == nullptr) return;
  odbcread::BrowsingSession& session = control_->session();
  session.DisconnectSession();
  const bool open = session.ConnectSession(dsn_, user, password);
  tables.enabled = columns.enabled = buttons_enabled = open;
  if (!open) {
    if (with_message) show_odbc_message(message_box, TEXT_SOURCE_NOT_OPENED);
    return;
  }
  connect_enabled = false;
  columns.fill({});
  session.ListTables();
  tables.items = session.tables();
  tables.selected = -1;
  if (!table_.empty()) tables.select_text(table_);
  // The column list was just emptied: the page's table is listed again even when it stays.
  table_changed(message_box, true);
}

void OdbcSourcePage::PressConnect(const OdbcMessageFn& message_box) {
  if (control_ != nullptr) control_->session().DisconnectSession();
  connect(true, message_box);
}

void OdbcSourcePage::table_changed(const OdbcMessageFn& message_box, bool relist) {
  if (control_ == nullptr) return;
  if (!relist && tables.text() == table_ && initialised_ && tables.selected >= 0) return;
  if (tables.selected < 0) {
    columns.fill({});
  } else {
    table_ = tables.text();
    odbcread::BrowsingSession& session = control_->session();
    session.ListColumns(table_, include_dates);
    if (session.last_error() == TEXT_NO_COLUMN_ROWSET) show_odbc_message(message_box, TEXT_NO_COLUMN_ROWSET);
    columns.fill(session.listed_columns());
    if (initialised_ && !relist) {
      selected_.clear();
      control_->SetChosen({});
    }
  }
  columns.select_names(selected_);
  selection_changed();
}

void OdbcSourcePage::SelectTable(int index, const OdbcMessageFn& message_box) {
  tables.selected = index >= 0 && index < static_cast<int>(tables.items.size()) ? index : -1;
  table_changed(message_box);
}

void OdbcSourcePage::SelectSource(int index) {
  const int chosen = index >= 0 && index < static_cast<int>(sources.items.size()) ? index : -1;
  if (chosen >= 0 && sources.items[static_cast<size_t>(chosen)] == dsn_) return;
  sources.selected = chosen;
  if (chosen >= 0) dsn_ = sources.text();
  selected_.clear();
  if (control_ != nullptr) control_->SetChosen({});
  tables = {};
  columns = {};
  tables.enabled = columns.enabled = buttons_enabled = false;
  connect_enabled = true;
  ok_enabled = false;
}

void OdbcSourcePage::selection_changed() {
  selected_ = columns.selection();
  ok_enabled = !selected_.empty();
}

void OdbcSourcePage::SelectColumns(const std::vector<std::string>& names) {
  columns.select_names(names);
  selection_changed();
}

void OdbcSourcePage::SetIncludeDates(bool on, const OdbcMessageFn& message_box) {
  include_dates = on;
  if (control_ == nullptr) return;
  odbcread::BrowsingSession& session = control_->session();
  session.ListColumns(table_, include_dates);
  if (session.last_error() == TEXT_NO_COLUMN_ROWSET) show_odbc_message(message_box, TEXT_NO_COLUMN_ROWSET);
  columns.fill(session.listed_columns());
  columns.select_names(selected_);
  selection_changed();
}

void OdbcSourcePage::SelectAll(bool on) {
  columns.select_all(on);
  selection_changed();
}

void OdbcSourcePage::Activate() { columns.select_names(selected_); }

void OdbcSourcePage::Deactivate() {
  if (control_ != nullptr) control_->SetChosen(selected_);
}

bool OdbcSourcePage::OK(const OdbcMessageFn& message_box) {
  if (columns.selection().empty()) {
    show_odbc_message(message_box, TEXT_NO_COLUMN_CHOSEN);
    return false;
  }
  if (control_ != nullptr) {
    control_->SetChosen(selected_);
    control_->session().DisconnectSession();
  }
  return true;
}

void OdbcSourcePage::Cancel() {
  if (control_ != nullptr) control_->session().DisconnectSession();
}

void OdbcSourcePage::OnPropApply(CLWOdbcIOCtrl* control) {
  if (control == nullptr) return;
  control->dsn = dsn_;
  control->table = table_;
  control->password = password;
  control->user = user;
  control->SetFields(selected_);
  control->SetModifiedFlag();
}

const char* OdbcSourcePage::HelpTopic(bool in_dataflow) {
  return in_dataflow ? "LinkweaverODBC_component_properties_datasource.html"
                     : "ODBC_Component_Properties.html#data_source";
}

// ---- advanced page --------------------------------------------------------------------------

bool OdbcAdvancedPage::OnPropInit(CLWOdbcIOCtrl* control) {
  control_ = control;
  if (control_ == nullptr) return false;
  condition = control_->condition;
  use_condition = control_->use_condition;
  label_columns = control_->label_columns;
  control_->CopyFields(order);
  control_->ReconcileFieldOrder(order);
  table_seen_ = control_->table;
  return true;
}

void OdbcAdvancedPage::Activate() {
  if (control_ == nullptr) return;
  const std::string& listed = control_->session().listed_table();
  if (listed != table_seen_) {
    use_condition = false;
    condition.clear();
    table_seen_ = listed;
  }
  control_->ReconcileFieldOrder(order);
}

void OdbcAdvancedPage::MoveUp(int index) {
  if (index <= 0 || index >= static_cast<int>(order.size())) return;
  std::swap(order[static_cast<size_t>(index)], order[static_cast<size_t>(index - 1)]);
  reordered_ = true;
}

void OdbcAdvancedPage::MoveDown(int index) {
  if (index < 0 || index + 1 >= static_cast<int>(order.size())) return;
  std::swap(order[static_cast<size_t>(index)], order[static_cast<size_t>(index + 1)]);
  reordered_ = true;
}

void OdbcAdvancedPage::Deactivate() {
  if (control_ != nullptr) control_->SetFields(order);
}

void OdbcAdvancedPage::OnPropApply(CLWOdbcIOCtrl* control) {
  if (control == nullptr) return;
  control->condition = condition;
  control->use_condition = use_condition;
  control->label_columns = label_columns;
  control->SetModifiedFlag();
  if (!reordered_) control->ReconcileFieldOrder(order);
  control->SetFields(order);
}

const char* OdbcAdvancedPage::HelpTopic(bool in_dataflow) {
  return in_dataflow ? "LinkweaverODBC_component_properties_advanced.html" : "ODBC_Component_Properties.html#advanced";
}

// ---- the component's own sheet -------------------------------------------------------------

CLWOdbcIOCtrl* odbc_control_of(IUnknown* object) {
  void* found = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(ILWOdbcIO::iid, &found)) || found == nullptr) return nullptr;
  auto* face = static_cast<ILWOdbcIO*>(found);
  auto* control = static_cast<CLWOdbcIOCtrl*>(face);
  // The caller holds the control; the reference taken here is given back.
  face->Release();
  return control;
}

OdbcPropertySheet::OdbcPropertySheet() = default;

OdbcPropertySheet::~OdbcPropertySheet() {
  if (control_ != nullptr) control_->session().DisconnectSession();
}

bool OdbcPropertySheet::Open(IUnknown* control) {
  CLWOdbcIOCtrl* found = odbc_control_of(control);
  if (found == nullptr || !source.OnPropInit(found) || !advanced.OnPropInit(found)) return false;
  held_ = ts::ComPtr<IUnknown>(control);
  control_ = found;
  control_->CopyFields(fields_at_open_);
  source.InitDialog();
  shown_ = source_page;
  return true;
}

void OdbcPropertySheet::Show(Page page) {
  if (control_ == nullptr || page == shown_) return;
  if (shown_ == source_page) source.Deactivate();
  if (shown_ == advanced_page) advanced.Deactivate();
  shown_ = page;
  if (page == source_page) source.Activate();
  if (page == advanced_page) advanced.Activate();
}

bool OdbcPropertySheet::OK(const OdbcMessageFn& message_box) {
  if (control_ == nullptr) return false;
  // The advanced page shown last hands its order on before the pages are applied.
  if (shown_ == advanced_page) advanced.Deactivate();
  if (!source.OK(message_box)) return false;
  source.OnPropApply(control_);
  advanced.OnPropApply(control_);
  return true;
}

void OdbcPropertySheet::Cancel() {
  source.Cancel();
  // Leaving the advanced page handed its order to the control: a cancelled sheet takes it back.
  if (control_ != nullptr) control_->SetFields(fields_at_open_);
}

const char* OdbcPropertySheet::HelpTopic(Page page) const {
  const bool dataflow = control_ != nullptr && control_->InLinkweaverContainer();
  return page == advanced_page ? OdbcAdvancedPage::HelpTopic(dataflow) : OdbcSourcePage::HelpTopic(dataflow);
}

int32_t OdbcPropertySheet::outputs() const { return control_ != nullptr ? control_->output_ports() : 0; }

// ---- wizard ---------------------------------------------------------------------------------

void OdbcWizardSheet::ActivateSourcePage() {
  on_columns_page = false;
  finish_enabled = false;
  sources.items.clear();
  odbcread::EnumerateDataSources(sources.items);
  sources.select_text(dsn);
}

void OdbcWizardSheet::SelectSource(int index) {
  sources.selected = index >= 0 && index < static_cast<int>(sources.items.size()) ? index : -1;
  if (connected) session_.DisconnectSession();
  connected = false;
}

bool OdbcWizardSheet::Next(const OdbcMessageFn& message_box) {
  dsn = sources.text();
  if (!connected) {
    session_.DisconnectSession();
    connected = session_.ConnectSession(dsn, user, password);
    if (!connected) show_odbc_message(message_box, TEXT_WIZARD_NO_SOURCE);
  }
  if (!connected) {
    finish_enabled = false;
    return false;
  }
  on_columns_page = true;
  reported_source = dsn;
  session_.ListTables();
  tables.items = session_.tables();
  tables.select_text(table);
  refill_columns(message_box);
  return true;
}

void OdbcWizardSheet::refill_columns(const OdbcMessageFn& message_box) {
  if (tables.selected < 0) {
    columns.fill({});
  } else {
    session_.ListColumns(tables.text(), include_dates);
    if (session_.last_error() == TEXT_NO_COLUMN_ROWSET) show_odbc_message(message_box, TEXT_NO_COLUMN_ROWSET);
    columns.fill(session_.listed_columns());
  }
  finish_enabled = !columns.selection().empty();
}

void OdbcWizardSheet::SelectTable(int index, const OdbcMessageFn& message_box) {
  tables.selected = index >= 0 && index < static_cast<int>(tables.items.size()) ? index : -1;
  refill_columns(message_box);
}

void OdbcWizardSheet::SetIncludeDates(bool on, const OdbcMessageFn& message_box) {
  include_dates = on;
  refill_columns(message_box);
}

void OdbcWizardSheet::SelectColumns(const std::vector<std::string>& names) {
  columns.select_names(names);
  finish_enabled = !columns.selection().empty();
}

void OdbcWizardSheet::SelectAll(bool on) {
  columns.select_all(on);
  finish_enabled = !columns.selection().empty();
}

bool OdbcWizardSheet::Finish() {
  if (!on_columns_page || !finish_enabled) return false;
  table = tables.text();
  fields = columns.selection();
  session_.DisconnectSession();
  connected = false;
  return true;
}

unsigned CODBCIOWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  const auto dialogs = lwfc::find_service_table<OdbcWizardDialogs>(wizard_services());
  if (!dialogs || !dialogs->table().sheet) return 2;
  OdbcWizardSheet sheet;
  if (!dialogs->table().sheet(sheet)) return 2;
  dsn_ = sheet.dsn;
  reported_source_ = sheet.reported_source;
  table_ = sheet.table;
  fields_ = sheet.fields;
  user_ = sheet.user;
  password_ = sheet.password;
  *clsid = kLWOdbcIOClass.clsid;
  return 1;
}

bool CODBCIOWizard::OnPreInitObject(ILWObject* object) {
  CLWOdbcIOCtrl* control = odbc_control_of(object);
  if (control == nullptr) return false;
  control->dsn = dsn_;
  control->reported_source = reported_source_;
  control->table = table_;
  control->SetFields(fields_);
  control->user = user_;
  control->password = password_;
  return true;
}

HRESULT create_odbc_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CODBCIOWizard>(outer, riid, object);
}

}  // namespace odbcio
