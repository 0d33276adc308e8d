#include "fileio/file_wizards.h"

#include <new>

#include "controlbase/registration.h"
#include "fileio/file_components.h"
#include "fileio/file_messages.h"
#include "lwfc/service_table.h"

namespace fileio {

namespace {

bool page_filter_is_read() { return dynamic_cast<CFileFilterRead*>(page_filter()) != nullptr; }

}  // namespace

template <FileWizardKind Kind>
HRESULT create_file_wizard(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* w = new (std::nothrow) CFileWizard(Kind);
  if (w == nullptr) return E_OUTOFMEMORY;
  w->AddRef();
  const HRESULT hr = w->QueryInterface(riid, object);
  w->Release();
  return hr;
}

template HRESULT create_file_wizard<FileWizardKind::read_or_write>(IUnknown*, REFIID, void**);
template HRESULT create_file_wizard<FileWizardKind::input>(IUnknown*, REFIID, void**);
template HRESULT create_file_wizard<FileWizardKind::output>(IUnknown*, REFIID, void**);

FileWizardModel::FileWizardModel(FileWizardKind kind, bool fresh_filter) : kind_(kind) {
  if (!fresh_filter) return;
  if (kind == FileWizardKind::output) set_page_filter(std::make_unique<CFileFilterWrite>());
  else set_page_filter(std::make_unique<CFileFilterRead>());
}

std::vector<FileWizardPage> FileWizardModel::pages() const {
  if (kind_ == FileWizardKind::read_or_write)
    return {FileWizardPage::read_or_write, FileWizardPage::options, FileWizardPage::range};
  return {FileWizardPage::options, FileWizardPage::range};
}

void FileWizardModel::start() {
  const CFileFilter* filter = page_filter();
  if (filter == nullptr || filter->file_name.empty()) return;
  if (kind_ == FileWizardKind::input) SetDefaultReadFilter(filter->format_type);
  if (kind_ == FileWizardKind::output) SetDefaultWriteFilter(filter->format_type);
}

void FileWizardModel::next_from_read_or_write() {
  if (!write_ && !page_filter_is_read()) set_page_filter(std::make_unique<CFileFilterRead>());
  if (write_ && page_filter_is_read()) set_page_filter(std::make_unique<CFileFilterWrite>());
}

CLSID FileWizardModel::finish() {
  const CFileFilter* filter = page_filter();
  const bool read = kind_ == FileWizardKind::input || (kind_ == FileWizardKind::read_or_write && page_filter_is_read());
  const uint32_t type = filter != nullptr ? filter->format_type : 0;
  if (read) SetDefaultReadFilter(type);
  else SetDefaultWriteFilter(type);
  return read ? kFileIOReadClass.clsid : kFileIOWriteClass.clsid;
}

bool run_file_wizard(FileWizardModel& model, IUnknown* services) {
  const auto windows = lwfc::find_service_table<FileWizardWindows>(services);
  return windows && show_file_wizard(windows->table(), model);
}

unsigned CFileWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  FileWizardModel model(kind_, true);
  model.start();
  if (!run_file_wizard(model, wizard_services())) return 2;
  *clsid = model.finish();
  return 1;
}

bool CFileWizard::OnPreInitObject(ILWObject* object) {
  auto* owner = dynamic_cast<CUsesFilter*>(object);
  if (owner != nullptr && page_filter() != nullptr) owner->ApplyFilter(*page_filter());
  return true;
}

bool register_file_component_keys() {
  bool ok = TsxAddCtrlFlagsKey(kFileIOReadClass.prog_id, 0, 7) && TsxAddCtrlFlagsKey(kFileIOWriteClass.prog_id, 0, 7);
  for (const char* wizard : {kFileIOWizardClass.prog_id, kFileInputWizardClass.prog_id, kFileOutputWizardClass.prog_id})
    ok = TsxAddWizardKey(wizard, 7) && ok;
  return TsxAddTsxKey(kFileIOWizardClass.prog_id, MessageText(8).c_str(), 7) && ok;
}

}  // namespace fileio
