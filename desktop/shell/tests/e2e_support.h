// What the end-to-end window tests share: the example worksheets made from the example scripts
// with the reference lines `tsrysheet` prints for each, the damaged and hostile files of the
// worksheet readers' fuzz corpora, the lines of a document opened in the window, and a guard
// that answers any modal dialog a faulty path would leave blocking.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <optional>

#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/profile_store.h"
#include "sheetcore/message_box.h"
#include "desktop/scoped_registration.h"

class CChildFrame;
class CMainFrame;
class CTessaryDoc;
class CTessaryView;
class QAction;
class QMenu;
class QTimer;

namespace desk {
class QtApplicationHost;
}

namespace e2e {

// A program of the build (tsrysheet, tsrycalc) and a folder of the sources.
std::string build_program(const std::string& name);
std::string source_path(const std::string& relative);

struct ProgramRun {
  std::string out, err;
  int status = -1;
};
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args);

// A private folder for one test program, removed when the program ends.
const std::string& scratch_folder();

// An example script made into a worksheet by `tsrycalc --save`, and what `tsrysheet FILE`
// prints for that file.
struct ExampleSheet {
  std::string name;   // the script's name without ".req"
  std::string path;   // the worksheet
  std::string lines;  // tsrysheet's standard output
};
// Every example script that has a worksheet form, made once per program, by name.
const std::vector<ExampleSheet>& example_sheets();
const ExampleSheet& example_sheet(const std::string& name);
// The examples whose script has no worksheet form (refused by `tsrycalc --save`).
const std::vector<std::string>& examples_without_sheet();

// The lines tsrysheet prints for a calculated document (answers and errors, one region a line).
std::string document_lines(CTessaryDoc& doc);
// What tsrysheet prints for a file, errors as keys (its status must be 0).
std::string tsrysheet_lines(const std::string& path);

// A worksheet made by `tsrycalc --save` from a script's text.
std::string sheet_from_script(const std::string& name, const std::string& script);

// A file no worksheet reader may accept, and what it is.
struct HostileFile {
  std::string path;
  std::string what;
};
// The refused seeds of the worksheet readers' fuzz corpora, and damage made from an example
// worksheet (cut short, its header's sizes overwritten).
std::vector<HostileFile> hostile_files();

// Closes any modal dialog that opens while it lives (a test must never block on one) and counts
// them; each is rejected at once.
class ModalGuard : public QObject {
 public:
  ModalGuard();
  ~ModalGuard() override;
  int closed() const { return closed_; }

 private:
  QTimer* timer_;
  int closed_ = 0;
};

// The help pages the resource centre is asked to show while it lives (none is shown).
struct OpenedPages {
  OpenedPages();
  ~OpenedPages();
  OpenedPages(const OpenedPages&) = delete;
  OpenedPages& operator=(const OpenedPages&) = delete;
  std::string last() const { return opened.empty() ? std::string() : opened.back(); }
  std::vector<std::string> opened;

 private:
  std::optional<desk::testing::ScopedRegistration> registered_;
};

// The item of a menu or of its submenus that runs command `id`, or null.
QAction* action_of(QMenu& menu, int id);

// Answers the next modal QInputDialog with an integer (the zoom box) and accepts it.
void answer_next_input_dialog(int value);

// The file commands' questions answered from queues: files to open, paths to export to;
// templates are the blank worksheet, printing and previews are cancelled.
class ScriptedChooser final : public desk::FileCommandPrompts {
 public:
  QStringList choose_open_files(QWidget* parent) override;
  bool choose_template(QWidget* parent, QString& template_path) override;
  bool setup_printer(QWidget* parent, QPrinter& printer, int page_count) override;
  void run_preview(QWidget* parent, const QString& title, const std::function<void(QPrinter&)>& paint) override;
  QString choose_export_path(QWidget* parent, const QString& title, const QString& filter,
                             const QString& proposed) override;

  std::deque<QStringList> open_answers;
  int open_requests = 0;
  // Paths the save dialogs of exports and dumps answer, in turn (none left: cancelled).
  std::deque<QString> export_answers;
};

// The whole program on the test application: the shell with its main frame shown, settings in
// a temporary folder, the profile in memory, the file dialogs and message boxes scripted (a box
// without a scripted answer gets the headless one; every box is recorded by the host).
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program without files (a blank worksheet opens, as at a real start).
  void start();
  // File Open by its identifier, the dialog answering `paths`; the active document after it.
  CTessaryDoc* open(const QStringList& paths);
  CTessaryDoc* open(const std::string& path) { return open(QStringList{QString::fromStdString(path)}); }
  // The window of a document (its first), and its view.
  CChildFrame* window_of(const CTessaryDoc* doc);
  CTessaryView* view_of(const CTessaryDoc* doc);
  // The active worksheet's view with the keyboard focus, for keys typed into it; null (with a
  // failure) when there is none or it takes no focus.
  CTessaryView* focused_view();
  // Waits until the document's lines are `expected` (answers arrive through the view's queue);
  // its lines at the end.
  std::string wait_for_lines(CTessaryDoc& doc, const std::string& expected, int ms = 30000);
  // The texts of the boxes shown since the last clear.
  std::vector<std::string> box_texts() const;

  CMainFrame& frame() { return shell_->main_frame(); }
  CTSDocManager& docs() { return shell_->documents(); }
  desk::QtApplicationHost& host() { return shell_->host(); }

  QTemporaryDir dir_;
  desk::MemoryProfileStore profile_;
  std::unique_ptr<QSettings> settings_;
  std::deque<MessageAnswer> answers_;
  ScriptedChooser* chooser_ = nullptr;  // owned by the document manager
  std::unique_ptr<desk::ApplicationShell> shell_;
};

// The program started on its blank worksheet: that worksheet and its view.
class BlankSheetTest : public ProgramTest {
 protected:
  void SetUp() override;

  CTessaryDoc* doc = nullptr;
  CTessaryView* view = nullptr;
};

}  // namespace e2e
