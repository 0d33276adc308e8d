#include "sheetdialogs/hyperlink_model.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_links.h"

namespace linkdlg {

namespace {

constexpr unsigned kEditTitle = 14802;
constexpr unsigned kBadTarget = 14803;

std::string lower_text(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string link_resource(unsigned id) {
  const char* text = load_string_resource(id);
  return text != nullptr ? text : "";
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// How a link place is shown: as written, without the local protocol.
std::string locator_text(const Locator& place) {
  std::string text;
  if (place.IsRemote()) place.Write(text);
  else place.WriteNoProtocol(text, 0);
  return text;
}

bool worksheet_extension(const std::string& extension) {
  const std::string e = lower_text(extension);
  return e == "tsd" || e == "tst" || e == "pas" || e == "hbk";
}

TextRegion* as_text(docRegion* region) {
  return region != nullptr && region->region_type() == RK_TEXT ? static_cast<TextRegion*>(region) : nullptr;
}

// The text selection [start, end); empty when there is none.
std::pair<int32_t, int32_t> text_selection(TextRegion& text) {
  std::unique_ptr<Selection> s = text.GetCurrentSelection();
  const auto* t = dynamic_cast<const txtSelection*>(s.get());
  if (t == nullptr) return {0, 0};
  const auto [a, b] = std::minmax(t->start(), t->end());
  return {static_cast<int32_t>(a), static_cast<int32_t>(b)};
}

bool is_link_kind(int kind) { return kind != RC_NONE && kind < RC_INDEX_ENTRY; }

}  // namespace

bool is_web_target(const std::string& text) {
  const std::string lower = lower_text(text.substr(0, 6));
  return lower.rfind("http:", 0) == 0 || lower.rfind("https:", 0) == 0;
}

bool is_relative_path(const std::string& text) {
  if (text.size() > 1 && text[1] == ':') return false;
  if (text.rfind("\\\\", 0) == 0 || text.rfind("/", 0) == 0) return false;
  return true;
}

std::string strip_dot_prefix(const std::string& text) {
  if (text.size() >= 2 && text[0] == '.' && text[1] != '.') return text.substr(2);
  return text;
}

bool check_link_target(const std::string& text, std::string* message) {
  if (is_web_target(text)) return true;
  const size_t colon = text.find(':');
  const bool colons_ok = colon == std::string::npos || (colon == 1 && text.find(':', 2) == std::string::npos);
  const size_t backslashes = text.find("\\\\", 1);
  if (colons_ok && backslashes == std::string::npos) return true;
  if (message != nullptr) *message = text + "\n" + link_resource(kBadTarget);
  return false;
}

}  // namespace linkdlg

HyperlinkModel::HyperlinkModel(docDocument* doc) : doc_(doc) {
  if (doc_ == nullptr || doc_->current_region() == nullptr) return;
  region_ = doc_->current_region();
  document_location_ = doc_->get_file_name();
  if (TextRegion* text = linkdlg::as_text(region_)) {
    attribute_ = text->attribute_at_selection();
    const auto [start, end] = linkdlg::text_selection(*text);
    if (attribute_ == nullptr && end <= start) attribute_ = region_->RegionAttribute(0);
  } else {
    attribute_ = region_->RegionAttribute(0);
  }
  const Locator* place = nullptr;
  if (attribute_ != nullptr && linkdlg::is_link_kind(attribute_->kind())) {
    editing_ = true;
    status_text = attribute_->status_text().value_or("");
    place = attribute_->get_locator();
  }
  relative = place != nullptr ? place->IsRelative() != 0 : !document_location_.empty();
  popup = attribute_ != nullptr && attribute_->kind() == RC_POPUP;
  const std::string command = attribute_ != nullptr ? attribute_->command() : "";
  if (place != nullptr) {
    target = linkdlg::locator_text(*place);
    if (place->IsRelative()) target = linkdlg::strip_dot_prefix(target);
    if (command.rfind('#', 0) == 0) target += command;
  } else if (!document_location_.empty() && attribute_ != nullptr &&
             (attribute_->kind() == RC_GOTO || attribute_->kind() == RC_POPUP || attribute_->kind() == RC_LAUNCHAPP)) {
    target = command;
  }
  if (relative && place != nullptr && relative_enabled() && !linkdlg::is_relative_path(target) && !linkdlg::is_web_target(target)) {
    const std::string shown = relative_to_document(target);
    if (!shown.empty()) target = shown;
  }
}

std::string HyperlinkModel::title() const { return editing_ ? linkdlg::link_resource(linkdlg::kEditTitle) : std::string(); }

std::string HyperlinkModel::relative_to_document(const std::string& absolute) const {
  Locator rel;
  if (!document_location_.CreateRel(rel, Locator(absolute))) return {};
  return linkdlg::strip_dot_prefix(linkdlg::locator_text(rel));
}

void HyperlinkModel::on_relative() {
  if (document_location_.empty() || !linkdlg::check_link_target(target) || linkdlg::is_web_target(target)) return;
  if (relative && !linkdlg::is_relative_path(target)) {
    const std::string shown = relative_to_document(target);
    if (!shown.empty()) target = shown;
  } else if (!relative && linkdlg::is_relative_path(target)) {
    std::string written = target;
    if (written.find_first_of("/\\") == std::string::npos) written = ".\\" + written;
    Locator absolute;
    if (document_location_.CreateAbs(absolute, Locator(written))) target = linkdlg::locator_text(absolute);
  }
}

void HyperlinkModel::browsed(const std::string& path) {
  target = path;
  if (relative) on_relative();
}

HyperlinkModel::Close HyperlinkModel::ok(std::string& message) {
  message.clear();
  if (region_ == nullptr) return Close::cancelled;
  target = linkdlg::trimmed(target);
  std::string file_part = target;
  std::string anchor;
  const size_t hash = target.rfind('#');
  const size_t dot = target.rfind('.');
  if (hash != std::string::npos && (dot == std::string::npos || hash > dot)) {
    file_part = target.substr(0, hash);
    anchor = target.substr(hash);
  }
  if (target.empty()) {
    message = linkdlg::link_resource(linkdlg::kBadTarget);
    return Close::stay;
  }
  if (!linkdlg::check_link_target(target, &message)) return Close::stay;
  const bool web = linkdlg::is_web_target(target);
  if (web) relative = false;

  if (attribute_ == nullptr) {
    auto* made = new docRegionAttribute();
    TextRegion* text = linkdlg::as_text(region_);
    const auto [start, end] = text != nullptr ? linkdlg::text_selection(*text) : std::pair<int32_t, int32_t>{0, 0};
    if (text != nullptr && end > start && txt::add_link(*text, start, end, made) != 0) {
      doc_->UpdateAllViews(HINT_REDRAW);
    } else {
      region_->RegionAttribute(made, 0);
    }
    attribute_ = made;
  }
  // The place: a full path (a web address as it is), written relative to the worksheet when asked.
  std::string where = web ? file_part : doc_->convert_to_full_path_name(file_part.c_str());
  Locator place;
  place.Read(where);
  if (relative && !web && relative_enabled()) {
    Locator rel;
    if (document_location_.CreateRel(rel, place)) place = rel;
  }
  const bool worksheet = linkdlg::worksheet_extension(place.GetExtension());
  attribute_->set_locator(place);
  attribute_->set_command(worksheet ? (popup ? RC_POPUP : RC_LINK) : RC_LAUNCHAPP);
  attribute_->set_command_text(anchor.empty() ? nullptr : anchor.c_str());
  attribute_->set_status_text(status_text.empty() ? nullptr : status_text.c_str());
  doc_->document_changed(1);
  return Close::ok;
}

HyperlinkModel::Close HyperlinkModel::remove_link() {
  if (region_ == nullptr) return Close::cancelled;
  TextRegion* text = linkdlg::as_text(region_);
  docRegionAttribute* at_text = text != nullptr ? text->attribute_at_selection() : nullptr;
  if (at_text != nullptr && at_text != region_->RegionAttribute(0)) {
    // The linked stretch loses its link and look; the later links are renumbered.
    txt::remove_current_link(*text);
    doc_->UpdateAllViews(HINT_REDRAW);
  } else {
    region_->remove_RegionAttribute(nullptr);
    if (region_->attribute_count() > 0) region_->RegionAttribute(new docRegionAttribute(), 0);
  }
  attribute_ = nullptr;
  doc_->document_changed(1);
  return Close::cancelled;
}
