#include "spreadsheet/workbook.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The files in the program's private folder through which a workbook goes to the worksheet and
// comes back from it (two names: the program may hold on to the one it opened).
std::filesystem::path stored_workbook_path(const std::string& folder, bool saving) {
  return std::filesystem::path(folder) / (saving ? "kept.ods" : "stored.ods");
}

ts::ComPtr<ISpreadsheetDocument> workbook_of(const std::shared_ptr<CalcBridge>& bridge, const CLSID& document_class,
                                             const BridgeReply& reply, std::string& error) {
  if (!reply.ok || reply.fields.size() != 1) {
    error = reply.ok ? "The spreadsheet program gave no workbook." : reply.text;
    return {};
  }
  return ts::make_com<CalcWorkbook>(bridge, document_class, reply.fields[0]);
}

}  // namespace

bool store_workbook(ISpreadsheetDocument& document, const std::string& folder, std::string& bytes,
                    std::string& error) {
  if (folder.empty()) {
    error = "The spreadsheet program has no private folder.";
    return false;
  }
  const std::filesystem::path path = stored_workbook_path(folder, true);
  const BridgeReply reply = document.Call("save", {path.string()});
  if (!reply.ok) {
    error = reply.text;
    return false;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kStoredWorkbookLimit) {
    error = ec ? "The saved workbook cannot be read: " + ec.message() : "The workbook is too large to keep in the worksheet.";
    std::filesystem::remove(path, ec);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(path, ec);
  if (read.size() != size) {
    error = "The saved workbook cannot be read.";
    return false;
  }
  bytes = std::move(read);
  return true;
}

bool open_stored_workbook(const std::shared_ptr<CalcBridge>& bridge, const CLSID& document_class,
                          const std::string& bytes, ts::ComPtr<ISpreadsheetDocument>& out, std::string& error) {
  out.Reset();
  if (!bridge || !bridge->running()) {
    error = "The spreadsheet program is not running.";
    return false;
  }
  const std::filesystem::path path = stored_workbook_path(bridge->profile_folder(), false);
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      error = "The workbook kept in the worksheet cannot be written to " + path.string() + ".";
      return false;
    }
  }
  const BridgeReply reply = bridge->request({"open", path.string()});
  // The program holds what it read; the file is not needed again.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  out = workbook_of(bridge, document_class, reply, error);
  return static_cast<bool>(out);
}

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
  out = workbook_of(bridge, document_class, reply, error);
  return static_cast<bool>(out);
}

}  // namespace spreadsheet
