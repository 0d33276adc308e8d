#include "sheetcore/header_footer_dialog.h"

#include "sheetcore/page_setup_dialog.h"


#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_model.h"
#include "sheetcore/printer_settings.h"

namespace {

constexpr ParaAlign PART_ALIGN[3] = {ParaAlign::left, ParaAlign::centre, ParaAlign::right};

// The edits' character format when the dialog opens and before a part is loaded.
RichCharFormat edit_format() {
  RichCharFormat format;
  format.face = "Arial";
  format.size_twips = 180;
  return format;
}
constexpr const char* NOT_A_PICTURE = "The file could not be read as a picture.";
constexpr const char* MARGIN_QUESTION = "The picture is taller than the space for it. Enlarge the margin to fit it?";
constexpr const char* MARGIN_TOO_SMALL = "The picture is taller than the space for it, and the page has no room to enlarge the margin.";

// Every paragraph of the edit takes the alignment; the selection stays.
void align_whole_text(RichEditControl& e, ParaAlign align) {
  const int start = e.selection_start(), end = e.selection_end();
  e.set_selection(0, -1);
  e.set_paragraph_alignment(align);
  e.set_selection(start, end);
}

std::unique_ptr<ts_dibitmap> read_bmp_file(const std::string& path) {
  std::string bytes;
  if (!read_picture_source(path, bytes)) return nullptr;
  MemoryBmpSource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  BmpReadResult read = read_bmp_image(source);
  if (read.block.empty()) return nullptr;
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->attach(std::move(read.block))) return nullptr;
  return bitmap;
}

}  // namespace

CHeaderFooterDlg::CHeaderFooterDlg(docDocument* document) : document_(document) {}

void CHeaderFooterDlg::OnInitDialog() {
  tabs_ = 2;
  tab_ = 0;
  for (int p = 0; p < 3; ++p) {
    edits_[static_cast<size_t>(p)].set_paragraph_alignment(PART_ALIGN[p]);
    edits_[static_cast<size_t>(p)].set_default_char_format(edit_format());
  }
  current_ = 0;
  tsPageModel* model = document_ != nullptr ? document_->page_model() : nullptr;
  if (model != nullptr) {
    for (int k = 0; k < 4; ++k) records_[static_cast<size_t>(k)] = model->record(k);
    first_page_number = model->first_page_number();
    different_first_page = model->different_first_page();
    frame_body = model->frame_body();
    frame_header = model->frame_header();
    frame_footer = model->frame_footer();
  }
  load_tab(0);
  if (different_first_page != 0) tabs_ = 4;
}

int CHeaderFooterDlg::load_tab(int tab) {
  CHeaderFooter& record = records_.at(static_cast<size_t>(tab));
  full_width = record.full_width;
  for (int p = 0; p < 3; ++p) {
    RichEditControl& e = edits_[static_cast<size_t>(p)];
    e.clear_all();
    e.set_paragraph_alignment(PART_ALIGN[p]);
    e.set_default_char_format(edit_format());
    const std::string& text = record.text[static_cast<size_t>(p)];
    if (text.empty()) continue;
    if (record.plain != 0) {
      load_plain_part(document_, e, record.kind, p, text);
    } else {
      e.stream_in_rtf(text);
    }
  }
  return 1;
}

int CHeaderFooterDlg::save_tab(int tab) {
  CHeaderFooter& record = records_.at(static_cast<size_t>(tab));
  for (int p = 0; p < 3; ++p) {
    RichEditControl& e = edits_[static_cast<size_t>(p)];
    record.text[static_cast<size_t>(p)] = e.text_length() > 0 ? e.stream_out_rtf() : "";
  }
  record.plain = 0;
  for (int p = 0; p < 3; ++p)
    if (record.picture(p) != nullptr && edits_[static_cast<size_t>(p)].find_text(PICTURE_TOKEN, 0) < 0)
      record.set_image(p, nullptr);
  if (first_page_number < 1 || first_page_number > 999) return 0;
  record.full_width = full_width != 0 ? 1 : 0;
  return 1;
}

bool CHeaderFooterDlg::select_tab(int tab) {
  if (tab < 0 || tab >= tabs_ || tab == tab_) return tab == tab_;
  if (save_tab(tab_) == 0) return false;
  tab_ = tab;
  load_tab(tab_);
  current_ = 0;
  return true;
}

void CHeaderFooterDlg::on_focus(int part) { current_ = part == 0 ? 0 : part == 1 ? 1 : 2; }

void CHeaderFooterDlg::insert_field(int index) {
  if (current_ < 0 || index < 0 || index >= 8) return;
  edits_[static_cast<size_t>(current_)].replace_selection(FIELD_BUTTON_TEXTS[index]);
}

void CHeaderFooterDlg::set_different_first_page(bool on) {
  different_first_page = on ? 1 : 0;
  if (on && tabs_ == 2) {
    tabs_ = 4;
    return;
  }
  if (!on && tabs_ == 4) {
    if (tab_ >= 2) {
      if (save_tab(tab_) == 0) return;
      tab_ = 0;
      load_tab(0);
      current_ = 0;
    }
    tabs_ = 2;
  }
}

void CHeaderFooterDlg::set_full_width(bool on) {
  full_width = on ? 1 : 0;
  if (on)
    for (int p = 0; p < 3; ++p) align_whole_text(edits_[static_cast<size_t>(p)], PART_ALIGN[p]);
}

void CHeaderFooterDlg::choose_font() {
  if (current_ < 0) return;
  RichEditControl& e = edits_[static_cast<size_t>(current_)];
  const RichCharFormat f = e.char_format();
  HFFontDialog dialog;
  dialog.face = f.face;
  dialog.point_size_tenths = f.size_twips / 2;
  dialog.bold = f.bold;
  dialog.italic = f.italic;
  dialog.alignment = e.paragraph_alignment() == ParaAlign::right ? 2 : e.paragraph_alignment() == ParaAlign::centre ? 1 : 0;
  dialog.alignment_enabled = full_width == 0;
  if (application_host().run_header_footer_font(dialog) != ID_OK) return;
  RichCharFormat chosen = f;
  if (!dialog.face.empty()) chosen.face = dialog.face;
  if (dialog.point_size_tenths > 0) chosen.size_twips = dialog.point_size_tenths * 2;
  chosen.bold = dialog.bold;
  chosen.italic = dialog.italic;
  // With full width each part keeps its own alignment: the choice is not offered.
  const bool aligned = dialog.alignment_enabled && dialog.alignment >= 0 && dialog.alignment <= 2;
  // Selected text and its paragraphs take the choice; without a selection the whole part does.
  if (e.selection_end() > e.selection_start()) {
    e.set_char_format(chosen);
    if (aligned) e.set_paragraph_alignment(PART_ALIGN[dialog.alignment]);
  } else {
    e.set_default_char_format(chosen);
    if (aligned) align_whole_text(e, PART_ALIGN[dialog.alignment]);
  }
}

bool CHeaderFooterDlg::choose_picture(const std::string& path) {
  if (first_page_number < 1 || first_page_number > 999) return false;
  std::unique_ptr<ts_dibitmap> bitmap = read_bmp_file(path);
  if (!bitmap) {
    show_error(NOT_A_PICTURE);
    return false;
  }
  const int part = current_ < 0 ? 0 : current_;
  records_.at(static_cast<size_t>(tab_)).set_image(part, bitmap.get());
  tsPageModel* model = document_ != nullptr ? document_->page_model() : nullptr;
  if (model != nullptr) {
    const bool header = tab_ == 0 || tab_ == 2;
    const shpRect area = header ? model->header_rect() : model->footer_rect();
    // The height as an unsigned number: an area of no height asks nothing.
    const auto area_height = static_cast<uint32_t>(area.bottom() - area.top() + 1);
    const uint32_t h = bitmap->Height();
    if (area_height < h) {
      const float r = static_cast<float>(SCREEN_PIXELS_PER_INCH);
      const float page = model->page_height_inches();
      if (!header) {
        const float bottom = static_cast<float>(h) / r + 0.625f;
        if (page >= bottom + model->top_margin() + 2.0f) {
          if (ask_yes_no(MARGIN_QUESTION) != 0) model->set_bottom_margin(bottom);
        } else {
          show_warning(MARGIN_TOO_SMALL);
        }
      } else {
        const float top = static_cast<float>(h) / r + 0.6f;
        if (page >= model->bottom_margin() + top + 2.0f) {
          if (ask_yes_no(MARGIN_QUESTION) != 0) model->set_top_margin(top);
        } else {
          show_warning(MARGIN_TOO_SMALL);
        }
      }
    }
  }
  if (current_ >= 0) {
    RichEditControl& e = edits_[static_cast<size_t>(current_)];
    const int token = e.find_text(PICTURE_TOKEN, 0);
    if (token >= 0) {
      const int start = e.selection_start(), end = e.selection_end();
      const int n = static_cast<int>(std::char_traits<char>::length(PICTURE_TOKEN));
      e.set_selection(token, token + n);
      e.replace_selection("");
      // The remembered selection, moved back when it lay after the token.
      e.set_selection(start > token ? std::max(token, start - n) : start, end > token ? std::max(token, end - n) : end);
    }
    e.replace_selection(PICTURE_TOKEN);
  }
  return true;
}

bool CHeaderFooterDlg::OnOK() {
  if (save_tab(tab_) == 0) return false;
  tsPageModel* model = document_ != nullptr ? document_->page_model() : nullptr;
  if (model == nullptr) return true;
  for (int k = 0; k < 4; ++k) model->record(k) = records_[static_cast<size_t>(k)];
  model->set_first_page_number(first_page_number);
  model->set_different_first_page(different_first_page);
  model->set_frames(frame_body, frame_header, frame_footer);
  document_->document_changed(1);
  return true;
}
