// The resource centre on a book of 1,000 worksheet pages: opening the book at its start page,
// and searching its word index (5,000 words, 100,000 references): the word list read, a word
// found by its prefix, its pages listed and one opened.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "rescenter/handbook_index.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/tessary_doc.h"

namespace {

constexpr int kBenchPages = 1000;
constexpr int kBenchWords = 5000;
constexpr int kBenchRefsPerWord = 20;

struct BenchBook {
  std::string root, book, folder;
  BenchBook() {
    char name[] = "/tmp/rescenter-bench-XXXXXX";
    root = ::mkdtemp(name);
    folder = root + "/big/";
    std::filesystem::create_directories(folder);
    book = root + "/big.hbk";
    std::ofstream hbk(book);
    hbk << ".version 3\n.title Big\n";
    for (int i = 0; i < kBenchPages; ++i)
      hbk << (i == 0 ? std::string("TOC") : "p" + std::to_string(i)) << " page" << i << ".tsd : Page " << i << "\n";
    CTessaryDoc page(true, false);
    page.set_unlisted(true);
    page.OnNewDocument();
    PosixFile file;
    file.Open(folder + "page0.tsd", PosixFile::modeReadWrite | PosixFile::modeCreate);
    {
      FrameworkArchive ar(&file, FrameworkArchive::store);
      page.Serialize(ar);
      ar.Close();
    }
    file.Close();
    for (int i = 1; i < kBenchPages; ++i)
      std::filesystem::copy_file(folder + "page0.tsd", folder + "page" + std::to_string(i) + ".tsd");
    std::ofstream dct(folder + "big.dct", std::ios::binary);
    std::ofstream rfs(folder + "big.rfs", std::ios::binary);
    dct << ",0,0\r\n";
    long offset = 0;
    for (int w = 0; w < kBenchWords; ++w) {
      char word[32];
      std::snprintf(word, sizeof word, "word%05d", w);
      dct << word << ',' << kBenchRefsPerWord << ',' << offset << "\r\n";
      for (int r = 0; r < kBenchRefsPerWord; ++r) {
        const int page_number = (w * 7 + r / 3) % kBenchPages, region = r % 3 + 1;
        const char rec[4] = {static_cast<char>(page_number & 0xFF), static_cast<char>(page_number >> 8),
                             static_cast<char>(region), 0};
        rfs.write(rec, 4);
      }
      offset += 4L * kBenchRefsPerWord;
    }
  }
  ~BenchBook() { std::filesystem::remove_all(root); }
};

BenchBook& bench_book() {
  static BenchBook book;
  return book;
}

void BM_OpenThousandPageBook(benchmark::State& state) {
  BenchBook& b = bench_book();
  for (auto _ : state) {
    rc::CResourceCenterDoc doc(nullptr, false);
    doc.OnNewDocument();
    if (!doc.OnOpenDocument(b.book.c_str()) || !doc.OnOpenDocument(nullptr)) state.SkipWithError("not opened");
    benchmark::DoNotOptimize(doc.page_table().GetCount());
  }
}
BENCHMARK(BM_OpenThousandPageBook)->Unit(benchmark::kMillisecond);

void BM_SearchBookIndex(benchmark::State& state) {
  BenchBook& b = bench_book();
  rc::CResourceCenterDoc doc(nullptr, false);
  doc.OnNewDocument();
  doc.OnOpenDocument(b.book.c_str());
  int w = 0;
  for (auto _ : state) {
    rc::HandbookSearch search;
    search.LoadWords(doc.GetDictionaryPath(), doc.GetReferencePath());
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "WORD%05d", (w = (w + 997) % kBenchWords));
    const int found = search.FindPrefix(prefix);
    if (found < 0 || !search.ShowPages(found)) state.SkipWithError("word not found");
    benchmark::DoNotOptimize(search.runs().size());
  }
}
BENCHMARK(BM_SearchBookIndex)->Unit(benchmark::kMillisecond);

void BM_OpenSearchResultPage(benchmark::State& state) {
  BenchBook& b = bench_book();
  rc::CResourceCenterDoc doc(nullptr, false);
  doc.OnNewDocument();
  doc.OnOpenDocument(b.book.c_str());
  doc.OnOpenDocument(nullptr);
  int page = 1;
  for (auto _ : state) {
    page = page % (kBenchPages - 1) + 1;
    if (doc.GoToPageNumber(page, 0) == rc::kFailed) state.SkipWithError("page not opened");
  }
}
BENCHMARK(BM_OpenSearchResultPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
