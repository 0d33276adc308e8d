#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"

#include "app/sheet_core.h"
#include "app/tsry_app.h"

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

void CTessaryApp::set_smart_equal_signs(bool on) { theDll().SetCtxtEqual(on ? 1 : 0); }
bool CTessaryApp::smart_equal_signs() { return theDll().GetCtxtEqual() != 0; }
void CTessaryApp::set_implied_multiply(bool on) { theDll().SetImpliedMultiply(on ? 1 : 0); }
bool CTessaryApp::implied_multiply() { return theDll().GetImpliedMultiply() != 0; }

long CTessaryApp::annotation_color() {
  const tsryRGBcolor* colour = TsryApp::Instance().GetAnnotationColor();
  if (colour == nullptr) return 0x008000;
  return (long{colour->red()} << 16) | (long{colour->green()} << 8) | colour->blue();
}

void CTessaryApp::set_annotation_color(long rgb) {
  TsryApp::SetAnnotationColor(tsryRGBcolor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                           static_cast<uint8_t>(rgb)));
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
