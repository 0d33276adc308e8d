// A small e-book opened, browsed, searched, annotated and left, as a reader uses it.
#include <filesystem>
#include <fstream>

#include "ebook_fixture.h"
#include "rescenter/handbook_index.h"
#include "rescenter/rescenter_strings.h"

namespace {

TEST_F(EbookTest, OpensAtItsContentsAndWalksThePagesPassingOverSkippedOnes) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  EXPECT_EQ(doc.page_kind(), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "TOC");
  EXPECT_EQ(regions(doc), 1);
  EXPECT_EQ(doc.title(), " Guide: Contents");
  EXPECT_EQ(doc.annotation_folder(), folder);
  EXPECT_FALSE(doc.page_doc()->IsModified());

  EXPECT_EQ(doc.GoToNextPage(), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 2);
  EXPECT_EQ(doc.GoToNextPage(), rc::kWebPage);
  ASSERT_FALSE(host.html_shown.empty());
  EXPECT_EQ(host.html_shown.back(), folder + "notes.htm");
  EXPECT_EQ(doc.GoToNextPage(), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "deep");
  EXPECT_EQ(regions(doc), 4);
  EXPECT_EQ(doc.GoToNextPage(), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "IDX");
  EXPECT_EQ(doc.GoToNextPage(), rc::kFailed);
  EXPECT_EQ(doc.page_name(), "IDX");

  // Back walks the visits in turn, through the web page; Forward returns.
  EXPECT_EQ(doc.GoBack(), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "deep");
  EXPECT_EQ(doc.GoBack(), rc::kWebPage);
  EXPECT_EQ(doc.GetPageFile(), folder + "notes.htm");
  EXPECT_EQ(doc.GoBack(), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 2);
  EXPECT_TRUE(doc.CanGoForward());
  EXPECT_EQ(doc.GoForward(), rc::kWebPage);
  EXPECT_EQ(doc.GoToPreviousPage(), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "intro");
  EXPECT_FALSE(doc.CanGoForward());  // a new visit empties the forward side

  EXPECT_EQ(doc.GoToIndex(), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 5);
  EXPECT_EQ(doc.GoToPreviousPage(), rc::kWorksheetPage);
  EXPECT_EQ(doc.GoToPreviousPage(), rc::kWebPage);  // over "hidden" to the notes
  EXPECT_EQ(doc.GoToContents(), rc::kWorksheetPage);
  EXPECT_EQ(doc.GoToPreviousPage(), rc::kFailed);
  EXPECT_GE(doc.visited().Count(), 9);
  EXPECT_EQ(doc.visited().Top()->name, "TOC");
}

TEST_F(EbookTest, OpeningTheShownPageAgainDoesNothingAndBareNamesFail) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  const int back = doc.back_stack().Count();
  EXPECT_EQ(doc.OpenLocation(folder + "toc.tsd\nOther title", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_EQ(doc.back_stack().Count(), back);
  EXPECT_EQ(doc.OpenLocation("intro.tsd", rc::kFindKind), rc::kFailed);
  EXPECT_EQ(doc.OpenPage("no such page", rc::kFindKind), rc::kFailed);
  EXPECT_EQ(doc.OpenLocation(folder + "missing.tsd", rc::kFindKind), rc::kFailed);
  EXPECT_EQ(doc.page_name(), "TOC");
  // A page of the book reached by its path gets its page name.
  EXPECT_EQ(doc.OpenLocation(folder + "deep.tsd", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "deep");  // the page-table name of the page found by its file
  EXPECT_TRUE(doc.IsBookPage());
  EXPECT_FALSE(doc.IsBookPage(root + "/loose.tsd"));
}

TEST_F(EbookTest, LinksInsideTheBookOpenAndPlacesOutsideNeedConsent) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  doc.OnLink("intro.tsd");
  EXPECT_EQ(regions(doc), 2);
  doc.OnLink("http://example.org/page.htm");
  doc.OnLink("https://example.org/other");
  ASSERT_EQ(host.outside.size(), 2u);
  EXPECT_EQ(host.outside[0], "http://example.org/page.htm");
  EXPECT_EQ(doc.GetPageFile(), folder + "intro.tsd");
  std::ofstream(folder + "tool.sh") << "#!/bin/sh\necho never\n";
  doc.OnLaunchApp("tool.sh");
  ASSERT_EQ(host.outside.size(), 3u);
  EXPECT_EQ(host.outside[2], folder + "tool.sh");
  doc.OnLaunchApp("notes.htm");
  EXPECT_EQ(doc.page_kind(), rc::kWebPage);
  doc.OnGoTo("IDX");
  EXPECT_EQ(regions(doc), 5);
  doc.OnBrowse(4);
  EXPECT_EQ(doc.page_kind(), rc::kWebPage);
  doc.OnBrowse(77);
  EXPECT_EQ(doc.page_kind(), rc::kWebPage);
}

TEST_F(EbookTest, WorksheetHtmlNeedsAllThreeMarksBeforeTheBody) {
  const std::string marked = folder + "marked.htm";
  std::ofstream(marked) << "<html><head>\n<META name=\"MathML\" content=\"true\">\n"
                           "<meta name=\"generator\" content=\"Tessary\">\n<meta name=\"progid\" content=\"Tessary.Worksheet\">\n"
                           "</head><body></body></html>\n";
  EXPECT_TRUE(rc::CResourceCenterDoc::IsWorksheetHtml(marked));
  const std::string two = folder + "two.htm";
  std::ofstream(two) << "<meta name=\"mathml\" content=\"true\">\n<meta name=\"generator\" content=\"Tessary\">\n"
                        "<body>\n<meta name=\"progid\" content=\"Tessary\">\n";
  EXPECT_FALSE(rc::CResourceCenterDoc::IsWorksheetHtml(two));
  EXPECT_FALSE(rc::CResourceCenterDoc::IsWorksheetHtml(folder + "notes.htm"));
  EXPECT_FALSE(rc::CResourceCenterDoc::IsWorksheetHtml("http://example.org/x.htm"));
}

TEST_F(EbookTest, SearchesTheIndexTheBuilderMade) {
  make_index("integral|1|intro.tsd\nintegral|2|intro.tsd\nintegral|3|deep.tsd\nintegral|1|intro.tsd\n"
             "matrix|1|toc.tsd\nx=y[E]|2|idx.tsd\n");
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  EXPECT_EQ(doc.GetDictionaryPath(), folder + "guide.dct");
  rc::HandbookSearch search;
  ASSERT_TRUE(search.LoadWords(doc.GetDictionaryPath(), doc.GetReferencePath()));
  ASSERT_EQ(search.words().size(), 3u);
  EXPECT_EQ(search.words()[2].display, "x=y  [Eq]");
  const int w = search.FindPrefix("INTEG");
  ASSERT_EQ(w, 0);
  EXPECT_EQ(search.FindPrefix("zzz"), -1);
  ASSERT_TRUE(search.ShowPages(w));
  EXPECT_EQ(search.reference_count(), 4);
  ASSERT_EQ(search.runs().size(), 3u);
  EXPECT_EQ(search.runs()[0].count, 2);
  EXPECT_EQ(doc.page_table().GetEntryAt(search.runs()[1].page)->title, std::string(" Deep"));
  EXPECT_FALSE(search.CanShowPages(w));
  const int page = search.GoToPage(0);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(doc.GoToPageNumber(page, 0), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_name(), "intro");
  EXPECT_EQ(regions(doc), 2);
  EXPECT_FALSE(search.CanPrev());
  EXPECT_EQ(search.NextOccurrence(), 1);
  EXPECT_EQ(search.NextOccurrence(), 2);
  EXPECT_FALSE(search.CanNext());
  EXPECT_EQ(search.PrevOccurrence(), 1);
  EXPECT_EQ(doc.GoToPageNumber(99, 0), rc::kFailed);
}

TEST_F(EbookTest, AnnotationsAreCachedSavedAndShownWhenTheBookOpensAgain) {
  {
    rc::CResourceCenterDoc doc(&host, false);
    open_book(doc);
    ASSERT_EQ(doc.OpenPage("intro", rc::kFindKind), rc::kWorksheetPage);
    EXPECT_FALSE(doc.IsCommandEnabled(rc::ID_SAVE_ANNOTATIONS));
    doc.ToggleAnnotating();
    EXPECT_EQ(doc.GetAnnotationFlags(), rc::kAnnotKept | rc::kAnnotEditing | rc::kAnnotBookPage);
    EXPECT_EQ(doc.GetAnnotationFlags("http://example.org/a.htm"), rc::kAnnotKept | rc::kAnnotEditing | rc::kAnnotWebPage);
    annotate(doc);
    EXPECT_TRUE(doc.IsCommandEnabled(rc::ID_SAVE_ANNOTATIONS));
    // Leaving the changed page keeps it in the page cache without a question.
    ASSERT_EQ(doc.GoToNextPage(), rc::kWebPage);
    ASSERT_EQ(doc.GoToPreviousPage(), rc::kWorksheetPage);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(regions(doc), 3);
    EXPECT_TRUE(doc.IsPageCached());
    EXPECT_EQ(doc.title(), " Guide: Introduction*");
    ASSERT_TRUE(doc.RunCommand(rc::ID_SAVE_ANNOTATIONS));
    EXPECT_TRUE(std::filesystem::exists(folder + "intro.tsu"));
    EXPECT_FALSE(doc.IsPageCached());
    EXPECT_EQ(doc.title(), " Guide: Introduction*");
    EXPECT_TRUE(doc.IsCommandEnabled(rc::ID_DELETE_ALL_ANNOTATIONS));
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(host.annotation_questions.empty());
  }
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  ASSERT_EQ(doc.OpenPage("intro", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 3);
  EXPECT_FALSE(doc.showing_book_page());
  EXPECT_EQ(doc.title(), " Guide: Introduction*");
  // The book's own page, the copy again, and the copy deleted.
  doc.ToggleAnnotating();
  ASSERT_TRUE(doc.RunCommand(rc::ID_SHOW_BOOK_PAGE));
  EXPECT_EQ(regions(doc), 2);
  EXPECT_TRUE(doc.showing_book_page());
  ASSERT_TRUE(doc.RunCommand(rc::ID_SHOW_ANNOTATED_PAGE));
  EXPECT_EQ(regions(doc), 3);
  host.answers = {rc::IDCANCEL};
  doc.RunCommand(rc::ID_DELETE_ANNOTATIONS);
  EXPECT_TRUE(std::filesystem::exists(folder + "intro.tsu"));
  host.answers = {rc::IDOK};
  doc.RunCommand(rc::ID_DELETE_ANNOTATIONS);
  EXPECT_FALSE(std::filesystem::exists(folder + "intro.tsu"));
  EXPECT_EQ(regions(doc), 2);
  EXPECT_EQ(host.boxes.back(), rc::IDS_DELETE_ANNOTATIONS);
}

TEST_F(EbookTest, LeavingChangedPagesAsksForEachAndCancelKeepsThem) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  doc.ToggleAnnotating();
  for (const char* page : {"TOC", "intro", "deep"}) {
    ASSERT_EQ(doc.OpenPage(page, rc::kFindKind), rc::kWorksheetPage) << page;
    annotate(doc);
  }
  ASSERT_EQ(doc.OpenPage("IDX", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_EQ(doc.page_cache().GetCount(), 3);
  host.annotation_answers = {rc::IDNO, rc::IDCANCEL};
  EXPECT_FALSE(doc.SaveModified());
  ASSERT_EQ(host.annotation_questions.size(), 2u);
  EXPECT_EQ(host.annotation_questions[0], " Deep");
  EXPECT_EQ(doc.page_cache().GetCount(), 2);
  host.annotation_questions.clear();
  host.annotation_answers = {rc::IDOK, rc::kDiscardAllAnswer};
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(host.annotation_questions.size(), 2u);
  EXPECT_TRUE(doc.page_cache().IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(folder + "intro.tsu"));
  EXPECT_FALSE(std::filesystem::exists(folder + "toc.tsu"));
}

TEST_F(EbookTest, SaveAllWritesEveryChangedPageAndEditingOffNeverAsks) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  doc.ToggleAnnotating();
  ASSERT_EQ(doc.OpenPage("intro", rc::kFindKind), rc::kWorksheetPage);
  annotate(doc);
  ASSERT_EQ(doc.OpenPage("deep", rc::kFindKind), rc::kWorksheetPage);
  annotate(doc);
  ASSERT_TRUE(doc.RunCommand(rc::ID_SAVE_ALL_ANNOTATIONS));
  EXPECT_TRUE(std::filesystem::exists(folder + "intro.tsu"));
  EXPECT_TRUE(std::filesystem::exists(folder + "deep.tsu"));
  EXPECT_TRUE(doc.page_cache().IsEmpty());
  host.answers = {rc::IDCANCEL};
  doc.RunCommand(rc::ID_DELETE_ALL_ANNOTATIONS);
  EXPECT_TRUE(std::filesystem::exists(folder + "deep.tsu"));
  host.answers = {rc::IDOK};
  doc.RunCommand(rc::ID_DELETE_ALL_ANNOTATIONS);
  EXPECT_FALSE(std::filesystem::exists(folder + "deep.tsu"));
  EXPECT_FALSE(std::filesystem::exists(folder + "intro.tsu"));
  EXPECT_TRUE(std::filesystem::exists(folder + "intro.tsd"));
  // With annotation editing off no question comes, and the commands are off.
  doc.ToggleAnnotating();
  annotate(doc);
  EXPECT_FALSE(doc.IsCommandEnabled(rc::ID_SAVE_ANNOTATIONS));
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_TRUE(host.annotation_questions.empty());
}

TEST_F(EbookTest, AChangedWorksheetOutsideTheBookIsOfferedForSaving) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  ASSERT_EQ(doc.OpenLocation(root + "/loose.tsd", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_TRUE(doc.page_name().empty());
  annotate(doc);
  host.answers = {rc::IDCANCEL};
  EXPECT_EQ(doc.OpenPage("intro", rc::kFindKind), rc::kFailed);
  EXPECT_EQ(host.boxes.back(), rc::IDS_SAVE_WORKSHEET_PAGE);
  EXPECT_EQ(regions(doc), 7);
  EXPECT_TRUE(doc.IsPageModified());
  host.answers = {rc::IDYES};
  host.browse_answer = root + "/copy.tsd";
  ASSERT_EQ(doc.OpenPage("intro", rc::kFindKind), rc::kWorksheetPage);
  ASSERT_TRUE(std::filesystem::exists(root + "/copy.tsd"));
  ASSERT_EQ(doc.OpenLocation(root + "/copy.tsd", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 7);
  annotate(doc);
  host.answers = {rc::IDNO};
  ASSERT_EQ(doc.GoBack(), rc::kWorksheetPage);
  EXPECT_TRUE(doc.page_cache().IsEmpty());
  ASSERT_EQ(doc.OpenLocation(root + "/copy.tsd", rc::kFindKind), rc::kWorksheetPage);
  EXPECT_EQ(regions(doc), 7);  // the change was given up
}

TEST_F(EbookTest, HostileOrWrongBooksAreRefusedAndTheOpenBookStays) {
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  const std::string old = root + "/old.hbk";
  std::ofstream(old) << ".version 2.9\nintro\n";
  EXPECT_FALSE(doc.LoadBook(old, true));
  EXPECT_EQ(host.boxes.back(), rc::IDS_BAD_BOOK_VERSION);
  EXPECT_EQ(doc.GetBookTitle(), " Guide");
  EXPECT_EQ(doc.page_table().GetCount(), 6);
  host.boxes.clear();
  EXPECT_FALSE(doc.LoadBook(folder + "toc.tsd", true));
  EXPECT_FALSE(doc.LoadBook(root + "/absent.hbk", true));
  EXPECT_TRUE(host.boxes.empty());
  const std::string big = root + "/big.hbk";
  {
    std::ofstream out(big);
    out << ".version 3\n";
    for (int i = 0; i < 2500; ++i) out << "p" << i << "\n";
  }
  EXPECT_FALSE(doc.LoadBook(big, true));
  EXPECT_EQ(host.boxes.back(), rc::IDS_BOOK_TOO_LARGE);
  EXPECT_EQ(doc.GetBookTitle(), " Guide");
  EXPECT_EQ(doc.GoToNextPage(), rc::kWorksheetPage);
}

TEST_F(EbookTest, BackIntoAnotherBookReloadsIt) {
  const std::string other_folder = root + "/other/";
  std::filesystem::create_directories(other_folder);
  std::ofstream(root + "/other.hbk") << ".version 3\n.title Other\nTOC start.tsd : Start\n";
  write_worksheet(other_folder + "start.tsd", 8);
  rc::CResourceCenterDoc doc(&host, false);
  open_book(doc);
  ASSERT_EQ(doc.OpenPage("deep", rc::kFindKind), rc::kWorksheetPage);
  ASSERT_EQ(doc.OpenLocation(root + "/other.hbk", rc::kFindKind), rc::kFindKind);
  EXPECT_EQ(doc.GetBookTitle(), " Other");
  EXPECT_EQ(regions(doc), 8);
  ASSERT_EQ(doc.GoBack(), rc::kWorksheetPage);
  EXPECT_EQ(doc.GetBookTitle(), " Guide");
  EXPECT_EQ(doc.page_name(), "deep");
  EXPECT_EQ(regions(doc), 4);
  ASSERT_EQ(doc.GoForward(), rc::kWorksheetPage);
  EXPECT_EQ(doc.GetBookTitle(), " Other");
}

}  // namespace
