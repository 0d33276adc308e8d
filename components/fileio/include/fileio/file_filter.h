// CFileFilter: one data file that a component reads or writes: its name, format type, data
// range, two options and the last error. CFileFilterRead reads the file into a data value,
// CFileFilterWrite writes a data value into it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "compbase/prop_exchange.h"
#include "fileio/file_dialog.h"

namespace fileio {

struct DataRange;

// The format version from which "DataRange" is stored.
inline constexpr uint32_t kDataRangeVersion = 11u << 16;

class CFileFilter {
 public:
  virtual ~CFileFilter() = default;
  CFileFilter& operator=(const CFileFilter& other);

  // Runs the file dialog; true when a file was chosen (it then stands in the filter with its
  // type).
  virtual bool ChooseFile(const FileDialogFn& dialog) = 0;
  virtual void DoPropExchange(CPropExchange& px);
  virtual std::unique_ptr<CFileFilter> Clone() const = 0;

  // Sets error 103 without a file name, 104 without a type.
  bool IsComplete();
  // The error text, else the message of the error id; false (text untouched) for neither.
  bool GetErrorText(std::string& text) const;
  // The name, or with `relative` and the relative-name option, relative to the document path.
  std::string GetFileName(bool relative) const;
  bool FileExists() const;
  // Copies all but the error text; the document path only when the source has one.
  void CopyFrom(const CFileFilter& source);

  std::string file_name;
  int32_t error_id = 0;
  uint32_t format_type = 0;
  bool decimal_comma = false;
  bool relative_name = true;
  std::string data_range;
  std::string error_text;
  // What went wrong in the file, shown after the message of the error id; not kept or copied.
  std::string error_detail;
  std::string document_path;
  std::string table_name;
  std::string connect_string;

 protected:
  CFileFilter();
  CFileFilter(const CFileFilter& other) { CopyFrom(other); }
  // Runs `transfer` with the file name resolved to its local path, the format's conversion code
  // and the data range, restoring the name and the relative-name option afterwards (steps shared
  // by reading (`mode` 1) and writing); a code the own readers or writers of `mode` cannot
  // handle fails without it, naming the missing conversion library.
  bool run_transfer(int mode,
                    const std::function<bool(const std::string& path, int code, const DataRange& range)>& transfer);
  void set_error(int id) { error_id = id; }
};

class CFileFilterRead : public CFileFilter {
 public:
  CFileFilterRead();  // type: the "ReadFilter" default
  CFileFilterRead(const CFileFilterRead& other) = default;
  bool ChooseFile(const FileDialogFn& dialog) override;
  std::unique_ptr<CFileFilter> Clone() const override { return std::make_unique<CFileFilterRead>(*this); }
  // Reads the file into the empty `value`; false with the error set.
  bool Read(CLWDataValue& value);
};

class CFileFilterWrite : public CFileFilter {
 public:
  CFileFilterWrite();  // type: the "WriteFilter" default
  CFileFilterWrite(const CFileFilterWrite& other) = default;
  bool ChooseFile(const FileDialogFn& dialog) override;
  std::unique_ptr<CFileFilter> Clone() const override { return std::make_unique<CFileFilterWrite>(*this); }
  // Writes `value` (only read) into the file; false with the error set.
  bool Write(CLWDataValue& value);
};

// The format types new filters start with, kept in the settings.
uint32_t GetDefaultReadFilter();
uint32_t GetDefaultWriteFilter();
void SetDefaultReadFilter(uint32_t type);
void SetDefaultWriteFilter(uint32_t type);

// Whether new filters read and write text with a decimal comma: the user's locale writes
// numbers with one. Computed once; reset_decimal_comma_default() computes it again (tests).
bool decimal_comma_default();
void reset_decimal_comma_default();

}  // namespace fileio
