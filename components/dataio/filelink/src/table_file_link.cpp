#include "datafilelink/table_file_link.h"

#include <memory>

#include "datatables/table_file_filter.h"
#include "fileio/file_components.h"
#include "fileio/file_filter.h"
#include "fileio/file_wizards.h"

namespace dataio {

namespace {

// A table's filter over a read or write file format filter.
class FileFormatTableFilter final : public TableFileFilter {
 public:
  explicit FileFormatTableFilter(bool write) {
    if (write) filter_ = std::make_unique<fileio::CFileFilterWrite>();
    else filter_ = std::make_unique<fileio::CFileFilterRead>();
  }
  explicit FileFormatTableFilter(std::unique_ptr<fileio::CFileFilter> filter) : filter_(std::move(filter)) {}

  std::string GetFileName() const override { return filter_->file_name; }
  std::string GetErrorText() const override {
    std::string text;
    if (!filter_->GetErrorText(text)) return {};
    if (!filter_->error_detail.empty()) text += " (" + filter_->error_detail + ")";
    return text;
  }
  bool Read(CLWDataValue& value) override {
    auto* read = dynamic_cast<fileio::CFileFilterRead*>(filter_.get());
    return read != nullptr && read->Read(value);
  }
  bool Write(const CLWDataValue& value) override {
    auto* write = dynamic_cast<fileio::CFileFilterWrite*>(filter_.get());
    // The writer only reads the value.
    return write != nullptr && write->Write(const_cast<CLWDataValue&>(value));
  }
  void SetDocumentPath(const std::string& path) override { filter_->document_path = path; }
  void DoPropExchange(CPropExchange& px) override { filter_->DoPropExchange(px); }
  void CopyFrom(const TableFileFilter& other) override {
    if (const auto* o = dynamic_cast<const FileFormatTableFilter*>(&other)) filter_->CopyFrom(*o->filter_);
  }

  fileio::CFileFilter& filter() { return *filter_; }

 private:
  std::unique_ptr<fileio::CFileFilter> filter_;
};

// The input (read) or output (write) wizard over a copy of the table's page filter, in the
// window the table's site offers; the page filter takes what the wizard chose when it finished.
bool run_table_wizard_over_file_filter(TableFileFilter& page_filter, bool write, IUnknown* site) {
  auto* page = dynamic_cast<FileFormatTableFilter*>(&page_filter);
  if (page == nullptr) return false;
  fileio::set_page_filter(page->filter().Clone());
  fileio::FileWizardModel model(write ? fileio::FileWizardKind::output : fileio::FileWizardKind::input, false);
  model.start();
  const bool finished = fileio::run_file_wizard(model, site);
  if (finished && fileio::page_filter() != nullptr) {
    model.finish();
    page->filter().CopyFrom(*fileio::page_filter());
  }
  fileio::set_page_filter(nullptr);
  return finished;
}

}  // namespace

void connect_table_files() {
  set_table_filter_maker([](bool write) { return std::make_unique<FileFormatTableFilter>(write); });
  set_table_file_wizard(run_table_wizard_over_file_filter);
}

}  // namespace dataio
