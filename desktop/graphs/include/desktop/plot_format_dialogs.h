// The graph format dialogs of the window: the 2-D plot format sheet and its pages, the graph
// title, axis label and axis format dialogs. Each binds widgets to a model of the worksheet
// library and does nothing of its own but show it.
#pragma once

#include <QDialog>
#include <memory>

#include "desktop/property_sheet.h"
#include "graphformat/axis_format_dialog.h"
#include "graphformat/graph_format_host.h"
#include "graphformat/graph_text_dialogs.h"
#include "graphformat/plot_format_sheet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace desk {

class AxesPageWidget;
class TracesPageWidget;
class LabelsPageWidget;
class DefaultsPageWidget;

// The 2-D plot format sheet: OK and Apply store every page and apply; a refused page keeps
// the sheet open with its message.
class PlotFormatSheetDialog : public CTSPropertySheet {
  Q_OBJECT

 public:
  PlotFormatSheetDialog(GraphFormatHost& host, bool polar, bool default_sheet, QWidget* parent = nullptr,
                        int first_page = 0);
  ~PlotFormatSheetDialog() override;

  PlotFormatSheet& model() { return model_; }
  AxesPageWidget* axes_page() const { return axes_; }
  TracesPageWidget* traces_page() const { return traces_; }
  LabelsPageWidget* labels_page() const { return labels_; }
  DefaultsPageWidget* defaults_page() const { return defaults_; }
  QPushButton* apply_button() const { return apply_; }
  // Reloads every page's widgets from the model.
  void refresh();

  void accept() override;
  // Stores and applies; false (with the message shown) when a page refuses its values.
  bool apply();
  void update_buttons();

 private:
  PlotFormatSheet model_;
  AxesPageWidget* axes_ = nullptr;
  TracesPageWidget* traces_ = nullptr;
  LabelsPageWidget* labels_ = nullptr;
  DefaultsPageWidget* defaults_ = nullptr;
  QPushButton* apply_ = nullptr;
};

class AxesPageWidget : public QWidget {
  Q_OBJECT

 public:
  AxesPageWidget(PlotFormatSheetDialog& sheet, AxesPageModel& model);
  void load();
  // Reads the widgets into the model.
  void read();

  QCheckBox* x_log = nullptr;
  QCheckBox* y_log = nullptr;  // null on polar pages
  QCheckBox* x_grid = nullptr;
  QCheckBox* y_grid = nullptr;
  QCheckBox* x_numbered = nullptr;
  QCheckBox* y_numbered = nullptr;
  QCheckBox* x_autoscale = nullptr;  // X-Y pages
  QCheckBox* y_autoscale = nullptr;
  QCheckBox* x_markers = nullptr;
  QCheckBox* y_markers = nullptr;  // X-Y pages
  QCheckBox* x_auto_grid = nullptr;
  QCheckBox* y_auto_grid = nullptr;
  QLineEdit* x_count = nullptr;
  QLineEdit* y_count = nullptr;
  QCheckBox* equal_scales = nullptr;  // X-Y pages
  QRadioButton* style[3] = {};        // boxed, crossed, none
  QPushButton* grid_colour = nullptr;

 private:
  void update_enabled();
  void changed();

  PlotFormatSheetDialog& sheet_;
  AxesPageModel& model_;
  bool updating_ = false;
};

class TracesPageWidget : public QWidget {
  Q_OBJECT

 public:
  TracesPageWidget(PlotFormatSheetDialog& sheet, TracesPageModel& model);
  void load();
  void select(int index);

  QListWidget* list = nullptr;
  QLineEdit* legend = nullptr;
  QComboBox* symbol = nullptr;
  QComboBox* line_style = nullptr;
  QComboBox* colour = nullptr;
  QComboBox* type = nullptr;
  QComboBox* weight = nullptr;
  QCheckBox* hide_arguments = nullptr;
  QCheckBox* hide_legend = nullptr;

 private:
  void show_row();
  void row_changed();
  void refresh_line(int index);

  PlotFormatSheetDialog& sheet_;
  TracesPageModel& model_;
  int current_ = -1;
  bool updating_ = false;
};

class LabelsPageWidget : public QWidget {
  Q_OBJECT

 public:
  LabelsPageWidget(PlotFormatSheetDialog& sheet, LabelsPageModel& model);
  void load();
  void read();

  QLineEdit* title = nullptr;
  QCheckBox* show_title = nullptr;
  QRadioButton* above = nullptr;
  QRadioButton* below = nullptr;
  QLineEdit* x_label = nullptr;
  QLineEdit* y_label = nullptr;
  QCheckBox* show_x_label = nullptr;
  QCheckBox* show_y_label = nullptr;

 private:
  PlotFormatSheetDialog& sheet_;
  LabelsPageModel& model_;
  bool updating_ = false;
};

class DefaultsPageWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DefaultsPageWidget(PlotFormatSheetDialog& sheet);

  QPushButton* reset = nullptr;
  QCheckBox* also_default = nullptr;
};

// The graph title dialog: changes show on the graph at once; Cancel puts the title back.
class GraphTitleDialog : public QDialog {
  Q_OBJECT

 public:
  GraphTitleDialog(GraphFormatHost& host, int kind_code, QWidget* parent = nullptr);
  GraphTitleDialogModel& model() { return model_; }
  void accept() override;
  void reject() override;

  QLineEdit* title = nullptr;
  QRadioButton* above = nullptr;
  QRadioButton* below = nullptr;
  QCheckBox* show = nullptr;
  QPushButton* clear = nullptr;

 private:
  GraphTitleDialogModel model_;
};

// The axis label dialog of an X-Y graph.
class AxisLabelDialog : public QDialog {
  Q_OBJECT

 public:
  AxisLabelDialog(GraphFormatHost& host, QWidget* parent = nullptr);
  AxisLabelDialogModel& model() { return model_; }
  void accept() override;
  void reject() override;

  QLineEdit* x_label = nullptr;
  QLineEdit* y_label = nullptr;
  QCheckBox* show_x = nullptr;
  QCheckBox* show_y = nullptr;
  QPushButton* clear_x = nullptr;
  QPushButton* clear_y = nullptr;

 private:
  AxisLabelDialogModel model_;
};

// The axis format dialog of the selected axis.
class AxisFormatDialog : public QDialog {
  Q_OBJECT

 public:
  AxisFormatDialog(AxisFormatHost& host, QWidget* parent = nullptr);
  AxisFormatDialogModel& model() { return model_; }
  void accept() override;

  QCheckBox* log_scale = nullptr;
  QCheckBox* grid_lines = nullptr;
  QCheckBox* numbered = nullptr;
  QCheckBox* autoscale = nullptr;
  QCheckBox* show_markers = nullptr;
  QCheckBox* auto_grid = nullptr;
  QLineEdit* grid_count = nullptr;
  QLineEdit* lower = nullptr;
  QLineEdit* upper = nullptr;

 private:
  void read();
  void load();

  AxisFormatDialogModel model_;
};

// The modal runs (through run_modal, so tests can answer them); each answers the result.
int show_2d_plot_format_sheet(QWidget* parent, GraphFormatHost& host, bool polar, bool default_sheet);
int show_graph_title_dialog(QWidget* parent, GraphFormatHost& host, int kind_code);
int show_axis_label_dialog(QWidget* parent, GraphFormatHost& host);
int show_axis_format_dialog(QWidget* parent, AxisFormatHost& host);
// An error box (the error icon, OK) run through run_modal.
void error_message_box(QWidget* parent, const QString& text);

}  // namespace desk
