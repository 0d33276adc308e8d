#include "controlbase/property_sheet_model.h"

#include <charconv>

#include "platform/error_info.h"

namespace {

bool collect_page(const LWPageInfo& page, void* data) {
  static_cast<std::vector<LWPageInfo>*>(data)->push_back(page);
  return true;
}

template <class I>
ts::ComPtr<I> query(IUnknown* object) {
  ts::ComPtr<I> out;
  void* found = nullptr;
  if (object != nullptr && SUCCEEDED(object->QueryInterface(I::iid, &found))) out.Attach(static_cast<I*>(found));
  return out;
}

// Values compare by kind: numbers as numbers, texts exactly.
bool same_value(LWPageField::Kind kind, const std::string& a, const std::string& b) {
  if (kind == LWPageField::text || kind == LWPageField::font) return a == b;
  double x = 0, y = 0;
  auto [pa, ea] = std::from_chars(a.data(), a.data() + a.size(), x);
  auto [pb, eb] = std::from_chars(b.data(), b.data() + b.size(), y);
  if (ea != std::errc() || eb != std::errc() || pa != a.data() + a.size() || pb != b.data() + b.size()) return a == b;
  return x == y;
}

// What a field's text becomes on its way to the control.
std::string written_value(LWPageField::Kind kind, const std::string& text) {
  if (kind == LWPageField::check) return text == "1" ? "1" : "0";
  return text;
}

}  // namespace

PropertySheetModel::PropertySheetModel(std::vector<ts::ComPtr<IUnknown>> objects) : objects_(std::move(objects)) {}

PropertySheetModel::~PropertySheetModel() {
  if (!loaded_) return;
  for (const auto& object : objects_)
    if (auto sheet = query<ILWPropSheet>(object.Get())) sheet->ReleasePages();
}

std::string PropertySheetModel::merged_value(LWPageField::Kind kind) {
  switch (kind) {
    case LWPageField::text:
    case LWPageField::font:
    case LWPageField::button: return {};
    case LWPageField::check: return "2";
    case LWPageField::radio: return "-1";
    case LWPageField::integer:
    case LWPageField::real: return "0";
  }
  return {};
}

std::string PropertySheetModel::read_field(const LWPageField& field) const {
  std::string result;
  if (field.kind == LWPageField::button) return result;
  bool have = false;
  for (const auto& object : objects_) {
    auto props = query<ILWProperties>(object.Get());
    std::string v;
    if (!props || FAILED(props->GetProperty(field.property.c_str(), &v))) continue;
    if (!have) {
      result = v;
      have = true;
    } else if (!same_value(field.kind, result, v)) {
      return merged_value(field.kind);
    }
  }
  return result;
}

bool PropertySheetModel::load() {
  pages_.clear();
  states_.clear();
  modified_ = false;
  if (objects_.empty()) return false;
  auto sheet = query<ILWPropSheet>(objects_.front().Get());
  if (!sheet || FAILED(sheet->AddPages(&collect_page, &pages_))) return false;
  loaded_ = true;
  for (size_t i = 1; i < objects_.size(); ++i) {
    std::vector<LWPageInfo> ignored;
    if (auto other = query<ILWPropSheet>(objects_[i].Get())) other->AddPages(&collect_page, &ignored);
  }
  states_.resize(pages_.size());
  for (size_t p = 0; p < pages_.size(); ++p) read_page(p);
  return true;
}

void PropertySheetModel::read_page(size_t page) {
  std::vector<FieldState>& states = states_[page];
  states.clear();
  for (const LWPageField& field : pages_[page].fields) states.push_back({read_field(field), false});
}

bool PropertySheetModel::press(size_t page, size_t field) {
  if (page >= pages_.size() || field >= pages_[page].fields.size()) return false;
  const LWPageField& button = pages_[page].fields[field];
  if (button.kind != LWPageField::button) return false;
  bool taken = false;
  for (const auto& object : objects_)
    if (auto props = query<ILWProperties>(object.Get()))
      taken = SUCCEEDED(props->SetProperty(button.property.c_str(), "1")) || taken;
  read_page(page);
  modified_ = false;
  for (const auto& states : states_)
    for (const FieldState& state : states) modified_ = modified_ || state.changed;
  return taken;
}

const std::string& PropertySheetModel::value(size_t page, size_t field) const {
  static const std::string none;
  if (page >= states_.size() || field >= states_[page].size()) return none;
  return states_[page][field].value;
}

bool PropertySheetModel::is_changed(size_t page, size_t field) const {
  return page < states_.size() && field < states_[page].size() && states_[page][field].changed;
}

void PropertySheetModel::set_value(size_t page, size_t field, const std::string& text) {
  if (page >= states_.size() || field >= states_[page].size()) return;
  FieldState& state = states_[page][field];
  if (state.value == text) return;
  state.value = text;
  state.changed = true;
  modified_ = true;
}

bool PropertySheetModel::apply(std::string* error, std::string* reason) {
  for (size_t p = 0; p < pages_.size(); ++p) {
    for (size_t f = 0; f < pages_[p].fields.size(); ++f) {
      FieldState& state = states_[p][f];
      if (!state.changed) continue;
      const LWPageField& field = pages_[p].fields[f];
      const std::string text = written_value(field.kind, state.value);
      for (const auto& object : objects_) {
        auto props = query<ILWProperties>(object.Get());
        if (!props) continue;
        (void)ts::take_error_description();  // none left over from an earlier call
        const HRESULT hr = props->SetProperty(field.property.c_str(), text.c_str());
        if (hr == DISP_E_UNKNOWNNAME) continue;
        if (FAILED(hr)) {
          if (error != nullptr) *error = field.label.empty() ? field.property : field.label;
          const std::string why = ts::take_error_description();
          if (reason != nullptr) *reason = why;
          return false;
        }
      }
      state.changed = false;
    }
  }
  for (const auto& object : objects_)
    if (auto sheet = query<ILWPropSheet>(object.Get())) sheet->ApplyPages();
  modified_ = false;
  return true;
}
