// A region attribute: the action a region carries (a hyperlink, a handbook command, a status
// text, a tag name or an index entry) with its lines in the legacy text body and its binary
// form. Attributes are data only: reading one never starts, opens or loads anything.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "locators/locator.h"
#include "sheetcore/archive.h"
#include "sheetcore/runtime_class.h"

class TSRY_FILE;

// Command kinds.
enum region_cmd : int {
  RC_GOTO = 1, RC_PASTE_DIRECT = 2, RC_PASTE_FILE = 3, RC_PREV_DOC = 4, RC_NEXT_DOC = 5, RC_TOC = 6,
  RC_HANDBOOK_BACK = 7, RC_INDEX_PAGE = 8, RC_PREV_PAGE = 9, RC_NEXT_PAGE = 10, RC_HANDBOOK_SEARCH = 11,
  RC_NONE = 15, RC_POPUP = 16, RC_PASTEDOC = 17, RC_PASTEKEY = 18, RC_LAUNCHAPP = 19, RC_DLLSTRING = 20,
  RC_LINK = 21, RC_PALETTE = 22, RC_COPY = 23, RC_PRINT = 24, RC_SAVE_AS = 25, RC_OPEN_HANDBOOK = 26,
  RC_HISTORY_DLG = 27, RC_VEXO = 28, RC_TRACE_DLG = 29, RC_ZOOM_GRF = 30, RC_HANDBOOK_GLOBAL = 31,
  RC_HANDBOOK_FORW = 32, RC_INDEX_ENTRY = 33, RC_TAG_NAME = 34,
};

class docRegionAttribute : public tsObject {
  TS_DECLARE_SERIAL(docRegionAttribute)

 public:
  docRegionAttribute() = default;
  // Kind 0 gives the empty attribute (15); null texts stay absent.
  docRegionAttribute(int kind, const char* command, const char* status = nullptr, uint32_t first = 0,
                     uint32_t second = 0);
  docRegionAttribute(const docRegionAttribute& other);
  docRegionAttribute& operator=(const docRegionAttribute& other);
  ~docRegionAttribute() override;

  int kind() const { return kind_; }
  void set_command(int kind) { kind_ = kind == 0 ? RC_NONE : kind; }
  const std::optional<std::string>& status_text() const { return status_; }
  const std::optional<std::string>& command_text() const { return command_; }
  // The command text, "" when absent.
  const char* command() const { return command_ ? command_->c_str() : ""; }
  void set_status_text(const char* text);
  void set_command_text(const char* text);
  Locator* get_locator() const { return locator_.get(); }
  void set_locator(const Locator& where);
  uint32_t first_number() const { return first_; }
  uint32_t second_number() const { return second_; }

  // Kinds below 33 other than 15 are carried out by a click.
  bool applied_by_click() const { return kind_ < RC_INDEX_ENTRY && kind_ != RC_NONE; }

  // Reads the block of lines up to ".ATT_END" or the end of the body; never fails.
  void parse(TSRY_FILE* file);
  // The same from any source of records: `next` answers false at the end.
  void parse_records(const std::function<bool(std::string&)>& next);
  // Writes the block as records; nonzero when the file is in error.
  int unparse(TSRY_FILE* file) const;
  // Appends the block to a text, each line ended by a line break.
  void unparse(std::string& out) const;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  // The record lines of the block (the record form: pasted text as one record).
  void record_lines(const std::function<void(const std::string&)>& emit) const;

  int kind_ = RC_NONE;
  std::optional<std::string> status_;
  std::optional<std::string> command_;
  std::unique_ptr<Locator> locator_;
  uint32_t first_ = 0;
  uint32_t second_ = 0;
};

TS_SERIAL_READ_OPERATORS(docRegionAttribute)

// Whether a kind counts as a handbook action (1 to 19 except 7, 11 to 15 and 18).
bool is_handbook_action_kind(int kind);
