#include "fileio/file_pages.h"

#include <cctype>
#include <charconv>

#include "fileio/data_range.h"
#include "fileio/file_components.h"
#include "fileio/file_messages.h"
#include "fileio/format_types.h"
#include "fileio/path_helpers.h"
#include "fileio/xls_workbook.h"
#include "platform/windows_path.h"

namespace fileio {

namespace {

bool is_read_filter(const CFileFilter* filter) { return dynamic_cast<const CFileFilterRead*>(filter) != nullptr; }

bool parse_page_number(const std::string& text, int32_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

int32_t column_value(const std::string& letters) {
  int64_t v = 0;
  for (char c : letters) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return 0;
    v = v * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    if (v > 1000000) return 0;
  }
  return static_cast<int32_t>(v);
}

RangePageKind range_kind_of(const CFileFilter* filter) {
  return filter != nullptr && is_read_filter(filter) && filter->format_type == kTypeXls ? RangePageKind::spreadsheet
                                                                                      : RangePageKind::plain;
}

}  // namespace

void FileOptionsPage::OnCreate() {
  CFileFilter* filter = page_filter();
  if (filter == nullptr || !in_wizard_) return;
  filter->format_type = is_read_filter(filter) ? GetDefaultReadFilter() : GetDefaultWriteFilter();
}

std::vector<std::string> FileOptionsPage::list_texts() const {
  const bool write = !is_read_filter(page_filter());
  std::vector<std::string> texts;
  for (size_t i = 0; i < OptionListTypes(write).size(); ++i) texts.push_back(OptionListText(write, static_cast<int>(i)));
  return texts;
}

int FileOptionsPage::selected_index() const {
  const CFileFilter* filter = page_filter();
  if (filter == nullptr) return -1;
  const auto types = OptionListTypes(!is_read_filter(filter));
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == filter->format_type) return static_cast<int>(i);
  return -1;
}

bool FileOptionsPage::select(int index) {
  CFileFilter* filter = page_filter();
  if (filter == nullptr) return false;
  const RangePageKind before = range_page_kind();
  const auto types = OptionListTypes(!is_read_filter(filter));
  filter->format_type = index >= 0 && index < static_cast<int>(types.size()) ? types[static_cast<size_t>(index)]
                                                                              : static_cast<uint32_t>(-1);
  return range_page_kind() != before;
}

void FileOptionsPage::set_file_name(const std::string& name) {
  if (CFileFilter* filter = page_filter()) filter->file_name = name;
}

void FileOptionsPage::set_decimal_comma(bool on) {
  if (CFileFilter* filter = page_filter()) filter->decimal_comma = on;
}

void FileOptionsPage::set_relative_name(bool on) {
  if (CFileFilter* filter = page_filter()) filter->relative_name = on;
}

bool FileOptionsPage::decimal_comma_enabled() const {
  const CFileFilter* filter = page_filter();
  return filter != nullptr && IsDelimitedTextType(filter->format_type);
}

bool FileOptionsPage::browse(const FileDialogFn& dialog) {
  CFileFilter* filter = page_filter();
  return filter != nullptr && filter->ChooseFile(dialog);
}

WizardButtons FileOptionsPage::buttons() const {
  const CFileFilter* filter = page_filter();
  const bool named = filter != nullptr && !filter->file_name.empty();
  return {!first_, named, named};
}

RangePageKind FileOptionsPage::range_page_kind() const { return range_kind_of(page_filter()); }

void DataRangePage::OnCreate() {
  const CFileFilter* filter = page_filter();
  DataRange range;
  if (filter != nullptr) ParseDataRange(filter->data_range, range);
  start_row = range.start_row;
  start_column = range.start_column;
  to_last_row = range.end_row <= 0;
  end_row = to_last_row ? 1 : range.end_row;
  to_last_column = range.end_column <= 0;
  end_column = to_last_column ? 1 : range.end_column;
}

bool DataRangePage::take(std::string& refusal) {
  struct Field {
    const char* name;
    int32_t value;
  } const fields[] = {{"start column", start_column}, {"start row", start_row}, {"end column", end_column}, {"end row", end_row}};
  for (const Field& f : fields) {
    if (f.value < kLowest || f.value > kHighest) {
      refusal = std::string("Enter a whole number between 1 and 10000 as the ") + f.name + ".";
      return false;
    }
  }
  if (CFileFilter* filter = page_filter())
    filter->data_range = FormatDataRange(start_row, to_last_row ? -1 : end_row, start_column, to_last_column ? -1 : end_column);
  return true;
}

void SpreadsheetRangePage::OnCreate() {
  const CFileFilter* filter = page_filter();
  text_ = filter != nullptr ? filter->data_range : "";
}

bool SpreadsheetRangePage::load_workbook() {
  set_workbook({}, {});
  const CFileFilter* filter = page_filter();
  if (filter == nullptr || filter->file_name.empty()) return false;
  const std::string full = ResolvePath(filter->file_name, filter->document_path);
  if (is_http_url(full)) return false;
  std::vector<std::string> names;
  std::string problem;
  if (!xls_sheet_names(ts::windows_to_posix_path(full), names, problem)) return false;
  set_workbook(std::move(names), {});
  return true;
}

void SpreadsheetRangePage::set_workbook(std::vector<std::string> sheets, std::vector<NamedRange> ranges) {
  sheets_ = std::move(sheets);
  ranges_ = std::move(ranges);
  sheet_ = range_ = 0;
}

std::vector<std::string> SpreadsheetRangePage::sheet_list() const {
  std::vector<std::string> list = {""};
  list.insert(list.end(), sheets_.begin(), sheets_.end());
  return list;
}

std::vector<std::string> SpreadsheetRangePage::range_list() const {
  std::vector<std::string> list = {""};
  for (const NamedRange& r : ranges_) list.push_back(r.name);
  return list;
}

void SpreadsheetRangePage::select_sheet(int index) {
  sheet_ = index >= 0 && index <= static_cast<int>(sheets_.size()) ? index : 0;
  range_ = 0;
  rebuild();
}

void SpreadsheetRangePage::select_range(int index) {
  range_ = index >= 0 && index <= static_cast<int>(ranges_.size()) ? index : 0;
  sheet_ = 0;
  rebuild();
}

void SpreadsheetRangePage::set_range_text(const std::string& text) {
  text_ = text;
  if (CFileFilter* filter = page_filter()) filter->data_range = text_;
}

void SpreadsheetRangePage::rebuild() {
  if (sheet_ > 0) {
    const size_t bang = text_.find('!');
    const std::string cells = bang == std::string::npos ? "!" + text_ : text_.substr(bang);
    text_ = sheets_[static_cast<size_t>(sheet_ - 1)] + cells;
  } else if (range_ > 0) {
    text_ = ConvertRangeCoord(ranges_[static_cast<size_t>(range_ - 1)].coordinates, [this](int page, std::string& name) {
      if (page < 0 || page >= static_cast<int>(sheets_.size())) return false;
      name = sheets_[static_cast<size_t>(page)];
      return true;
    });
  }
  if (CFileFilter* filter = page_filter()) filter->data_range = text_;
}

std::string ConvertRangeCoord(const std::string& coordinates, const std::function<bool(int, std::string&)>& page_name) {
  const size_t separator = coordinates.find_first_of(":.");
  if (separator == std::string::npos) return coordinates;
  std::string out = coordinates;
  out[separator] = '!';
  int32_t first = 0;
  if (separator > 0 && std::isalpha(static_cast<unsigned char>(out[0]))) {
    first = column_value(out.substr(0, separator));
    std::string name;
    if (first > 0 && page_name(first - 1, name)) out = name + out.substr(separator);
  }
  const size_t dots = out.find("..");
  if (dots == std::string::npos) return out;
  out.replace(dots, 2, ":");
  const size_t next = out.find(':', dots + 1);
  if (next == std::string::npos) return out;
  const int32_t second = column_value(out.substr(dots + 1, next - dots - 1));
  if (second == 0) return out;
  if (second == first) {
    out.erase(dots + 1, next - dots);
  } else {
    std::string name;
    if (page_name(second - 1, name)) out.replace(dots + 1, next - dots, name + "!");
  }
  return out;
}

bool get_page_property(const std::string& name, std::string& value) {
  const CFileFilter* filter = page_filter();
  if (filter == nullptr || name.rfind("Page.", 0) != 0) return false;
  DataRange range;
  ParseDataRange(filter->data_range, range);
  const FileOptionsPage options(false, false);
  if (name == "Page.FileName") value = filter->file_name;
  else if (name == "Page.Format") value = std::to_string(options.selected_index());
  else if (name == "Page.DecimalComma") value = filter->decimal_comma ? "1" : "0";
  else if (name == "Page.RelativeName") value = filter->relative_name ? "1" : "0";
  else if (name == "Page.StartRow") value = std::to_string(range.start_row);
  else if (name == "Page.EndRow") value = std::to_string(range.end_row > 0 ? range.end_row : 1);
  else if (name == "Page.StartColumn") value = std::to_string(range.start_column);
  else if (name == "Page.EndColumn") value = std::to_string(range.end_column > 0 ? range.end_column : 1);
  else if (name == "Page.ToLastRow") value = range.end_row > 0 ? "0" : "1";
  else if (name == "Page.ToLastColumn") value = range.end_column > 0 ? "0" : "1";
  else return false;
  return true;
}

bool put_page_property(const std::string& name, const std::string& value, bool& refused) {
  CFileFilter* filter = page_filter();
  if (filter == nullptr || name.rfind("Page.", 0) != 0) return false;
  FileOptionsPage options(false, false);
  int32_t number = 0;
  const bool numeric = parse_page_number(value, number);
  if (name == "Page.FileName") {
    options.set_file_name(value);
    return true;
  }
  refused = !numeric;
  if (refused) return true;
  if (name == "Page.Format") {
    options.select(number);
  } else if (name == "Page.DecimalComma") {
    options.set_decimal_comma(number != 0);
  } else if (name == "Page.RelativeName") {
    options.set_relative_name(number != 0);
  } else {
    DataRangePage range;
    range.OnCreate();
    if (name == "Page.StartRow") range.start_row = number;
    else if (name == "Page.EndRow") range.end_row = number;
    else if (name == "Page.StartColumn") range.start_column = number;
    else if (name == "Page.EndColumn") range.end_column = number;
    else if (name == "Page.ToLastRow") range.to_last_row = number != 0;
    else if (name == "Page.ToLastColumn") range.to_last_column = number != 0;
    else return false;
    std::string refusal;
    refused = !range.take(refusal);
  }
  return true;
}

namespace {

class FileOptionsPropertyPage final : public CLWPropertyPage {
 public:
  FileOptionsPropertyPage(LWPageInfo info, std::function<std::unique_ptr<CFileFilter>()> make_filter)
      : CLWPropertyPage(std::move(info)), make_filter_(std::move(make_filter)) {}
  bool OnPropInit(CLWOleControl*) override {
    set_page_filter(make_filter_());
    return page_filter() != nullptr;
  }
  void OnPropApply(CLWOleControl* control) override {
    auto* owner = dynamic_cast<CUsesFilter*>(control);
    if (owner != nullptr && page_filter() != nullptr) owner->ApplyFilter(*page_filter());
  }

 private:
  std::function<std::unique_ptr<CFileFilter>()> make_filter_;
};

}  // namespace

std::vector<std::unique_ptr<CLWPropertyPage>> make_file_property_pages(
    std::function<std::unique_ptr<CFileFilter>()> make_filter) {
  const std::unique_ptr<CFileFilter> sample = make_filter();
  const bool write = !is_read_filter(sample.get());
  std::vector<std::string> formats;
  for (size_t i = 0; i < OptionListTypes(write).size(); ++i) formats.push_back(OptionListText(write, static_cast<int>(i)));
  LWPageInfo options{"General",
                     {{LWPageField::text, "Page.FileName", "File name", {}},
                      {LWPageField::radio, "Page.Format", "Format", formats},
                      {LWPageField::check, "Page.DecimalComma", "Decimal comma", {}},
                      {LWPageField::check, "Page.RelativeName", "Relative to the worksheet", {}}}};
  LWPageInfo range{MessageText(62017),
                   {{LWPageField::integer, "Page.StartRow", "Start row", {}},
                    {LWPageField::check, "Page.ToLastRow", "To the last row", {}},
                    {LWPageField::integer, "Page.EndRow", "End row", {}},
                    {LWPageField::integer, "Page.StartColumn", "Start column", {}},
                    {LWPageField::check, "Page.ToLastColumn", "To the last column", {}},
                    {LWPageField::integer, "Page.EndColumn", "End column", {}}}};
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<FileOptionsPropertyPage>(std::move(options), std::move(make_filter)));
  pages.push_back(std::make_unique<CLWPropertyPage>(std::move(range)));
  return pages;
}

}  // namespace fileio
