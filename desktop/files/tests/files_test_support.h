// What the file command tests share: a host whose boxes and Save As box are scripted, a chooser
// whose dialogs are scripted, a folder of their own and worksheet fixtures.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/document_manager.h"
#include "desktop/recent_file_list.h"
#include "desktop/test_app.h"
#include "htmlwriter/html_export_options.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/tessary_doc.h"
#include "desktop/profile_store.h"

namespace files_test {

class ScriptedHost final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts.push_back(box.text);
    if (box.kind == MessageBoxKind::warning || box.kind == MessageBoxKind::error) notes.push_back(box.text);
    if (!answers.empty()) {
      const MessageAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    // Warnings before saving in an older generation are accepted.
    return box.kind == MessageBoxKind::ok_cancel ? MessageAnswer::ok : headless_answer(box.kind);
  }
  BusyCursor show_cursor(BusyCursor cursor) override {
    if (cursor == CALC_CURSOR) ++busy_shown;
    return HeadlessApplicationHost::show_cursor(cursor);
  }
  bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) override {
    ++save_as_asked;
    proposed = request.name;
    if (save_as_path.empty()) return false;
    choice.path = save_as_path;
    choice.filter_index = save_as_filter != 0 ? save_as_filter : request.filter_index;
    return true;
  }

  std::vector<std::string> texts;  // every box
  std::vector<std::string> notes;  // the warnings and errors among them
  std::deque<MessageAnswer> answers;
  std::string save_as_path;  // empty: the box is cancelled
  int save_as_filter = 0;    // 0: the proposed type
  int save_as_asked = 0;
  std::string proposed;
  int busy_shown = 0;
};

class ScriptedChooser final : public desk::FileCommandPrompts {
 public:
  QStringList choose_open_files(QWidget*) override { return open_files; }
  bool choose_template(QWidget*, QString& path) override {
    path = template_path;
    return template_chosen;
  }
  bool setup_printer(QWidget*, QPrinter& printer, int pages) override {
    page_count = pages;
    if (print_to.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print_to);
    if (print_from > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(print_from, print_to_page);
    }
    return true;
  }
  void run_preview(QWidget*, const QString&, const std::function<void(QPrinter&)>& paint) override {
    ++previews;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(preview_to);
    paint(printer);
  }
  QString choose_export_path(QWidget*, const QString&, const QString&, const QString& proposed) override {
    export_proposed = proposed;
    return export_to;
  }
  bool choose_web_page_options(QWidget*, const QString& path, htmlExportOptions& options) override {
    web_choices_for = path;
    options.title = web_title;
    return !web_choices_cancelled;
  }

  QStringList open_files;
  QString template_path;
  bool template_chosen = false;
  QString print_to;  // empty: the print dialog is cancelled
  int print_from = 0, print_to_page = 0;  // a page range chosen in the dialog
  int page_count = 0;
  QString preview_to;
  int previews = 0;
  QString export_to;
  QString export_proposed;
  // The save-as-web-page choices: the title given, or cancelled.
  std::string web_title;
  bool web_choices_cancelled = false;
  QString web_choices_for;
};

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::filesystem::path fixture(const char* name) { return std::filesystem::path(TS_TEST_DATA_DIR) / name; }

// The regions' places: equal for a worksheet and the same worksheet saved and opened again.
inline std::vector<std::pair<int, int>> layout_of(CTessaryDoc& doc) {
  std::vector<std::pair<int, int>> out;
  for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const shpBox box = r->getBox();
    out.emplace_back(box.left(), box.top());
  }
  return out;
}

// A manager over scripted dialogs and a scripted host, in a folder of its own.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    previous_ = attach_application_host(&host);
    dir = std::filesystem::temp_directory_path() /
          ("tsdesk-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto owned = std::make_unique<ScriptedChooser>();
    chooser = owned.get();
    manager = std::make_unique<CTSDocManager>(std::move(owned), &profile);
    manager->set_template_folder(QString::fromStdString(dir.string()));
  }
  void TearDown() override {
    manager.reset();
    attach_application_host(previous_);
    std::filesystem::remove_all(dir);
  }

  // A copy of a fixture in the test's folder.
  std::filesystem::path copy_of(const std::filesystem::path& source, const std::string& name) {
    const std::filesystem::path target = dir / name;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    return target;
  }
  static QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

  ScriptedHost host;
  desk::MemoryProfileStore profile;
  ScriptedChooser* chooser = nullptr;
  std::unique_ptr<CTSDocManager> manager;
  std::filesystem::path dir;

 private:
  ApplicationHost* previous_ = nullptr;
};

}  // namespace files_test
