#include "sheetmath/component_sheets.h"

#include <algorithm>
#include <cctype>

#include "controlbase/component_choices.h"
#include "controlbase/property_sheet_model.h"
#include "lwfc/page_help.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

static_assert(static_cast<int>(ComponentSheet::Kind::button) == LWPageField::button, "field kinds differ");

// Components newer than this are not offered.
constexpr uint32_t kInsertableVersion = 100;

}  // namespace

ComponentInsertion::ComponentInsertion() {
  for (const ComponentChoice& c : list_registered_components(ComponentHost::worksheet, kInsertableVersion))
    choices_.push_back({c.display, c.prog_id, c.has_wizard});
  selected_ = choices_.empty() ? -1 : 0;
}

ComponentInsertion::~ComponentInsertion() = default;

void ComponentInsertion::select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(choices_.size()) ? index : -1;
}

bool ComponentInsertion::selection_has_wizard() const {
  return selected_ >= 0 && choices_[static_cast<size_t>(selected_)].has_wizard;
}

std::string ComponentInsertion::finish() const {
  return selected_ >= 0 ? choices_[static_cast<size_t>(selected_)].prog_id : std::string();
}

namespace {

std::string lowered_choice_text(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool choice_word_starts_at(const std::string& text, size_t at) { return at == 0 || text[at - 1] == ' '; }

// A name matches typed text by the first of the three rules that any name meets.
bool choice_matches(const std::string& name, const std::string& typed, int rule) {
  switch (rule) {
    case 0:
      return name.compare(0, typed.size(), typed) == 0;
    case 1:
      for (size_t at = name.find(typed); at != std::string::npos; at = name.find(typed, at + 1))
        if (choice_word_starts_at(name, at)) return true;
      return false;
    default:
      return typed.size() > name.size() && choice_word_starts_at(typed, typed.size() - name.size()) &&
             typed.compare(typed.size() - name.size(), name.size(), name) == 0;
  }
}

}  // namespace

int ComponentInsertion::find(std::string_view typed) const {
  const std::string wanted = lowered_choice_text(typed);
  if (wanted.empty()) return -1;
  for (int rule = 0; rule < 3; ++rule)
    for (size_t k = 0; k < choices_.size(); ++k)
      if (choice_matches(lowered_choice_text(choices_[k].display), wanted, rule)) return static_cast<int>(k);
  return -1;
}

struct ComponentSheet::Model {
  explicit Model(std::vector<ts::ComPtr<IUnknown>> controls) : sheet(std::move(controls)) {}
  PropertySheetModel sheet;
};

namespace {

std::vector<CLWItem*> hosted_control_of(eqRegion* region) {
  auto* item = region != nullptr ? dynamic_cast<CLWEqItem*>(region->component_control_item()) : nullptr;
  if (item == nullptr || item->component_item() == nullptr) return {};
  return {item->component_item()};
}

std::vector<ts::ComPtr<IUnknown>> hosted_controls_of(const std::vector<CLWItem*>& items) {
  std::vector<ts::ComPtr<IUnknown>> controls;
  for (CLWItem* item : items)
    if (item != nullptr && item->control() != nullptr) controls.emplace_back(item->control());
  return controls;
}

// A named property of the control about a page (its help, the caption); empty when it has none.
std::string page_property_of(IUnknown* control, const char* prefix, const std::string& title) {
  ts::ComPtr<ILWProperties> props;
  std::string value;
  if (control == nullptr ||
      FAILED(control->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf()))) ||
      !props || props->GetProperty((prefix + title).c_str(), &value) != S_OK)
    return {};
  return value;
}

}  // namespace

ComponentSheet::ComponentSheet(eqRegion* component_equation) : ComponentSheet(hosted_control_of(component_equation)) {}

ComponentSheet::ComponentSheet(const std::vector<CLWItem*>& items) : ComponentSheet(hosted_controls_of(items)) {}

ComponentSheet::ComponentSheet(IUnknown* control)
    : ComponentSheet(control != nullptr ? std::vector<ts::ComPtr<IUnknown>>{ts::ComPtr<IUnknown>(control)}
                                        : std::vector<ts::ComPtr<IUnknown>>{}) {}

ComponentSheet::ComponentSheet(std::vector<ts::ComPtr<IUnknown>> controls) {
  // The first control's pages are shown, with its help.
  const ts::ComPtr<IUnknown> first = controls.empty() ? ts::ComPtr<IUnknown>() : controls.front();
  model_ = std::make_unique<Model>(std::move(controls));
  ok_ = model_->sheet.load();
  for (const LWPageInfo& info : model_->sheet.pages()) {
    Page page{info.title, {}, page_property_of(first.Get(), kPageHelpProperty, info.title),
              page_property_of(first.Get(), kPageCaptionProperty, info.title)};
    for (const LWPageField& f : info.fields)
      page.fields.push_back({static_cast<Kind>(f.kind), f.property, f.label, f.choices, f.enabled});
    pages_.push_back(std::move(page));
  }
}

ComponentSheet::~ComponentSheet() = default;

const std::string& ComponentSheet::value(size_t page, size_t field) const { return model_->sheet.value(page, field); }

void ComponentSheet::set_value(size_t page, size_t field, const std::string& text) {
  model_->sheet.set_value(page, field, text);
}

bool ComponentSheet::is_modified() const { return model_->sheet.is_modified(); }

bool ComponentSheet::apply(std::string* error, std::string* reason) { return model_->sheet.apply(error, reason); }

bool ComponentSheet::press(size_t page, size_t field) { return model_->sheet.press(page, field); }
