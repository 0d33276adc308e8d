#include <charconv>

#include "fileio/data_range.h"
#include "fileio/file_components.h"
#include "fileio/file_face.h"
#include "fileio/file_messages.h"
#include "fileio/file_pages.h"
#include "lwfc/service_table.h"

namespace fileio {

namespace {

constexpr uint32_t file_version(uint32_t major, uint32_t minor) { return (major << 16) | minor; }
constexpr uint32_t kCurrentFileVersion = file_version(11, 0);

struct PageFilterSlot {
  std::unique_ptr<CFileFilter> filter;
};

PageFilterSlot& page_slot() {
  static PageFilterSlot slot;
  return slot;
}

bool parse_whole(const std::string& text, int32_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

CFileFilter* page_filter() { return page_slot().filter.get(); }
void set_page_filter(std::unique_ptr<CFileFilter> filter) {
  if (filter.get() != page_slot().filter.get()) page_slot().filter = std::move(filter);
}
FileDialogFn file_dialog_of(ILWObject& control) {
  const auto offered = lwfc::find_service_table<FileDialogs>(lwfc::container_site_of(control).Get());
  return offered ? offered->table().file_dialog : FileDialogFn{};
}

std::optional<bool> ask_question(ILWObject& control, const std::string& text) {
  const auto offered = lwfc::find_service_table<FileDialogs>(lwfc::container_site_of(control).Get());
  if (!offered || !offered->table().ask) return std::nullopt;
  return offered->table().ask(text);
}

CFileIOCtrl::CFileIOCtrl(int32_t inputs, int32_t outputs, int message) {
  // A component without inputs reads its file.
  const bool reading = inputs == 0;
  face_.SetPicture(kFilePictureSize, [reading](ILWCanvas& canvas, const LWRect& r) { draw_file_picture(canvas, r, reading); });
  face_.SetPlacement(1);
  face_.SetCaption(kNoFileCaption);
  const LWRect natural = face_.NaturalRect();
  extent_ = {natural.right - natural.left, natural.bottom - natural.top};
  CLWComponentBase::SetNumInputs(inputs);
  CLWComponentBase::SetNumOutputs(outputs);
  set_label(MessageText(message));
  set_icon(message);
}

void CFileIOCtrl::SetLabelText(const std::string& text) {
  face_.SetCaption(text.empty() ? kNoFileCaption : text);
  NotifyChanged(LWCHANGE_REDRAW);
}

void CFileIOCtrl::ShowFileName() {
  if (CFileFilter* filter = GetFilter()) SetLabelText(filter->GetFileName(true));
}

void CFileIOCtrl::OnSetDocumentPath(const char* path) {
  CFileFilter* filter = GetFilter();
  if (filter == nullptr) return;
  filter->document_path = path != nullptr ? path : "";
  ShowFileName();
  SetModifiedFlag();
}

bool CFileIOCtrl::ChooseFile() {
  CFileFilter* filter = GetFilter();
  if (filter == nullptr || !filter->ChooseFile(file_dialog_of(*this))) return false;
  ShowFileName();
  SetModifiedFlag();
  return true;
}

HRESULT CFileIOCtrl::DoVerb(int32_t verb) {
  if (verb == LWVERB_OPEN) {
    ChooseFile();
    return S_OK;
  }
  return CLWOleControl::DoVerb(verb);
}

HRESULT CFileIOCtrl::ShowHelpTopic(const std::string& topic) {
  ts::ComPtr<ILWContainer> site;
  if (FAILED(GetContainerSite(&site)) || !site) return E_FAIL;
  ILWApp* app = nullptr;
  if (const HRESULT hr = site->GetApp(&app); FAILED(hr) || app == nullptr) return FAILED(hr) ? hr : E_FAIL;
  app->ShowHelpTopic(topic.c_str());
  app->Release();
  return S_OK;
}

HRESULT CFileIOCtrl::ShowPageHelp() {
  return ShowHelpTopic(InLinkweaverContainer() ? "Linkweaverfile_readwrite_component_propert.html"
                                               : "Dialog_File_ReadWrite_component_properties.html");
}

void CFileIOCtrl::ApplyFilter(const CFileFilter& filter) {
  CFileFilter* own = GetFilter();
  if (own == nullptr) return;
  own->CopyFrom(filter);
  ShowFileName();
  SetModifiedFlag();
}

void CFileIOCtrl::DoPropExchange(CPropExchange& px) {
  // The component's version, then the file part's own.
  int32_t version = static_cast<int32_t>(kCurrentFileVersion);
  int32_t own_version = static_cast<int32_t>(kCurrentFileVersion);
  if (!px.IsLoading()) {
    uint32_t host = 0;
    QueryVersion(host);
    if (host < 30900) version = static_cast<int32_t>(file_version(1, 0));
    else if (host < 31100 || !InTsryContainer()) version = static_cast<int32_t>(file_version(9, 2));
    if (host < 30900) own_version = static_cast<int32_t>(file_version(1, 0));
  }
  px.PX_Long("_Version", version);
  px.PX_Long("_FileIOVersion", own_version);
  if (px.IsLoading()) loaded_version_ = static_cast<uint32_t>(version);
  const uint32_t exchanging = px.GetVersion();
  px.SetVersion(static_cast<uint32_t>(own_version));
  CLWOleControl::DoPropExchange(px);
  ExchangeOwnFlags(px);

  CFileFilter* filter = GetFilter();
  DataRange range;
  ParseDataRange(filter->data_range, range);
  px.PX_Long("StartRow", range.start_row);
  px.PX_Long("EndRow", range.end_row);
  px.PX_Long("StartCol", range.start_column);
  px.PX_Long("EndCol", range.end_column);
  if (px.IsLoading() && loaded_version_ < kCurrentFileVersion)
    filter->data_range = FormatDataRange(range.start_row, range.end_row, range.start_column, range.end_column);
  filter->DoPropExchange(px);
  px.SetVersion(exchanging);
  if (px.IsLoading()) ShowFileName();
}

bool CFileIOCtrl::get_property(const std::string& name, std::string& value) {
  CFileFilter* filter = GetFilter();
  if (name == "FileName") value = filter->file_name;
  else if (name == "FilterType") value = std::to_string(filter->format_type);
  else if (name == "Inputs") value = std::to_string(in_ports_.GetSize());
  else if (name == "Outputs") value = std::to_string(out_ports_.GetSize());
  else return get_page_property(name, value);
  return true;
}

bool CFileIOCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  CFileFilter* filter = GetFilter();
  int32_t number = 0;
  if (name == "FileName") {
    filter->file_name = value;
    ShowFileName();
  } else if (name == "FilterType") {
    refused = !parse_whole(value, number);
    if (!refused) filter->format_type = static_cast<uint32_t>(number);
  } else if (name == "Inputs") {
    // Read only: the port count is the component's.
  } else if (name == "Outputs") {
    refused = !parse_whole(value, number);
    if (!refused && (number == 0 || number == 1)) SetNumOutputs(number);
  } else {
    return put_page_property(name, value, refused);
  }
  return true;
}

void CFileIOCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) { face_.Draw(canvas, bounds); }

std::vector<std::unique_ptr<CLWPropertyPage>> CFileIOCtrl::ConstructPropPages() {
  return make_file_property_pages([this] { return NewPageFilter(); });
}

}  // namespace fileio
