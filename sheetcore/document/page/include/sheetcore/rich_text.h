// Rich text of header and footer parts as paragraphs of formatted runs, and its rich-text
// stream form: the reader keeps each run's face, size, weight, slant, underline, strike-out
// and colour and each paragraph's alignment; the writer gives the stream the rich-edit control
// stores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ParaAlign { left, centre, right };

struct RichCharFormat {
  std::string face = "Arial";
  int size_twips = 200;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  uint32_t color = 0;  // 0xRRGGBB

  bool operator==(const RichCharFormat&) const = default;
};

struct RichRun {
  std::string text;  // one byte a character (Latin-1), no line breaks
  RichCharFormat format;
};

struct RichParagraph {
  ParaAlign align = ParaAlign::left;
  std::vector<RichRun> runs;
};

// The paragraphs of a rich-text stream. Text starts in `format` and `align` (what the control
// has where the stream goes); the stream's control words change them from there, group by
// group. Font and colour tables, pictures and "\*" destinations are not shown; line ends after
// the last text are dropped. Never fewer than one paragraph.
std::vector<RichParagraph> parse_rtf(const std::string& rtf, const RichCharFormat& format = {},
                                     ParaAlign align = ParaAlign::left);
// The stream of the paragraphs: font and colour tables, then each paragraph with its alignment
// and each run with its whole format.
std::string write_rtf(const std::vector<RichParagraph>& paragraphs);
// The plain text of a rich-text stream: paragraphs joined by line feeds.
std::string rtf_plain_text(const std::string& rtf);
