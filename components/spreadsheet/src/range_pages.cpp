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

namespace {

LWPageInfo range_page_info(WHICHARRAY which) {
  const bool inputs = which == INPUT_ARRAY;
  LWPageInfo info{inputs ? "Inputs" : "Outputs", {}};
  info.fields.push_back({LWPageField::integer, inputs ? "InputCount" : "OutputCount",
                         inputs ? "Number of inputs" : "Number of outputs", {}});
  info.fields.push_back({LWPageField::text, inputs ? "InputRanges" : "OutputRanges",
                         "Ranges, one per port, separated by \";\"", {}});
  return info;
}

}  // namespace

std::string join_range_texts(const std::vector<std::string>& ranges) {
  std::string out;
  for (size_t i = 0; i < ranges.size(); ++i) out += (i > 0 ? ";" : "") + ranges[i];
  return out;
}

std::vector<std::string> split_range_texts(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t first = part.find_first_not_of(" \t");
    const size_t last = part.find_last_not_of(" \t");
    out.push_back(first == std::string::npos ? std::string() : part.substr(first, last - first + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

bool set_port_count(CLWExcelCtrl& component, WHICHARRAY which, uint32_t count) {
  if (count > kMaxRangeCount) return false;
  int32_t inputs = 0, outputs = 0;
  component.GetPortCounts(&inputs, &outputs);
  const int32_t have = which == INPUT_ARRAY ? inputs : outputs;
  const int32_t want = static_cast<int32_t>(count);
  for (int32_t i = have; i > want; --i) which == INPUT_ARRAY ? component.OnRemoveinput() : component.OnRemoveoutput();
  for (int32_t i = have; i < want; ++i) which == INPUT_ARRAY ? component.OnAddinput() : component.OnAddoutput();
  component.SetModifiedFlag();
  component.GetPortCounts(&inputs, &outputs);
  return (which == INPUT_ARRAY ? inputs : outputs) == want;
}

CRangePage::CRangePage(WHICHARRAY which) : CLWPropertyPage(range_page_info(which)), which_(which) {}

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
  read_back_ = true;
  return true;
}

void CRangePage::OnPropApply(CLWOleControl*) {
  // A sheet that edited the page's fields has set them through the named properties already.
  if (component_ == nullptr || !read_back_) return;
  read_back_ = false;
  set_port_count(*component_, which_, count_);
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
