// The spelling check walk over a worksheet's text regions.
#include "sheettext/spell_check_walker.h"

#include <algorithm>
#include <cstring>

#include "app/busy_section.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/text_region.h"
#include "sheettext/spell_dialog.h"
#include "sheettext/text_editing.h"

namespace {

// Word cursor bits: the walk began inside a region at its cursor; the word is shown selected.
constexpr int kBeginAtCursor = 0x40;
constexpr int kWordShown = 0x20;
// Words are passed to the engine cut to this many characters.
constexpr size_t kMaxCheckedWord = kSpellMaxWord - 1;
// The interruption poll runs after this many words.
constexpr int kPollEvery = 11;

bool separator(char c) { return c == 1 || c == 9 || c == 10 || c == 13 || c == 32; }

shpPoint position_of(docRegion* r) {
  const shpBox b = r->getBox();
  return {b.left(), b.alignPtY()};
}

}  // namespace

SpellCheckWalker& spell_check_walker() {
  static SpellCheckWalker walker;
  return walker;
}

int spell_check_document(docDocumentView* view) {
  return view != nullptr ? spell_check_walker().check_document(view->document(), view) : 0;
}

TextRegion* SpellCheckWalker::current_text() const {
  return current_ != nullptr && current_->region_type() == RK_TEXT ? static_cast<TextRegion*>(current_) : nullptr;
}

bool SpellCheckWalker::usable_text_region(docRegion* r) const {
  return r->region_type() == RK_TEXT && doc_->locked_areas().locked_at(position_of(r)) == 0;
}

docRegion* SpellCheckWalker::find_start_region() {
  auto unlocked = [this](docRegion* r) { return doc_->locked_areas().locked_at(position_of(r)) == 0; };
  if (docRegion* r = doc_->current_region(); r != nullptr && unlocked(r)) return r;
  const int32_t y = doc_->cursor_delta().y;
  for (docRegion* r = doc_->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->getBox().top() > y && unlocked(r)) return r;
  docRegion* last = doc_->last_region();
  return last != nullptr && unlocked(last) ? last : nullptr;
}

bool SpellCheckWalker::next_text_region() {
  if (complete_) return true;
  doc_->UpdateAllViews(HINT_REDRAW);
  docRegion* r = current_;
  for (;;) {
    r = r != nullptr ? docDocument::next_region(r) : nullptr;
    if (r == nullptr) {
      if (wrapped_ || !ask_spell_continue_from_start(doc_, start_region_)) return complete_ = true;
      wrapped_ = true;
      r = doc_->first_region();
      if (r == nullptr) return complete_ = true;
    }
    if (r == start_region_) return complete_ = true;
    if (usable_text_region(r)) {
      current_ = r;
      return false;
    }
  }
}

bool SpellCheckWalker::take_word(int32_t from) {
  TextRegion* text = current_text();
  if (text == nullptr) return false;
  const std::string chars = text->text();
  const auto n = static_cast<int32_t>(chars.size());
  int32_t p = std::max(from, 0);
  while (p < n && separator(chars[p])) ++p;
  if (p >= n) return false;
  int32_t e = p;
  while (e < n && !separator(chars[e])) ++e;
  start_ = p;
  end_ = e;
  word_ = chars.substr(p, std::min<size_t>(e - p, kMaxCheckedWord));
  return true;
}

int SpellCheckWalker::first_word() {
  word_.clear();
  TextRegion* text = current_text();
  if (text != nullptr && current_ == doc_->current_region()) {
    // Begin inside the region: at the start of the word at its cursor.
    word_flags_ = kBeginAtCursor;
    const std::string chars = text->text();
    const std::unique_ptr<Selection> selection = text->GetCurrentSelection();
    const auto* caret = dynamic_cast<const txtSelection*>(selection.get());
    int32_t at = caret != nullptr ? static_cast<int32_t>(caret->start()) : 0;
    at = std::min<int32_t>(at, static_cast<int32_t>(chars.size()));
    while (at > 0 && !separator(chars[at - 1])) --at;
    current_->redraw_self();
    return take_word(at) ? 1 : 0;
  }
  word_flags_ = 0;
  if (text == nullptr && next_text_region()) return 0;
  current_->redraw_self();
  return take_word(0) ? 1 : 0;
}

bool SpellCheckWalker::next_word() {
  if (take_word(end_)) return false;
  word_.clear();
  // A region without words is passed over.
  for (;;) {
    if (next_text_region()) return true;
    current_->redraw_self();
    if (take_word(0)) return false;
  }
}

void SpellCheckWalker::select_word() {
  TextRegion* text = current_text();
  if (text == nullptr) return;
  text->SetCurrentSelection(txtSelection(text, start_, end_));
  text->spell_display = 1;
  word_flags_ |= kWordShown;
  text->redraw_self();
  doc_->UpdateAllViews(HINT_REDRAW);
}

void SpellCheckWalker::deselect_word() {
  TextRegion* text = current_text();
  if (text == nullptr) return;
  text->SetCurrentSelection(txtSelection(text, end_, end_));
  word_flags_ &= ~kWordShown;
  text->leave_spell_check_display_mode();
  text->redraw_self();
  doc_->UpdateAllViews(HINT_REDRAW);
}

int SpellCheckWalker::replace_word(const char* with) {
  TextRegion* text = current_text();
  if (text == nullptr) return 0;
  // The new word takes the old one's character properties.
  const auto length = static_cast<int32_t>(std::strlen(with));
  if (!txt::replace_string(*text, start_, end_, with, length)) return 0;
  end_ = start_ + length;
  text->redraw_self();
  return 1;
}

void SpellCheckWalker::ignore_all(const char* word) { ignored_.emplace_back(word); }

bool SpellCheckWalker::is_ignored(const char* word) const {
  return std::find(ignored_.begin(), ignored_.end(), word) != ignored_.end();
}

bool SpellCheckWalker::ask_user() {
  if (!dialog_shown_) {
    // Without a dialog nobody can answer: the check stops.
    if (!spell_dialog_show(view_)) return true;
    dialog_shown_ = true;
  }
  if (is_ignored(spell_checked_word())) return false;
  spell_fetch_suggestions(suggestions_, nullptr, 1);
  select_word();
  spell_dialog().show_word(word_.c_str(), suggestions_);
  for (int action = get_spell_action(); action == SPELL_WAITING || action == SPELL_MORE; action = get_spell_action()) {
    spell_pump_messages();
    if (!spell_dialog_exists()) set_spell_action(SPELL_STOP);
    if (get_spell_action() == SPELL_MORE) {
      spell_fetch_suggestions(suggestions_, nullptr, 0);
      spell_dialog().show_more_suggestions(suggestions_);
    }
  }
  deselect_word();
  const int action = get_spell_action();
  switch (action) {
    case SPELL_IGNORE: ignore_all(spell_checked_word()); break;
    case SPELL_CHANGE: replace_word(spell_dialog().replacement_text().c_str()); break;
    case SPELL_ADD:
      if (!spell_add_user_word(word_.c_str())) show_spell_cannot_add();
      break;
    default: break;
  }
  spell_dialog_disable();
  return action == SPELL_STOP;
}

int SpellCheckWalker::check_document(docDocument* doc, docDocumentView* view) {
  if (doc == nullptr) return 0;
  doc_ = doc;
  view_ = view;
  dialog_shown_ = false;
  wrapped_ = false;
  complete_ = false;
  suggestions_ = SpellSuggestions{};
  const bool manual = doc->get_inhibit();
  doc->set_flag(DF_INHIBIT);
  SetCompStatus(2);
  auto restore_calculation = [&] {
    doc->flag_to(DF_INHIBIT, manual);
    SetCompStatus(manual ? 2 : 0);
  };

  start_region_ = current_ = find_start_region();
  if (current_ == nullptr || (!usable_text_region(current_) && next_text_region())) {
    show_spell_end_check(doc);
    restore_calculation();
    return 0;
  }
  spell_enable_main_window(false);
  begin_busy();
  bool busy = true;
  auto leave_busy = [&] {
    if (busy) end_busy();
    busy = false;
  };

  int result = 0;
  if (!spell_engine_open()) {
    show_spell_cannot_init();
    leave_busy();
  } else {
    bool done = first_word() == 0 && word_.empty() && next_word();
    for (int count = 1; !done; ++count) {
      if (!word_.empty() && !spell_check_word(suggestions_, word_.c_str())) {
        leave_busy();
        if (ask_user()) {
          result = 1;
          break;
        }
        current_->redraw_self();
      }
      if (count % kPollEvery == 0 && poll_user_interrupt()) result = 1;
      done = next_word();
    }
    spell_engine_close();
    leave_busy();
  }

  restore_calculation();
  spell_enable_main_window(true);
  if (dialog_shown_) spell_dialog_destroy();
  clear_ignored();
  if (result == 0) show_spell_end_check(doc);
  return result;
}
