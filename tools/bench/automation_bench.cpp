// The round trip a script makes most: set an input of a worksheet and read an answer that
// depends on it (set, recalculate, read), per call:
//  - through the in-process automation objects (the shell without a window);
//  - over the session bus to `tessary --automation` (the program beside the benchmark).
// Without a session bus the benchmark runs itself again under dbus-run-session. The engine's
// home is the build tree's unless TESSARY_HOME names another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/application_object.h"
#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/profile_store.h"
#include "desktop/shell_automation_host.h"
#include "platform/bstr.h"
#include "platform/registry.h"
#include "sheetcore/document_view.h"
#include "tessary_sheets.h"

namespace {

const char* kInputsScript = "(-DEFINE y (-mult in0 (-mult 2 m)))\n";

QApplication& application() {
  static int argc = 1;
  static char name[] = "automation_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

std::string inputs_sheet(std::string& problem) {
  static std::string path;
  if (path.empty()) path = tsbench::sheet_from_script("automation_inputs", kInputsScript, problem).string();
  return path;
}

void BM_InProcessSetAndRead(benchmark::State& state) {
  application();
  std::string problem;
  const std::string sheet_path = inputs_sheet(problem);
  if (sheet_path.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  desk::MemoryProfileStore profile;
  desk::ApplicationShell::Options options;
  options.profile = &profile;
  options.show_splash = false;
  options.offer_recovery = false;
  options.show_frame = false;
  auto shell = std::make_unique<desk::ApplicationShell>(std::move(options));
  auto host = std::make_unique<tsauto::ShellAutomationHost>(*shell, true);
  {
    ts::ComPtr<tsauto::ITessaryWorksheets> sheets;
    tsauto::CTSAppObj::instance().get_Worksheets(&sheets);
    ts::ComPtr<tsauto::ITessaryWorksheet> sheet;
    if (FAILED(sheets->Open(ts::Bstr(sheet_path).get(), &sheet))) {
      state.SkipWithError("cannot open the worksheet");
      return;
    }
    const ts::Bstr in0("in0"), y("y");
    double x = 0;
    for (auto _ : state) {
      x += 1;
      sheet->SetValue(in0.get(), ts::Variant(x));
      sheet->Recalculate();
      ts::ComPtr<IDispatch> value;
      if (FAILED(sheet->GetValue(y.get(), &value))) {
        state.SkipWithError("no answer");
        break;
      }
      benchmark::DoNotOptimize(value.Get());
    }
    sheet->Close(2);
  }
  host.reset();
  shell.reset();
  docDocumentView::reset_views();
}
BENCHMARK(BM_InProcessSetAndRead)->Unit(benchmark::kMicrosecond);

void BM_OverTheBusSetAndRead(benchmark::State& state) {
  application();
  std::string problem;
  const std::string sheet_path = inputs_sheet(problem);
  if (sheet_path.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const QString name = QStringLiteral("org.tessary.Tessary");
  const QString root = QStringLiteral("/org/tessary/Tessary");
  QProcess program;
  program.start(QStringLiteral(TS_TESSARY_PROGRAM), {QStringLiteral("--automation")});
  QDBusConnection bus = QDBusConnection::sessionBus();
  QElapsedTimer waited;
  waited.start();
  while (!bus.interface()->isServiceRegistered(name) && waited.elapsed() < 120000) QThread::msleep(20);
  if (!bus.interface()->isServiceRegistered(name)) {
    state.SkipWithError("the program did not take its bus name");
    return;
  }
  const auto call = [&](const QString& path, const QString& iface, const QString& member, const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(name, path, QStringLiteral("org.tessary.Tessary.") + iface, member);
    m.setArguments(args);
    return bus.call(m);
  };
  const QDBusMessage opened = call(root + QStringLiteral("/Worksheets"), QStringLiteral("Worksheets"), QStringLiteral("Open"),
                                   {QString::fromStdString(sheet_path)});
  if (opened.type() != QDBusMessage::ReplyMessage) {
    state.SkipWithError(opened.errorMessage().toStdString().c_str());
    return;
  }
  const QString sheet = opened.arguments().value(0).value<QDBusObjectPath>().path();
  const QString ws = QStringLiteral("Worksheet");
  double x = 0;
  for (auto _ : state) {
    x += 1;
    call(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in0"), QVariant::fromValue(QDBusVariant(x))});
    call(sheet, ws, QStringLiteral("Recalculate"), {});
    const QDBusMessage reply = call(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("y")});
    if (reply.type() != QDBusMessage::ReplyMessage) {
      state.SkipWithError(reply.errorMessage().toStdString().c_str());
      break;
    }
  }
  call(root, QStringLiteral("Application"), QStringLiteral("Quit"), {2});
  program.waitForFinished(30000);
}
BENCHMARK(BM_OverTheBusSetAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A private session bus when there is none.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && std::getenv("TS_AUTOMATION_BENCH_BUS") == nullptr) {
    setenv("TS_AUTOMATION_BENCH_BUS", "1", 1);
    std::vector<char*> args{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("dbus-run-session", args.data());
    std::perror("dbus-run-session");
    return 1;
  }
  ts::use_build_tree_home_by_default();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
