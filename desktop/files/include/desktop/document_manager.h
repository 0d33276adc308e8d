// The program's documents: opens worksheets by path or URL (finding the document that already
// holds a file instead of opening it twice), makes new ones from templates, saves, asks before
// closing a modified one and owns every open document. Failures are reported once through the
// application host's message box; other open documents are never touched by them.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CTessaryDoc;
class CTSRecentFileList;
class QPrinter;
struct htmlExportOptions;
class QWidget;

// Documents travel in signals (and queued connections) as plain pointers.
Q_DECLARE_OPAQUE_POINTER(CTessaryDoc*)
Q_DECLARE_METATYPE(CTessaryDoc*)

namespace desk {

class ProfileStore;

// The questions the file commands ask a person; the program shows dialogs, tests script them.
class FileCommandPrompts {
 public:
  virtual ~FileCommandPrompts() = default;
  // The worksheets to open (empty: cancelled).
  virtual QStringList choose_open_files(QWidget* parent) = 0;
  // The template of a new worksheet: false when cancelled; an empty path is the blank worksheet.
  virtual bool choose_template(QWidget* parent, QString& template_path) = 0;
  // The print dialog on `printer` (pages 1 to `page_count`); false when cancelled.
  virtual bool setup_printer(QWidget* parent, QPrinter& printer, int page_count) = 0;
  // The same, offering the page of the view's cursor (`current_page`, 0: none) as a range of
  // its own; a chosen current page comes back as the page range of that page.
  virtual bool setup_printer_at(QWidget* parent, QPrinter& printer, int page_count, int current_page) {
    (void)current_page;
    return setup_printer(parent, printer, page_count);
  }
  // Runs the print preview until the user closes it; `paint` draws the pages on its printer.
  virtual void run_preview(QWidget* parent, const QString& title, const std::function<void(QPrinter&)>& paint) = 0;
  // The file an export writes (empty: cancelled); `filter` as the file dialog takes it.
  virtual QString choose_export_path(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& proposed) = 0;
  // The choices of a save as a web page to `path`, written into `options`; false when cancelled.
  virtual bool choose_web_page_options(QWidget* parent, const QString& path, htmlExportOptions& options) {
    (void)parent;
    (void)path;
    (void)options;
    return true;
  }
};

// The program's dialogs: the file dialogs remembering their folder, the New dialog, the print
// dialog and the print preview.
std::unique_ptr<FileCommandPrompts> make_dialog_prompts();

}  // namespace desk

class CTSDocManager : public QObject {
  Q_OBJECT

 public:
  // `chooser` null: the program's dialogs. `profile` (kept by the caller; null: the program's
  // profile) holds the recent-file list.
  explicit CTSDocManager(std::unique_ptr<desk::FileCommandPrompts> chooser = nullptr,
                         desk::ProfileStore* profile = nullptr, QObject* parent = nullptr);
  ~CTSDocManager() override;
  CTSDocManager(const CTSDocManager&) = delete;
  CTSDocManager& operator=(const CTSDocManager&) = delete;

  // The file dialogs of the commands (scripted in tests).
  desk::FileCommandPrompts& prompts() { return *chooser_; }

  // The path a name given by a user, a link or the command line stands for: a WebDAV location
  // unchanged, a "file://" URL decoded, a quoted name taken from between its quotes, and the
  // result made absolute. Empty when nothing is left.
  static QString NormalizePath(const QString& text);
  // The open document holding `path` (compared after normalising; the same file under another
  // name counts), or null.
  CTessaryDoc* FindDocumentFor(const QString& path) const;

  // Opens a worksheet (every generation, the legacy text form, web pages with data). A file
  // already open activates its document and answers it. Null after one message box.
  CTessaryDoc* OpenDocumentFile(const QString& name);
  // A new worksheet from a template file (empty: blank). A template that cannot be read leaves
  // the new worksheet open and empty, after its message.
  CTessaryDoc* NewFromTemplate(const QString& template_path);
  // A new worksheet from the normal template when it exists, else blank.
  CTessaryDoc* NewDocument();
  // Reads a worksheet file into a new untitled document (a recovery copy); null after one
  // message box when it cannot be read.
  CTessaryDoc* OpenUntitledCopy(const QString& path);
  // File New from the template the user chooses; null when cancelled.
  CTessaryDoc* NewFromChosenTemplate(QWidget* parent);
  // File Open: the chosen files, each opened (or activated); the documents that are open now.
  std::vector<CTessaryDoc*> PromptAndOpen(QWidget* parent);

  // Save: under its name, or as Save As for an untitled document. False when not saved (the
  // document as it was, the reason shown).
  bool SaveDocument(CTessaryDoc* doc);
  // Save As: the application host's Save As box with every save type of the document's table.
  bool SaveDocumentAs(CTessaryDoc* doc);
  // The name Save proposes for an untitled document (a restored recovery copy's original).
  void set_proposed_name(CTessaryDoc* doc, const QString& name);
  // Close, asking about unsaved changes: false when the user cancelled or a calculation runs
  // (the document stays open).
  bool CloseDocument(CTessaryDoc* doc);
  // Closes every document, asking for each; false at the first that stays open.
  bool CloseAll();
  // Closes without asking (the program ends or a test cleans up).
  void DiscardDocument(CTessaryDoc* doc);

  // Print through the print dialog; Print Preview; Export as PDF and as a web page (asking
  // for the file). False when not done: cancelled, or after one message box with the reason.
  bool Print(CTessaryDoc* doc, QWidget* parent);
  void PrintPreview(CTessaryDoc* doc, QWidget* parent);
  bool ExportPdf(CTessaryDoc* doc, QWidget* parent);
  bool ExportWebPage(CTessaryDoc* doc, QWidget* parent);

  // The open documents, oldest first.
  std::vector<CTessaryDoc*> documents() const;
  bool holds(const CTessaryDoc* doc) const;
  // The most recently opened or activated document.
  CTessaryDoc* active_document() const { return active_; }
  void set_active_document(CTessaryDoc* doc);

  CTSRecentFileList& recent_files() { return *recent_; }
  // The folder of the normal template "Normal.tst" (the program's templates folder unless set).
  void set_template_folder(const QString& folder) { template_folder_ = folder; }
  QString normal_template_path() const;

 Q_SIGNALS:
  void documentOpened(CTessaryDoc* doc);
  // A document that was open already and is asked for again.
  void documentActivated(CTessaryDoc* doc);
  void documentClosing(CTessaryDoc* doc);
  // After a save that renamed the document (its title changes).
  void documentSaved(CTessaryDoc* doc);

 private:
  CTessaryDoc* adopt(std::unique_ptr<CTessaryDoc> doc);
  void release(CTessaryDoc* doc);
  // A new document; with a path, that file read in and forgotten (`read` says whether it was).
  std::unique_ptr<CTessaryDoc> make_untitled(const QString& path, bool& read);
  bool save(CTessaryDoc* doc, bool ask);
  // The temporaries killed saves of the worksheet at `path` left beside it.
  static void remove_killed_saves(const std::string& path);

  std::unique_ptr<desk::FileCommandPrompts> chooser_;
  std::unique_ptr<desk::ProfileStore> own_profile_;
  std::unique_ptr<CTSRecentFileList> recent_;
  std::vector<std::unique_ptr<CTessaryDoc>> docs_;
  CTessaryDoc* active_ = nullptr;
  QString template_folder_;
  std::map<const CTessaryDoc*, std::string> proposed_;
};
