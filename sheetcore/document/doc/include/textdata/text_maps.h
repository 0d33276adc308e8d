// The run maps a text region keeps side by side over its character positions: the
// characters, the character properties, the paragraph properties and the links.
#pragma once

#include <memory>
#include <string>

#include "display/text_properties.h"
#include "textdata/range_map.h"
#include "textdata/text_style.h"

class TextRegion;

// The characters of one run: a block of 256 bytes (runs hold at most 256 characters).
class CharacterData : public RangeData {
  TS_SMALL_RECORD(CharacterData)
  static constexpr int32_t kBlock = 256;
  CharacterData() = default;
  CharacterData(const char* text, int32_t length);

  RangeData* clone() const override { return new CharacterData(*this); }
  RangeData* overlay(const RangeData*) const override { return clone(); }
  RangeData* make_default() const override { return new CharacterData; }

  char chars[kBlock] = {};
  // The run's length as last written or read (the run keeps the true one).
  int32_t stored = 0;
};
TS_SERIAL_READ_OPERATORS(CharacterData)

class CharacterMap : public RangeMap {
  TS_SMALL_RECORD(CharacterMap)
  CharacterMap();

  int insert_text(int32_t count, int32_t position, const char* text);
  int delete_text(int32_t count, int32_t position);
  // Into `buffer` (count + 1 bytes allocated with new[] when it is null), terminated.
  int extract_text(char*& buffer, int32_t count, int32_t position);
  int char_at(int32_t position);
  int paragraph_bounds(int32_t& start, int32_t& end);
  // The whole text.
  std::string text() const;

 protected:
  bool run_fits(const RangeElem& run) const override;
};
TS_SERIAL_READ_OPERATORS(CharacterMap)

// The nine character values of a run, its region and whether it is an embedded region's
// placeholder character.
class ChrPropData : public RangeData, public TxtChrPropDefault {
  TS_SMALL_RECORD(ChrPropData)
  ChrPropData() = default;
  ChrPropData(TextRegion* region, int fmly, int size, int colr, int bold, int ital, int undr, int strk, int scrp,
              int uprt)
      : TxtChrPropDefault(region, fmly, size, colr, bold, ital, undr, strk, scrp, uprt) {}
  ChrPropData(const ChrPropData& other);

  // Resolve pending texts through the region's document first.
  int get_fmly() override;
  int get_colr() override;

  RangeData* clone() const override;
  RangeData* overlay(const RangeData* existing) const override;
  RangeData* make_default() const override;
  int differs(const RangeData* other) const override;

  int32_t object_flag = 0;
};
TS_SERIAL_READ_OPERATORS(ChrPropData)

class ChrPropMap : public RangeMap {
  TS_SMALL_RECORD(ChrPropMap)
  ChrPropMap() : ChrPropMap(nullptr, nullptr) {}
  ChrPropMap(TextRegion* region, TextStyle* style);

  int is_default() const;
  void set_region(TextRegion* region);
  TextStyle* style() const { return style_; }
  void set_style(TextStyle* style) { style_ = style; }
  int replace_chrprops(TextRegion* region, int32_t count, const int values[9], int32_t position);
  int apply_chrprops(TextRegion* region, int32_t count, const int values[9], int32_t position);
  int mark_object_run(int32_t position, int bias);
  int grow_run(int32_t delta, int32_t position, int bias, int notify) override;
  // The nine values over [position, position + count): the first run's, and where later runs
  // (their unset values taken from the base style) differ, unset (0 or -1).
  int range_chrprops(int32_t count, int values[9], int32_t position, int bias);

 protected:
  bool run_fits(const RangeElem& run) const override;

 private:
  TextStyle* style_ = nullptr;
};
TS_SERIAL_READ_OPERATORS(ChrPropMap)

// A paragraph's properties; a style read by value waits in `pending` until the region meets
// its document.
class ParPropData : public RangeData, public ParPropDefault {
  TS_SMALL_RECORD(ParPropData)
  ParPropData() = default;
  ParPropData(const ParPropData& other);

  RangeData* clone() const override;
  RangeData* overlay(const RangeData* existing) const override;
  RangeData* make_default() const override { return new ParPropData; }
  int differs(const RangeData* other) const override;
  // Turns a pending style into the document's style of that name, or a new one.
  void reattach_style(docDocument* doc);

  std::unique_ptr<StyleDescription> pending;
};
TS_SERIAL_READ_OPERATORS(ParPropData)

class ParPropMap : public RangeMap {
  TS_SMALL_RECORD(ParPropMap)
  explicit ParPropMap(int32_t length = 0, TextStyle* style = nullptr);

  void reset(TextStyle* style);
  TextStyle* style() const { return style_; }
  // The paragraph values over a range: the first run's (its style filling unset values), -1
  // where later runs differ, the style null where theirs differs; the first run's tab stops.
  int range_parprops(int32_t count, int values[6], tArray<int>* tabs, TextStyle** style, int32_t position, int bias);

 protected:
  bool run_fits(const RangeElem& run) const override;

 private:
  TextStyle* style_ = nullptr;
};
TS_SERIAL_READ_OPERATORS(ParPropMap)

class LinkData : public RangeData {
  TS_SMALL_RECORD(LinkData)
  explicit LinkData(int32_t number = -1) : number(number) {}
  RangeData* clone() const override { return new LinkData(number); }
  RangeData* overlay(const RangeData* existing) const override;
  RangeData* make_default() const override { return new LinkData; }
  int differs(const RangeData* other) const override;

  int32_t number = -1;
};
TS_SERIAL_READ_OPERATORS(LinkData)

class LinkMap : public BasePartMap {
  TS_DECLARE_SERIAL(LinkMap)
 public:
  LinkMap();
  int set_link(int32_t count, int32_t number, int32_t position);
  int put_link(int32_t number, int32_t position, int bias);
  int32_t link_at(int32_t position, int bias);
  int32_t link_in_range(int32_t count, int32_t position);
  void remove_link_number(int32_t number);

 protected:
  bool run_fits(const RangeElem& run) const override;
};
TS_SERIAL_READ_OPERATORS(LinkMap)
