// The rich-edit control that headers and footers are loaded into, searched, expanded and
// printed from: a text document with a selection, paragraph alignment and one default
// character format. Rich-text parts are kept as they are and show their plain text.
#pragma once

#include <memory>
#include <string>

#include "sheetcore/geometry.h"

class dspGraphicsContext;

enum class ParaAlign { left, centre, right };

struct RichCharFormat {
  std::string face = "Arial";
  int size_twips = 200;
  bool bold = false;
  bool italic = false;
};

class RichEditControl {
 public:
  RichEditControl();
  ~RichEditControl();
  RichEditControl(const RichEditControl&) = delete;
  RichEditControl& operator=(const RichEditControl&) = delete;

  // Selects everything and clears it.
  void clear_all();
  void set_paragraph_alignment(ParaAlign align);
  ParaAlign paragraph_alignment() const;
  void set_default_char_format(const RichCharFormat& format);
  const RichCharFormat& default_char_format() const;
  // Replaces the selection; the caret ends after the new text.
  void replace_selection(const std::string& text);
  // A rich-text stream put in place of the selection: its plain text, and the alignment, face,
  // size, bold and italic it sets for the control.
  void stream_in_rtf(const std::string& rtf);
  // The whole text as a rich-text stream with the control's alignment and character format.
  std::string stream_out_rtf() const;
  // In characters.
  int text_length() const;
  std::string text() const;
  void set_selection(int start, int end);
  int selection_start() const;
  int selection_end() const;
  // The next case-sensitive occurrence at or after `from`, or -1.
  int find_text(const std::string& what, int from) const;
  // Draws the text into the rectangle (twips of the target's logical inch) at the target's
  // window origin; answers the number of lines drawn.
  int format_range(dspGraphicsContext* target, const shpRect& rect_twips);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The plain text of a rich-text stream: control words, groups of destinations and braces
// dropped, "\par" a line feed, escaped characters kept.
std::string rtf_plain_text(const std::string& rtf);
