// The character-property defaults of a worksheet: the family, colour, size and style of its
// default text style (style 2), as ids of the document's window-system services.
#pragma once

class docDocument;

class ChrPropDefault {
 public:
  ChrPropDefault() = default;
  // From the document's default text style; without its services only the defaults stay.
  explicit ChrPropDefault(docDocument* doc);
  virtual ~ChrPropDefault() = default;

  int get_fmly() const { return family_id_; }
  int get_colr() const { return colour_id_; }
  int get_size() const { return points_; }
  int get_bold() const { return bold_; }
  int get_ital() const { return italic_; }
  int get_undr() const { return underline_; }

 private:
  int family_id_ = 0;
  int colour_id_ = 0;
  int points_ = 0;
  int bold_ = 0;
  int italic_ = 0;
  int underline_ = 0;
};
