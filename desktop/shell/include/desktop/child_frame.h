// One worksheet window inside the main frame: the text ruler over the worksheet view. The
// ruler's visibility follows the document's ruler flag; closing the window asks its owner
// first (the last window of a modified document asks about the unsaved changes).
#pragma once

#include <QMdiSubWindow>
#include <functional>

class CTessaryDoc;
class CTessaryView;

namespace desk {
class RulerBar;
enum class RulerUnits;
}  // namespace desk

class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  explicit CChildFrame(CTessaryDoc* doc, QWidget* parent = nullptr);
  ~CChildFrame() override;

  CTessaryDoc* document() const { return doc_; }
  CTessaryView* view() const { return view_; }
  desk::RulerBar* ruler() const { return ruler_; }

  bool ruler_shown() const;
  // The ruler toggle: shows or hides the ruler and records it in the document.
  void toggle_ruler();
  void set_ruler_units(desk::RulerUnits units);
  // The idle pass: the ruler as the document wants it.
  void sync_ruler();
  // The title: the document's name with the modified mark ("[*]") shown while it has unsaved
  // changes.
  void sync_title(const QString& document_name);

  // Asked before the window closes; false keeps it open. Without one the window closes.
  using CloseQuestion = std::function<bool(CChildFrame&)>;
  void set_close_question(CloseQuestion question) { close_question_ = std::move(question); }
  // Closes without asking (the document is going).
  void close_without_asking();
  // The document is closing: the view goes now, the window after it.
  void document_gone();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void show_ruler(bool on);

  CTessaryDoc* doc_;
  CTessaryView* view_ = nullptr;
  desk::RulerBar* ruler_ = nullptr;
  CloseQuestion close_question_;
  bool closing_without_asking_ = false;
};
