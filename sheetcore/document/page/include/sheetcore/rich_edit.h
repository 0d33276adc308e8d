// The rich-edit control that headers and footers are loaded into, searched, expanded and
// printed from: a text document of paragraphs, each with its alignment, holding runs of
// formatted text, with a selection and the format new text takes in an empty control.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sheetcore/geometry.h"
#include "sheetcore/rich_text.h"

class dspGraphicsContext;

class RichEditControl {
 public:
  RichEditControl();
  ~RichEditControl();
  RichEditControl(const RichEditControl&) = delete;
  RichEditControl& operator=(const RichEditControl&) = delete;

  // Selects everything and clears it; the paragraph left is aligned left.
  void clear_all();
  // The alignment of the paragraphs the selection touches.
  void set_paragraph_alignment(ParaAlign align);
  // The alignment of the paragraph where the selection starts.
  ParaAlign paragraph_alignment() const;
  // The format of the whole text, and of text put into the control once it is empty.
  void set_default_char_format(const RichCharFormat& format);
  const RichCharFormat& default_char_format() const;
  // The selection's format: that of its first character; without a selection that of the
  // character before the caret (the first one at the start); the default in an empty control.
  RichCharFormat char_format() const;
  // The selected text takes the format.
  void set_char_format(const RichCharFormat& format);
  // Replaces the selection with text in the format at its start; line feeds begin
  // paragraphs. The caret ends after the new text.
  void replace_selection(const std::string& text);
  // A rich-text stream put in place of the selection, with its formats and alignments.
  void stream_in_rtf(const std::string& rtf);
  // The whole text as a rich-text stream.
  std::string stream_out_rtf() const;
  std::vector<RichParagraph> paragraphs() const;
  // In characters; each paragraph break counts one.
  int text_length() const;
  std::string text() const;
  void set_selection(int start, int end);
  int selection_start() const;
  int selection_end() const;
  // The next case-sensitive occurrence at or after `from`, or -1.
  int find_text(const std::string& what, int from) const;
  // Draws the text into the rectangle (twips of the target's logical inch) at the target's
  // window origin, each run in its own font and colour on the line's baseline; answers the
  // number of lines drawn.
  int format_range(dspGraphicsContext* target, const shpRect& rect_twips);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
