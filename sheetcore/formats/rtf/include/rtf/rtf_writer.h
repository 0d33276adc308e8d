// Writes RTF: the header with its colour, font and style tables, runs of formatted text,
// page breaks and one object group per embedded region.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

class CharacterStream;
class GUIService;
class TextStyle;
class docRegion;

// A position frame in pixels.
struct RTFFrameBox {
  int left = 0, top = 0, width = 0, height = 0;
};

// Character values of a run as the text keeps them: colour, font and size 0 none; bold,
// italic, underline and strike 1 on, -1 unset, another value off; script 1 sub, 2 super.
struct RTFCharacter {
  int colour = 0, font = 0, size = 0;
  int bold = -1, italic = -1, underline = -1, strike = -1, script = -1;
};

// Paragraph values in pixels; -1 unset. `first` is relative to `left`.
struct RTFParagraph {
  int left = -1, first = -1, right = -1, alignment = -1;
  std::vector<int> tabs;
};

// A text's indents (left, special kind 1 first line or 2 hanging, its amount) as RTF's left
// and first-line indents.
RTFParagraph rtf_indents(int left, int right, int special, int amount, int alignment);

class RTFWriter {
 public:
  // With subsets, colours and fonts are numbered by first use (`use_colour`, `use_font`)
  // instead of by their identifiers.
  RTFWriter(CharacterStream& out, GUIService* gui, int resolution_x = 96, int resolution_y = 96,
            bool subsets = false, bool with_data = false);

  void write_control(int id, int value = -1);
  void write_header(TextStyle* style);
  // `style` null for none. A run with a link target is the result of a HYPERLINK field, which
  // other programs' readers take for the link.
  void write_run(const char* text, int length, TextStyle* style, const RTFCharacter& chr, bool starts_paragraph,
                 const RTFParagraph& par, int link, const std::string& link_target = {});
  // The HYPERLINK field around what is written between the two.
  void begin_hyperlink(const std::string& target);
  void end_hyperlink();
  // The object group of a region: its archived data (with the data flag, and only with a record
  // file behind the stream) and, with `with_picture`, an equation's picture; 0, writing
  // nothing, for a stream that stands for a record file it does not have.
  int write_region(docRegion* region, bool as_equation, bool with_picture);
  void write_page_break();
  void write_text(const char* text, int length);
  void write_style(TextStyle* style);
  void finish();
  void push_frame(const RTFFrameBox& box, bool relative);
  void pop_frame();

  // Whether regions are asked for their archived data.
  bool with_data() const { return with_data_; }
  // Registers a colour or font used (subsets) and gives its RTF index.
  int use_colour(int id);
  int use_font(int id);
  // Registers the colours and fonts of every style of the document.
  void use_styles();

 private:
  void write_character(const RTFCharacter& chr, int link, bool all);
  void write_paragraph(const RTFParagraph& par, bool all, bool with_pard);
  void write_frame();
  // `\bin` and the archived region as text lines of the record file behind the stream.
  void write_region_data(docRegion& region);
  // The equation's picture group (a metafile of our own holding its drawing).
  void write_picture(docRegion& region);
  void write_colour_table();
  void write_font_table();
  void write_style_sheet();
  RTFCharacter style_character(TextStyle* style) const;
  RTFParagraph style_paragraph(TextStyle* style) const;
  bool differs(const RTFCharacter& chr) const;
  int style_number(TextStyle* style) const;
  int twips_x(int pixels) const;
  int twips_y(int pixels) const;

  CharacterStream& out_;
  GUIService* gui_;
  int resolution_x_, resolution_y_;
  std::optional<std::vector<int>> colours_, fonts_;
  RTFCharacter current_;
  bool with_data_;
  struct Frame {
    RTFFrameBox box;
    bool relative;
  };
  std::deque<Frame> frames_;
};
