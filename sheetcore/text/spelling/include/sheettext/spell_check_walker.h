// The spelling check of a worksheet: the words of its text regions one by one in worksheet
// order from the region at the cursor, skipping locked areas and everything that is not text;
// at the end it offers to go on from the top up to where it began. Wrong words are shown
// selected and offered in the spell-check dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheettext/spell_adapter.h"

class docDocument;
class docDocumentView;
class docRegion;
class TextRegion;

class SpellCheckWalker {
 public:
  // 1 when the user stopped the check, 0 when it ran to its end or could not start.
  int check_document(docDocument* doc, docDocumentView* view);

  docRegion* find_start_region();
  // Moves to the next text region to check; true when the check is complete.
  bool next_text_region();
  // The first word of the check into word(); 0 when there is none.
  int first_word();
  // The next word into word(); true when none is left.
  bool next_word();
  // Shows the current wrong word in the dialog and acts on the user's choice; true to stop.
  bool ask_user();
  void select_word();
  void deselect_word();
  int replace_word(const char* text);
  void ignore_all(const char* word);
  bool is_ignored(const char* word) const;
  void clear_ignored() { ignored_.clear(); }

  const std::string& word() const { return word_; }
  docRegion* current_region() const { return current_; }
  int32_t word_start() const { return start_; }

 private:
  TextRegion* current_text() const;
  bool usable_text_region(docRegion* region) const;
  // The word that begins at or after `from` in the current region; false when none.
  bool take_word(int32_t from);

  std::vector<std::string> ignored_;
  bool dialog_shown_ = false;
  bool wrapped_ = false;
  bool complete_ = false;
  docRegion* current_ = nullptr;
  docRegion* start_region_ = nullptr;
  docDocument* doc_ = nullptr;
  docDocumentView* view_ = nullptr;
  std::string word_;
  int32_t start_ = 0;
  int32_t end_ = 0;
  int word_flags_ = 0;
  SpellSuggestions suggestions_;
};

SpellCheckWalker& spell_check_walker();
// The view's spelling command: 1 when the user stopped the check.
int spell_check_document(docDocumentView* view);
