#include "htmlimport/web_page_import.h"

#include <utility>

#include "htmlimport/html_reader.h"
#include "platform/access_gate.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/worksheet_consent.h"

namespace {

// Compute-engine messages stay off while the page is read.
class QuietEngine {
 public:
  explicit QuietEngine(docDocument& doc) : doc_(doc), was_(doc.compute_messages_off()) {
    doc_.disable_compute_messages(true);
  }
  ~QuietEngine() { doc_.disable_compute_messages(was_); }
  QuietEngine(const QuietEngine&) = delete;
  QuietEngine& operator=(const QuietEngine&) = delete;

 private:
  docDocument& doc_;
  bool was_;
};

std::string failure_text(const HTMLReader& reader, const std::string& source) {
  std::string lines = source + ":";
  for (const std::string& l : reader.report()) lines += " " + l;
  if (reader.report().empty()) lines += " no reason given";
  std::string text = Msg("WebPageImportFailed");
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, lines);
  return text;
}

}  // namespace

WebPageImport::WebPageImport() = default;

WebPageImport::~WebPageImport() { release_pending(); }

void WebPageImport::release_pending() {
  if (pending_ != nullptr) pending_->Release();
  pending_ = nullptr;
}

bool WebPageImport::import_html(docDocument& doc, const std::string& path,
                                const std::string& remote, bool* has_data, bool probe,
                                std::string* message) {
  if (has_data != nullptr) *has_data = false;
  QuietEngine quiet(doc);
  // What the page names beyond its folder (pictures, data files, web addresses) is asked of
  // the worksheet's consent, as its calculations are.
  const ts::access::GateScope gate(doc.consent().get());
  const std::string& source = !remote.empty() ? remote : path;
  uint8_t mathml = 0;
  if (probe) {
    release_pending();
    ts::ComPtr<HTMLReader> reader = ts::make_com<HTMLReader>();
    const HRESULT hr = reader->Probe(source.c_str(), &doc, &mathml);
    if (FAILED(hr)) {
      if (message != nullptr) *message = failure_text(*reader, source);
      return false;
    }
    pending_ = reader.Detach();
    return true;
  }
  const bool finishing = pending_ != nullptr;
  const ts::ComPtr<HTMLReader> reader =
      finishing ? ts::adopt(std::exchange(pending_, nullptr)) : ts::make_com<HTMLReader>();
  const HRESULT hr = finishing ? reader->FinishImport()
                               : reader->Import(remote.empty() ? path.c_str() : remote.c_str(),
                                                remote.empty() ? nullptr : path.c_str(), &doc,
                                                &mathml);
  doc.set_handbook_region_tag_ub(doc.get_last_region_tag());
  if (SUCCEEDED(hr)) {
    doc.force_region_update(nullptr);
    if (has_data != nullptr) *has_data = true;
  } else if (message != nullptr) {
    *message = failure_text(*reader, source);
  }
  return SUCCEEDED(hr);
}
