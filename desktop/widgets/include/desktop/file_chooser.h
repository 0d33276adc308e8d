#pragma once
// What a file dialog asks and what the user answers, and the chooser that shows it: the Qt
// dialog in the program, a scripted one in tests (no modal window).
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QList>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace desk {

struct FileDialogRequest {
  bool open = true;              // open dialog, else save dialog
  bool multiple = false;         // several files may be chosen (open only)
  bool file_must_exist = false;  // open: only existing files
  bool confirm_overwrite = true; // save: ask before replacing a file
  QString title;
  QString folder;                // where the dialog starts; empty: where the system chooses
  QString initial_name;          // proposed file name (may hold a folder of its own)
  QString default_suffix;        // added to a typed name without one ("tsd", no dot)
  QString filter;                // Qt name filters, ";;" between them
  int filter_index = 0;          // 1-based filter to start with; 0: the first
  QWidget* parent = nullptr;
};

struct FileDialogAnswer {
  bool accepted = false;
  QList<QUrl> chosen;            // local files as file URLs; items of web folders as their URLs
  int filter_index = 0;          // 1-based filter the user left selected; 0: unknown

  // The answers to a request, for scripts: a cancel, or local paths.
  static FileDialogAnswer cancel() { return {}; }
  static FileDialogAnswer files(const QStringList& paths, int filter_index = 0);
  static FileDialogAnswer url(const QUrl& url, int filter_index = 0);
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual FileDialogAnswer choose(const FileDialogRequest& request) = 0;
};

// The modal QFileDialog (Qt's own widgets, the same on every desktop).
class QtFileChooser final : public FileChooser {
 public:
  FileDialogAnswer choose(const FileDialogRequest& request) override;
};

// Answers from a queue and records every request; an empty queue answers Cancel.
class ScriptedFileChooser final : public FileChooser {
 public:
  void answer(FileDialogAnswer answer) { answers_.append(std::move(answer)); }
  FileDialogAnswer choose(const FileDialogRequest& request) override;
  const QList<FileDialogRequest>& requests() const { return requests_; }
  int pending() const { return static_cast<int>(answers_.size()); }

 private:
  QList<FileDialogAnswer> answers_;
  QList<FileDialogRequest> requests_;
};

// The chooser every file dialog of the program uses: the Qt one unless replaced.
FileChooser& file_chooser();

// Puts a chooser in place while it lives (tests, scripted runs); restores the one before.
class ScopedFileChooser {
 public:
  explicit ScopedFileChooser(FileChooser& chooser);
  ~ScopedFileChooser();
  ScopedFileChooser(const ScopedFileChooser&) = delete;
  ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

 private:
  FileChooser* saved_;
};

}  // namespace desk
