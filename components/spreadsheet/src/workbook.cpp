#include "spreadsheet/workbook.h"

#include <filesystem>
#include <system_error>

#include "lwfc/control_interfaces.h"

namespace spreadsheet {
namespace {

class CalcWorkbook final : public ts::ComObject<CalcWorkbook, ISpreadsheetDocument> {
 public:
  CalcWorkbook(std::shared_ptr<CalcBridge> bridge, const CLSID& document_class, std::string id)
      : bridge_(std::move(bridge)), class_(document_class), id_(std::move(id)) {}

  CLSID DocumentClass() override { return class_; }

  BridgeReply Call(const std::string& verb, const std::vector<std::string>& arguments) override {
    std::vector<std::string> fields = {verb, id_};
    fields.insert(fields.end(), arguments.begin(), arguments.end());
    return bridge_->request(fields);
  }

  ~CalcWorkbook() override {
    if (bridge_->running()) bridge_->request({"close", id_});
  }

 private:
  std::shared_ptr<CalcBridge> bridge_;
  CLSID class_;
  std::string id_;
};

}  // namespace

bool open_workbook(const std::shared_ptr<CalcBridge>& bridge, const CLSID& document_class,
                   const std::string& name, uint32_t flags, ts::ComPtr<ISpreadsheetDocument>& out,
                   std::string& error) {
  out.Reset();
  if (!bridge || !bridge->running()) {
    error = "The spreadsheet program is not running.";
    return false;
  }
  BridgeReply reply;
  if ((flags & LWBUDDY_NEW) != 0 || name.empty()) {
    reply = bridge->request({"new"});
  } else if ((flags & LWBUDDY_LINK) != 0) {
    reply = bridge->request({"open", name});
  } else {
    // An embedded copy: the document works on a copy in the program's private folder.
    std::error_code ec;
    const std::filesystem::path source(name);
    if (!std::filesystem::is_regular_file(source, ec)) {
      error = "The workbook \"" + name + "\" does not exist.";
      return false;
    }
    const auto copy = std::filesystem::path(bridge->profile_folder()) / ("embedded" + source.extension().string());
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "The workbook \"" + name + "\" cannot be copied: " + ec.message();
      return false;
    }
    reply = bridge->request({"open", copy.string()});
  }
  if (!reply.ok || reply.fields.size() != 1) {
    error = reply.ok ? "The spreadsheet program gave no workbook." : reply.text;
    return false;
  }
  out = ts::make_com<CalcWorkbook>(bridge, document_class, reply.fields[0]);
  return true;
}

}  // namespace spreadsheet
