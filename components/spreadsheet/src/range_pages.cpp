#include "spreadsheet/range_pages.h"

#include <charconv>

namespace spreadsheet {

void RangeGrid::fill(const std::vector<std::string>& ranges) {
  texts = ranges;
  headers.clear();
  for (size_t i = 0; i < texts.size(); ++i) headers.push_back(std::to_string(i + 1));
}

void RangeGrid::resize(size_t count) {
  while (texts.size() < count) {
    texts.emplace_back();
    headers.push_back(std::to_string(texts.size()));
  }
  while (texts.size() > count) {
    texts.pop_back();
    headers.pop_back();
  }
}

bool parse_count_text(const std::string& text, uint32_t& count, std::string& message) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end || value > kMaxRangeCount) {
    message = "Please enter an integer between 0 and 32767.";
    return false;
  }
  count = value;
  return true;
}

CRangePage::CRangePage(WHICHARRAY which)
    : CLWPropertyPage(LWPageInfo{which == INPUT_ARRAY ? "Inputs" : "Outputs", {}}), which_(which) {}

bool CRangePage::OnPropInit(CLWOleControl* control) {
  component_ = dynamic_cast<CLWExcelCtrl*>(control);
  if (component_ == nullptr) return false;
  int32_t inputs = 0, outputs = 0;
  component_->GetPortCounts(&inputs, &outputs);
  count_ = static_cast<uint32_t>(which_ == INPUT_ARRAY ? inputs : outputs);
  const auto& list = which_ == INPUT_ARRAY ? component_->input_ranges() : component_->output_ranges();
  ranges_.clear();
  for (uint32_t i = 0; i < count_; ++i) ranges_.push_back(i < list.size() ? list[i] : std::string());
  return true;
}

void CRangePage::OnInitDialog() {
  previous_count_ = count_;
  grid_.fill(ranges_);
  grid_ready_ = true;
}

bool CRangePage::OnCountChanged(const std::string& text, std::string& message) {
  message.clear();
  uint32_t count = 0;
  if (!parse_count_text(text, count, message)) return false;
  if (component_ != nullptr && component_->InLinkweaverContainer() && count > kMaxDataflowPorts) return false;
  previous_count_ = count_;
  count_ = count;
  if (grid_ready_) grid_.resize(count_);
  return true;
}

bool CRangePage::SetRangeText(size_t row, const std::string& text) {
  if (!grid_ready_ || row >= grid_.texts.size()) return false;
  grid_.texts[row] = text;
  return true;
}

bool CRangePage::OnApply() {
  if (!grid_ready_) return true;
  ranges_.clear();
  for (uint32_t i = 0; i < count_; ++i) ranges_.push_back(i < grid_.texts.size() ? grid_.texts[i] : std::string());
  grid_ready_ = false;
  return true;
}

void CRangePage::OnPropApply(CLWOleControl*) {
  if (component_ == nullptr) return;
  int32_t inputs = 0, outputs = 0;
  component_->GetPortCounts(&inputs, &outputs);
  const int32_t have = which_ == INPUT_ARRAY ? inputs : outputs;
  const int32_t want = static_cast<int32_t>(count_);
  for (int32_t i = have; i > want; --i) which_ == INPUT_ARRAY ? component_->OnRemoveinput() : component_->OnRemoveoutput();
  for (int32_t i = have; i < want; ++i) which_ == INPUT_ARRAY ? component_->OnAddinput() : component_->OnAddoutput();
  component_->ReplaceRanges(which_, ranges_);
  component_->SetModifiedFlag();
}

std::string CRangePage::HelpTopic() const {
  const bool dataflow = component_ != nullptr && component_->InLinkweaverContainer();
  if (which_ == INPUT_ARRAY)
    return dataflow ? "LinkweaverExcel_component_properties_input.html" : "excel_component_properties__inputs.html";
  return dataflow ? "LinkweaverExcel_component_properties_outpu.html" : "excel_component_properties__outputs.html";
}

}  // namespace spreadsheet
