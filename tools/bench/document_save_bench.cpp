// Saving and opening a worksheet through the worksheet document: the mirror file beside the
// target, fsync, the rename over the target, the folder sync and the file held again, with a
// body of 1 MB and of 10 MB written in 4 KB pieces (the bodies of the region kinds come with
// their writers). The peer writes the same bytes in place with one fsync. Reports the bytes
// and the process's peak resident size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sheetcore/archive_file.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_body_io.h"

namespace {

constexpr uint32_t kPiece = 4096;
uint32_t g_pieces = 0;

void write_body(docDocument&, ItsFile& file, const Locator*, uint16_t) {
  std::vector<char> piece(kPiece, 'x');
  for (uint32_t k = 0; k < g_pieces; ++k) file.Write(piece.data(), kPiece, "");
}

void read_body(docDocument&, ItsFile& file, const Locator*) {
  std::vector<char> piece(kPiece);
  while (file.Read(piece.data(), kPiece, "") == kPiece) {
  }
}

std::string bench_folder() {
  char pattern[] = "/tmp/document_save_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  return pattern;
}

void report(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["bytes"] = static_cast<double>(g_pieces) * kPiece;
  state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}

void BM_SaveThroughDocument(benchmark::State& state) {
  g_pieces = static_cast<uint32_t>(state.range(0)) * 256;
  set_worksheet_body_io({read_body, write_body, nullptr, nullptr});
  const std::string folder = bench_folder();
  const std::string target = folder + "/sheet.tsd";
  CTessaryDoc doc(true, false);
  for (auto _ : state) {
    if (doc.AutomationSaveAs(target, 9) != S_OK) state.SkipWithError("save failed");
  }
  report(state);
  doc.OnCloseDocument();
  std::filesystem::remove_all(folder);
  reset_worksheet_body_io();
  CTessaryApp::reset();
}

void BM_OpenThroughDocument(benchmark::State& state) {
  g_pieces = static_cast<uint32_t>(state.range(0)) * 256;
  set_worksheet_body_io({read_body, write_body, nullptr, nullptr});
  const std::string folder = bench_folder();
  const std::string target = folder + "/sheet.tsd";
  {
    CTessaryDoc doc(true, false);
    doc.AutomationSaveAs(target, 9);
  }
  for (auto _ : state) {
    CTessaryDoc doc(true, false);
    if (!doc.OnOpenDocument(target.c_str())) state.SkipWithError("open failed");
  }
  report(state);
  std::filesystem::remove_all(folder);
  reset_worksheet_body_io();
  CTessaryApp::reset();
}

// The peer: the same bytes written in place and synced once.
void BM_WriteInPlacePeer(benchmark::State& state) {
  g_pieces = static_cast<uint32_t>(state.range(0)) * 256;
  const std::string folder = bench_folder();
  const std::string target = folder + "/sheet.tsd";
  std::vector<char> piece(kPiece, 'x');
  for (auto _ : state) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    for (uint32_t k = 0; k < g_pieces; ++k)
      if (::write(fd, piece.data(), kPiece) != static_cast<ssize_t>(kPiece)) state.SkipWithError("write failed");
    ::fsync(fd);
    ::close(fd);
  }
  report(state);
  std::filesystem::remove_all(folder);
}

// Megabytes of body.
BENCHMARK(BM_SaveThroughDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInPlacePeer)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

class QuietSink final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest&) override { return MessageAnswer::cancel; }
};

}  // namespace

int main(int argc, char** argv) {
  QuietSink sink;
  attach_application_host(&sink);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  attach_application_host(nullptr);
  return 0;
}
