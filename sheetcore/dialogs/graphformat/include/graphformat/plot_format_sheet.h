// The 2-D plot format sheet: formats one graph (a local sheet: axes, traces, labels and
// defaults pages) or the document's default format of a graph kind (axes and traces pages).
// The pages work on the scratch format; applying stores them and copies the scratch into the
// graph, into the default of its kind, or both.
#pragma once

#include <optional>
#include <string>

#include "graphformat/axes_page_model.h"
#include "graphformat/labels_page_model.h"
#include "graphformat/traces_page_model.h"

class GraphFormatHost;

enum class FormatSheetPage { Axes = 0, Traces = 1, Labels = 2, Defaults = 3 };

// The help page of a sheet page for polar or X-Y graphs.
const char* format_page_help_topic(FormatSheetPage page, bool polar);

class PlotFormatSheet {
 public:
  // A local sheet formats the host's graph; a default sheet the host document's default of
  // the kind (polar or X-Y). Loads the scratch format.
  PlotFormatSheet(GraphFormatHost& host, bool polar, bool default_sheet);

  bool polar() const { return polar_; }
  bool default_sheet() const { return default_sheet_; }
  // The caption: "GlobalPolarTitle"/"GlobalGraphTitle" or "LocalPolarTitle"/"LocalGraphTitle".
  std::string caption() const;
  // "LOCALFORMAT", "BOTHFORMAT" or "DEFAULTFORMAT".
  const std::string& mode() const { return mode_; }
  // The defaults page's check box: apply to the graph and make it the default of its kind.
  void set_also_default(bool on);
  bool also_default() const { return also_default_; }

  // OK and Apply: stores every page and applies. False, with the message of the first page
  // that refuses its values (a grid count, unpaired Error traces), when nothing was applied.
  bool apply(std::string* message);
  // The defaults page's reset: every setting from the document default of the graph's kind,
  // except the title and axis labels that are not empty.
  void reset_to_defaults();
  // Reloads every page from the scratch format.
  void refresh_pages();

  // A change on a page: enables Apply (never in a default sheet).
  void mark_modified();
  bool modified() const { return modified_; }
  // After an apply the sheet's Cancel button closes: what was applied stays.
  bool cancel_is_close() const { return applied_; }

  AxesPageModel axes;
  TracesPageModel traces;
  std::optional<LabelsPageModel> labels;  // local sheets only
  FormatSheetPage last_page = FormatSheetPage::Axes;

 private:
  void set_format_mode();

  GraphFormatHost& host_;
  bool polar_;
  bool default_sheet_;
  bool also_default_ = false;
  bool modified_ = false;
  bool applied_ = false;
  std::string mode_;
};
