// Popup result windows: a worksheet, or a piece of one, shown read-only in a small tool window
// owned by the active frame. There is at most one popup at a time: a request of the same kind
// reuses its window (new contents, same place, new size), one of the other kind replaces it at
// the same place. A popup closes without asking about changes, and closes when another
// worksheet window takes the focus. While it shows, its worksheet is the library's special
// window (e-books draw their annotations plainly while it is current).
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class CTessaryDoc;
class CTessaryShadowView;
class CTessaryView;
class QTemporaryFile;

class CPopupFrame : public QWidget {
  Q_OBJECT

 public:
  // Owns the document; the tool window is owned by `owner`.
  CPopupFrame(std::unique_ptr<CTessaryDoc> doc, QWidget* owner);
  ~CPopupFrame() override;

  virtual bool is_shadow() const { return false; }
  CTessaryDoc* document() const { return doc_.get(); }
  CTessaryShadowView* view() const { return view_; }
  // Reads the document from a worksheet file (emptied first) and clears its modified flag;
  // false when it cannot be read.
  bool reload(const QString& path);
  // The same from worksheet bytes.
  bool reload_data(const QByteArray& bytes);
  // The size that shows all regions of the worksheet, within the screen.
  QSize size_for_contents() const;

 protected:
  // A popup closes without asking about changes, but not while its worksheet calculates; its
  // owner's window comes to the front.
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<CTessaryDoc> doc_;
  CTessaryShadowView* view_;
  std::unique_ptr<QTemporaryFile> data_file_;
};

class CShadowPopupFrame : public CPopupFrame {
  Q_OBJECT

 public:
  using CPopupFrame::CPopupFrame;
  bool is_shadow() const override { return true; }
};

class CPopupWindows : public QObject {
  Q_OBJECT

 public:
  // The title of plain popups and of shadow popups.
  static QString popup_title();
  static QString shadow_title();

  explicit CPopupWindows(QObject* parent = nullptr);
  ~CPopupWindows() override;

  // The owner of a new popup when the active window is no frame (null: none).
  void set_main_window(QWidget* main) { main_ = main; }

  // A popup of the worksheet in a file, or of worksheet bytes (the shadow popup's stream), at a
  // screen position unless a popup already shows, whose place it takes. Null when the worksheet
  // cannot be read (no popup then).
  CPopupFrame* show(const QString& path, QPoint position, bool shadow);
  CPopupFrame* show_data(const QByteArray& bytes, QPoint position, bool shadow);

  // A popup of the worksheet at `path` near `position`, unless `source` is the popup's own
  // worksheet or the path is empty; false when nothing was shown.
  bool show_for(const QString& path, QPoint position, const CTessaryDoc* source);
  // Serves a worksheet window's popup requests (each view once).
  void serve_view(CTessaryView* view);

  // Whether the frame is the current popup.
  bool is_popup_frame(const QWidget* frame) const;
  CPopupFrame* current_frame() const { return frame_.data(); }
  CTessaryDoc* current_document() const;
  // Closes the current popup, if any.
  void destroy_popup();

 Q_SIGNALS:
  // After a show: the popup's document, so that its own requests are handled too.
  void popupShown(CTessaryDoc* document);

 private:
  template <class Load>
  CPopupFrame* show_with(Load load, QPoint position, bool shadow);
  QWidget* owner() const;
  // Another worksheet window took the focus: the popup closes.
  void focus_moved(QWidget* now);

  QPointer<CPopupFrame> frame_;
  QPointer<QWidget> main_;
};
