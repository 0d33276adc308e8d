#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"

#include <algorithm>

namespace {
constexpr size_t kRecentFiles = 4;
}  // namespace

CTessaryApp& CTessaryApp::instance() {
  static CTessaryApp app;
  return app;
}

void CTessaryApp::reset() { instance() = CTessaryApp(); }

void CTessaryApp::AddWorksheet(CTessaryDoc* document) {
  if (document == nullptr) return;
  if (std::find(worksheets_.begin(), worksheets_.end(), document) == worksheets_.end())
    worksheets_.push_back(document);
}

void CTessaryApp::RemoveWorksheet(CTessaryDoc* document) {
  worksheets_.erase(std::remove(worksheets_.begin(), worksheets_.end(), document), worksheets_.end());
}

void CTessaryApp::AddToRecentFileList(const std::string& path) {
  recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
  recent_.insert(recent_.begin(), path);
  if (recent_.size() > kRecentFiles) recent_.resize(kRecentFiles);
}

CTessaryDoc* CTessaryApp::raise_zudaro_doc(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= worksheets_.size()) return nullptr;
  return worksheets_[static_cast<size_t>(index)];
}
