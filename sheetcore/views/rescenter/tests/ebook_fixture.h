// A small e-book made on disk for the tests: worksheet pages (told apart by their number of
// page breaks), an HTML page, a page marked skip, an index made by the index builder, and a
// host that answers the resource centre's questions from a script and records what it was
// asked.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rescenter/rescenter_host.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "testsupport/scoped_home.h"

class ScriptedRcHost : public rc::ResourceCenterHost {
 public:
  int message_box(unsigned id, rc::Buttons buttons, rc::Icon icon) override {
    boxes.push_back(id);
    if (answers.empty()) return ResourceCenterHost::message_box(id, buttons, icon);
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  int ask_annotation_save(const std::string& title) override {
    annotation_questions.push_back(title);
    if (annotation_answers.empty()) return rc::IDCANCEL;
    const int a = annotation_answers.front();
    annotation_answers.pop_front();
    return a;
  }
  std::string browse_for_worksheet(const std::string& proposed) override {
    browsed.push_back(proposed);
    return browse_answer;
  }
  bool show_html(const std::string& path) override {
    html_shown.push_back(path);
    return std::filesystem::exists(path);
  }
  bool open_outside(const std::string& place) override {
    outside.push_back(place);
    return false;
  }
  void title_changed(const std::string& t) override { titles.push_back(t); }

  std::deque<int> answers;
  std::deque<int> annotation_answers;
  std::vector<unsigned> boxes;
  std::vector<std::string> annotation_questions, browsed, html_shown, outside, titles;
  std::string browse_answer;
};

// A worksheet file with `breaks` page breaks.
inline void write_worksheet(const std::string& path, int breaks) {
  CTessaryDoc doc(true, false);
  doc.set_unlisted(true);
  ASSERT_TRUE(doc.OnNewDocument());
  for (int i = 0; i < breaks; ++i) {
    auto* r = RegionObj<PageBreak>::create();
    r->setBox(shpBox(0, 30 * i, 200, 30 * i + 10, 0, 30 * i));
    doc.core()->insert_region(r, 1, false, false);
  }
  PosixFile file;
  ASSERT_TRUE(file.Open(path, PosixFile::modeReadWrite | PosixFile::modeCreate)) << path;
  FrameworkArchive ar(&file, FrameworkArchive::store);
  doc.Serialize(ar);
  ar.Close();
  file.Close();
}

inline int region_count(const CTessaryDoc* doc) {
  int n = 0;
  for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
  return n;
}

// Adds a page break to the page shown and marks it changed.
inline void annotate(rc::CResourceCenterDoc& doc) {
  auto* r = RegionObj<PageBreak>::create();
  r->setBox(shpBox(0, 600, 200, 610, 0, 600));
  doc.page_doc()->core()->insert_region(r, 1, false, false);
  doc.SetPageModified(true);
}

class EbookTest : public testing::Test {
 protected:
  void SetUp() override {
    root = home.path() + "/books";
    folder = root + "/guide/";
    std::filesystem::create_directories(folder);
    book = root + "/guide.hbk";
    std::ofstream(book) << "; the test book\n.version 3.0\n.title Guide\n"
                           "TOC toc.tsd : Contents\n"
                           "intro intro.tsd : Introduction\n"
                           "notes notes.htm : Notes\n"
                           "hidden hidden.tsd skip : Hidden\n"
                           "deep deep.tsd autosave : Deep\n"
                           "IDX idx.tsd : Index\n";
    write_worksheet(folder + "toc.tsd", 1);
    write_worksheet(folder + "intro.tsd", 2);
    write_worksheet(folder + "hidden.tsd", 3);
    write_worksheet(folder + "deep.tsd", 4);
    write_worksheet(folder + "idx.tsd", 5);
    std::ofstream(folder + "notes.htm") << "<html><head><title>Notes</title></head><body>"
                                           "<a href=\"intro.tsd\">intro</a></body></html>\n";
    write_worksheet(root + "/loose.tsd", 6);
  }

  // The index of the book made by the index builder, as guide.dct and guide.rfs.
  void make_index(const std::string& index_lines) {
    std::ofstream(root + "/index.txt") << index_lines;
    const std::string command = "cd '" + root + "' && '" TS_BOOKINDEXER "' index.txt guide.hbk >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::filesystem::rename(root + "/out.dct", folder + "guide.dct");
    std::filesystem::rename(root + "/out.rfs", folder + "guide.rfs");
  }

  void open_book(rc::CResourceCenterDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.OnOpenDocument(book.c_str()));
    ASSERT_TRUE(doc.OnOpenDocument(nullptr));
  }

  int regions(const rc::CResourceCenterDoc& doc) const { return region_count(doc.page_doc()); }

  // The build's settings, which name the engine's modules for pages that calculate.
  ts::testing::ScopedHome home{TS_BUILD_HOME};
  std::string root, folder, book;
  ScriptedRcHost host;
};
