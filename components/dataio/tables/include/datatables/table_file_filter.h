// The file filter a table component keeps: the input table reads its named file into the
// table, the output table writes the shown value to it. The filters themselves live with the
// file components; the program gives the tables a maker for them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "compbase/data_value.h"
#include "platform/unknown.h"
#include "compbase/prop_exchange.h"

class TableFileFilter {
 public:
  virtual ~TableFileFilter() = default;
  // The file the filter names; empty when none.
  virtual std::string GetFileName() const = 0;
  virtual std::string GetErrorText() const = 0;
  // Reads the file into the empty `value`; false with the error text set.
  virtual bool Read(CLWDataValue& value) = 0;
  virtual bool Write(const CLWDataValue& value) = 0;
  // Relative file names resolve against the worksheet's folder.
  virtual void SetDocumentPath(const std::string& path) = 0;
  virtual void DoPropExchange(CPropExchange& px) = 0;
  // Takes over another filter's settings.
  virtual void CopyFrom(const TableFileFilter& other) = 0;
};

// Makes a read (write false) or write filter; null when the program has none.
using TableFilterMaker = std::function<std::unique_ptr<TableFileFilter>(bool write)>;
void set_table_filter_maker(TableFilterMaker maker);
std::unique_ptr<TableFileFilter> make_table_filter(bool write);

// Runs the file wizard over a page filter (input: read, output: write) in the window the table's
// `site` offers; true when it finished with a file chosen. Without one given, importing and
// exporting do nothing.
using TableFileWizard = std::function<bool(TableFileFilter& page_filter, bool write, IUnknown* site)>;
void set_table_file_wizard(TableFileWizard wizard);
bool run_table_file_wizard(TableFileFilter& page_filter, bool write, IUnknown* site);
