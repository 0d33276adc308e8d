// The worksheet settings that travel as configuration lines and have no other home in the
// document yet: the number format and dimension names, page margins and options, header and
// footer, default paragraph properties and the colour table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/dim_format.h"
#include "display/numerical_format.h"
#include "sheetcore/colors.h"

// One of the header and the footer: flag bits (0: shown on the first page, 1: kept with the
// line, 2 to 4: left, centre and right texts enabled) and the three texts.
struct HeaderFooterPart {
  static constexpr size_t kTextSize = 256;  // the fixed field of one text, terminator included
  static constexpr uint32_t kLeftEnabled = 1u << 2;
  static constexpr uint32_t kCentreEnabled = 1u << 3;
  static constexpr uint32_t kRightEnabled = 1u << 4;

  uint32_t flags = 0;
  bool in_use = false;
  std::string left, centre, right;

  bool operator==(const HeaderFooterPart&) const = default;
};

// The default paragraph properties of new text.
struct DefaultParProps {
  int32_t left_indent = 0;
  int32_t right_indent = 0;
  int32_t special_kind = 0;
  int32_t special_amount = 0;
  int32_t justification = 0;
  int32_t reset_tabs = 0;

  bool operator==(const DefaultParProps&) const = default;
};

struct DocumentSettings {
  // Margins in inches and the smallest margin a page allows.
  static constexpr double kMinimumMargin = 0.0;

  NumericalFormat format;
  dim_format dims;
  double left_margin = 0.86, right_margin = 0.86, top_margin = 1.2, bottom_margin = 1.2;
  int32_t page_option1 = 0, page_option2 = 0;
  HeaderFooterPart header, footer;
  DefaultParProps parprops;
  std::vector<tsryRGBcolor> colours;

  // The colour's index in the table, added at the end when it is new.
  int colour_id(const tsryRGBcolor& c);
};
