// The 3-D plot's own property sheet: page views on tabs over their page models. Leaving a page
// validates it (a refused value keeps the page), OK and Apply write every page that was shown.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "plot3d/pages/page_base.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QPushButton;

namespace desk {

class Plot3DColourButton;
class Plot3DFloatSpin;

// A page view: loads its widgets from the model and stores them back before validation. A view
// is its controls bound to the page's fields; show, store and enabling run in binding order.
class Plot3DPageView : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  virtual plot3d::pages::PlotPage& page() = 0;
  // Fills the controls from the model (their signals change nothing meanwhile), then their
  // enabled states.
  void show_model();
  virtual void store_model() { store_bound(); }
  // A control changed: the shown values go to the page, which recomputes what is enabled.
  void changed();
  // Set while show_model fills the controls, so that their signals change nothing.
  bool loading() const { return loading_; }

  // The models' tab bar: a switch stores the shown model and shows the chosen one; where the
  // page keeps its model, the bar goes back to it.
  template <class Page>
  void bind_model_tabs(QTabBar* tabs, Page& page) {
    bind_switch(tabs, [&page](int tab) { return page.select_tab(tab); }, [&page] { return page.shown_tab(); });
  }
  // A bar or list whose choice shows another part of the page: a switch stores the shown values,
  // asks `select`, puts the control back on `shown()` when refused, and shows the model.
  void bind_switch(QTabBar* tabs, std::function<bool(int)> select, std::function<int()> shown);
  // A control bound to a field of the page: show_bound shows the field, store_bound stores the
  // control, and the control's change is the page's.
  void bind(QCheckBox* box, bool& field);
  void bind(QSpinBox* spin, int32_t& field);
  void bind(QLineEdit* edit, std::string& field);
  void bind(Plot3DColourButton* button, uint32_t& colour);
  // A weight or size as text; a text that is no number stores -1, which the page refuses.
  void bind(Plot3DFloatSpin* spin, float& field);
  // A value shown and stored by the view's own code; its control's change is wired by the view.
  void bind_value(std::function<void()> show, std::function<void()> store);
  // Recomputes controls' enabled states after each show and change.
  void on_enabling(std::function<void()> enable) { enablers_.push_back(std::move(enable)); }

 protected:
  virtual void show_values() { show_bound(); }
  virtual void show_enabled();
  void show_bound();
  void store_bound();

 private:
  struct Binding {
    std::function<void()> show, store;
  };
  std::vector<Binding> bindings_;
  std::vector<std::function<void()>> enablers_;
  bool loading_ = false;
};

// The view of one page model type.
template <class Page>
class Plot3DPageViewOf : public Plot3DPageView {
 public:
  Plot3DPageViewOf(Page& page, QWidget* parent) : Plot3DPageView(parent), page_(page) {}
  plot3d::pages::PlotPage& page() override { return page_; }

 protected:
  Page& page_;
};

class Plot3DPropertySheet : public QDialog {
  Q_OBJECT
 public:
  explicit Plot3DPropertySheet(QWidget* parent = nullptr);
  // Adds a page; the sheet does not own the model, the view becomes its child.
  void add_page(Plot3DPageView* view, const QString& title);
  // Opens on page `index` (the remembered page), the first when there is none such.
  void open_on(int index);
  QTabWidget* tabs() const { return tabs_; }
  QPushButton* apply_button() const { return apply_; }
  // The last refusal's message (empty when none).
  const QString& last_message() const { return message_; }
  bool apply_all();
  void accept() override;
  // Called after the shown pages applied when one of them had changed: the pages' owner takes
  // their values; false (with the message) refuses the apply.
  void set_after_apply(std::function<bool(std::string* message)> after) { after_apply_ = std::move(after); }
  // What the Help button shows for the page in front (the button is disabled without it).
  void set_help(std::function<void(const plot3d::pages::PlotPage& page)> help);
  QPushButton* help_button() const { return help_; }

 private:
  bool leave(int index);
  QTabWidget* tabs_;
  QPushButton* apply_;
  QPushButton* help_;
  std::function<void(const plot3d::pages::PlotPage&)> show_help_;
  std::vector<Plot3DPageView*> views_;
  std::vector<bool> shown_;
  int current_ = -1;
  QString message_;
  std::function<bool(std::string*)> after_apply_;
};

}  // namespace desk
