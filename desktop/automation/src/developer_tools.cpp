#include "desktop/developer_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <exception>

#include "platform/class_table.h"
#include "platform/unknown.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

namespace {

struct HarnessRun {
  bool finished = false;  // started and ended by itself (not by a signal)
  int status = -1;
  std::string out;
  std::string err;
  QString problem;
};

QString harness_program() {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return QDir(QFileInfo(self).absolutePath()).filePath(QStringLiteral("tsrytest"));
}

HarnessRun run_harness(const QStringList& args) {
  HarnessRun run;
  QProcess process;
  process.setProgram(harness_program());
  process.setArguments(args);
  process.start();
  if (!process.waitForStarted(-1)) {
    run.problem = QStringLiteral("the worksheet test harness %1 cannot be started: %2").arg(process.program(), process.errorString());
    return run;
  }
  process.closeWriteChannel();
  process.waitForFinished(-1);
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  run.finished = process.exitStatus() == QProcess::NormalExit;
  run.status = process.exitCode();
  if (!run.finished) run.problem = QStringLiteral("the worksheet test harness ended abnormally");
  return run;
}

// The harness's own message lines without its "tsrytest: " prefix, the usage text left out.
std::string harness_message(const std::string& err) {
  const std::string prefix = "tsrytest: ";
  std::string message;
  size_t at = 0;
  while (at < err.size()) {
    size_t end = err.find('\n', at);
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(at, end - at);
    if (line.compare(0, prefix.size(), prefix) == 0) {
      if (!message.empty()) message += "\n";
      message += line.substr(prefix.size());
    }
    at = end + 1;
  }
  return message;
}

void replace_all_in(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The name the copy of an open worksheet is written under: its own file name when the harness
// reads it back as one path (one ".tsd", at its end).
std::string dump_copy_name(const CTessaryDoc& doc) {
  const std::string own = QFileInfo(QString::fromStdString(doc.GetPathName())).fileName().toStdString();
  const size_t at = own.find(".tsd");
  if (at != std::string::npos && at + 4 == own.size()) return own;
  return "worksheet.tsd";
}

}  // namespace

std::string quick_test_file(const std::string& argument) {
  const HarnessRun run = run_harness({QStringLiteral("dump"), QString::fromStdString(argument)});
  if (run.finished && run.status == 0) return run.out;
  // The harness failed itself: said as the dump says every other failure.
  std::string path = argument;
  const size_t at = argument.find(".tsd");
  if (at != std::string::npos) path = argument.substr(0, at + 4);
  return run.out + "Server threw exception : " + path + "\n";
}

bool global_search_and_replace(const std::string& command, std::string* problem) {
  const HarnessRun run = run_harness({QStringLiteral("replace"), QString::fromStdString(command)});
  // Status 1: some worksheets were passed over, which the call does not report.
  if (run.finished && (run.status == 0 || run.status == 1)) return true;
  if (problem != nullptr) {
    *problem = run.finished ? harness_message(run.err) : run.problem.toStdString();
    if (problem->empty()) *problem = "the search and replace failed";
  }
  return false;
}

bool dump_open_worksheet(CTessaryDoc& doc, const std::string& options, std::string* dump, std::string* problem) {
  QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("tessary-dump-XXXXXX")));
  if (!folder.isValid()) {
    if (problem != nullptr) *problem = "no folder for the worksheet's copy: " + folder.errorString().toStdString();
    return false;
  }
  const std::string copy = QDir(folder.path()).filePath(QString::fromStdString(dump_copy_name(doc))).toStdString();
  // The copy is a worksheet file whatever the document saves as; the document keeps its save
  // type and its unsaved changes.
  const unsigned type = doc.save_type();
  const bool modified = doc.IsModified();
  bool saved = false;
  std::string failure;
  doc.set_save_type(SAVE_CURRENT);
  try {
    saved = doc.DoSave(copy.c_str(), 0);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  doc.set_save_type(type);
  doc.SetModifiedFlag(modified);
  if (!failure.empty()) {
    if (problem != nullptr) *problem = "the worksheet's copy cannot be written: " + failure;
    return false;
  }
  if (!saved) {
    if (problem != nullptr) *problem = "the worksheet's copy cannot be written";
    return false;
  }
  QStringList args{QStringLiteral("dump"), QString::fromStdString(copy)};
  if (!options.empty()) args.append(QString::fromStdString(options));
  const HarnessRun run = run_harness(args);
  if (!run.finished || run.status != 0) {
    if (problem != nullptr) *problem = run.finished ? harness_message(run.err) : run.problem.toStdString();
    if (problem != nullptr && problem->empty()) *problem = "the test dump failed";
    return false;
  }
  std::string text = run.out;
  // Lines name the worksheet, not its copy.
  const std::string own = doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName();
  replace_all_in(text, copy, own);
  if (dump != nullptr) *dump = std::move(text);
  return true;
}

void load_test_function_packs() {
  constexpr CLSID kLoadTestManager = ts::make_guid("8B1ABA7F-4C8A-11D1-B176-0060971E2EC7");
  constexpr IID kLoadTestManagerInterface = ts::make_guid("8B1ABA7E-4C8A-11D1-B176-0060971E2EC7");
  ts::ComPtr<IUnknown> manager;
  // The class is not the function manager the packs register, so the creation fails; no pack
  // is loaded through an object this program does not know.
  (void)CoCreateInstance(kLoadTestManager, nullptr, CLSCTX_INPROC_SERVER, kLoadTestManagerInterface,
                             reinterpret_cast<void**>(manager.ReleaseAndGetAddressOf()));
}

}  // namespace tsauto
