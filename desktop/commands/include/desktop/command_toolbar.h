#pragma once
// Toolbars made from the toolbar table: buttons are the command table's actions; customisable
// bars let the user add, remove and move buttons and keep that layout in the settings. A bar's
// context menu hides it or opens its customise dialog.
#include <QToolBar>

#include <map>
#include <string>
#include <vector>

#include "desktop/toolbar_layout.h"
#include "desktop/toolbar_table.h"

class QComboBox;
class QSettings;
class QWidgetAction;

namespace desk {

class CommandActions;

class CommandToolBar : public QToolBar {
  Q_OBJECT

 public:
  CommandToolBar(const ToolbarInfo& info, CommandActions& actions, QWidget* parent = nullptr);

  const ToolbarInfo& info() const { return info_; }
  // The buttons shown now (commands, 0 for separators).
  const std::vector<int>& button_layout() const { return layout_; }
  // Shows these buttons; commands the bar cannot hold are dropped.
  void set_button_layout(std::span<const int> buttons);

  // The layout under "Toolbar/<name>" of the settings; restore answers false (and keeps the
  // table's layout) when nothing usable is stored.
  void save_state(QSettings& settings) const;
  bool restore_state(QSettings& settings);

  // Hide, and Customize (greyed for a bar that is not customisable).
  QMenu* make_context_menu();
  // The customise dialog (modal); its answer is applied when accepted.
  void customize();

 Q_SIGNALS:
  void layoutChanged();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A button that holds a control instead (the zoom or style lists) asks for its widget here.
  virtual QWidget* control_for(int command);
  // The name of a button in the customise dialog.
  QString button_label(int command);
  // Puts the layout's buttons on the bar (a bar with controls calls it again once they exist).
  void rebuild();
  // After the buttons were put on the bar.
  virtual void after_rebuild() {}

  CommandActions& actions_;

 private:

  const ToolbarInfo& info_;
  std::vector<int> layout_;
  std::map<int, QWidgetAction*> controls_;
};

// The standard bar with its zoom list (command 15019) showing the active view's zoom.
class StandardBar : public CommandToolBar {
  Q_OBJECT

 public:
  StandardBar(const ToolbarInfo& info, CommandActions& actions, QWidget* parent = nullptr);
  QComboBox* zoom_box() const { return zoom_box_; }
  // The update pass: the active view's zoom shown (the list disabled without one).
  void update_zoom();
  // The New button's drop-down (the templates; its owner fills it, e.g. on aboutToShow).
  void set_template_menu(QMenu* menu);

 protected:
  QWidget* control_for(int command) override;
  void after_rebuild() override;

 private:
  void choose(int index);

  QComboBox* zoom_box_ = nullptr;
  QMenu* template_menu_ = nullptr;
  ZoomList zoom_list_;
};

// The format bar: style, font and size lists of the insertion point's format (the character
// and paragraph buttons are table commands).
class FormatBar : public CommandToolBar {
  Q_OBJECT

 public:
  FormatBar(const ToolbarInfo& info, CommandActions& actions, QWidget* parent = nullptr);
  QComboBox* list(int command) const;
  // The update pass: lists refilled when the document's lists or the region kind changed,
  // the current names selected.
  void update_lists();

 protected:
  QWidget* control_for(int command) override;

 private:
  void choose(int command, int index);

  QComboBox* style_box_ = nullptr;
  QComboBox* font_box_ = nullptr;
  QComboBox* size_box_ = nullptr;
  int kind_ = 999;
  bool loaded_[3] = {false, false, false};
  std::string font_;
};

}  // namespace desk
