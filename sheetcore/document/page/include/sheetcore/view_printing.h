// The worksheet view's print sequence without a window: preparing (calculation, page
// division, the page range), beginning (the page model measures with the job's device, the
// hidden rich-edit control, headers and footers prepared), each page (header text, header
// pictures, the page body, footer text, footer pictures) and the end, into a PDF file.
#pragma once

#include <memory>
#include <string>

class docDocument;
class dspGraphicsContext;
class RichEditControl;
class winGraphicsContext;
class print_job;

struct PrintRequest {
  std::string pdf_path;  // empty: the printer settings' output file
  int from = 1;
  int to = 0;  // 0: the last page
  bool selection_only = false;
  bool preview = false;
};

class ViewPrinting {
 public:
  explicit ViewPrinting(docDocument& document);
  ~ViewPrinting();
  ViewPrinting(const ViewPrinting&) = delete;
  ViewPrinting& operator=(const ViewPrinting&) = delete;

  // Lays the document out for printing and settles the page range; false when there is
  // nothing to print.
  bool OnPreparePrinting(PrintRequest& request);
  // False when the job cannot begin (no printer, the file cannot be made).
  bool OnBeginPrinting(const PrintRequest& request);
  void OnPrint(int page);
  // As OnBeginPrinting for a job whose pages are drawn one by one as pictures of the paper
  // (print preview, printers that take pictures); false when the pages cannot be laid out.
  bool OnBeginPrintingPictures(const PrintRequest& request);
  // The page with its header and footer as a PNG picture of the paper in worksheet units;
  // empty when it cannot be drawn.
  std::string OnPrintPicture(int page);
  void PrintHeaderFooter(int record, int page);
  void PrintHdrFtrImages(dspGraphicsContext* ctx, int record);
  void OnEndPrinting();

  int page_count() const;
  // Why the PDF file was not written whole (a write failed); empty when it was.
  const std::string& output_problem() const { return output_problem_; }
  // The rich-edit control while a job runs (null otherwise).
  RichEditControl* rich_edit() const { return rich_edit_.get(); }

 private:
  // A new job: printing is active from here on.
  void start_job();
  // The request's pages begun in the job; 0 when they cannot be.
  int begin_pages(const PrintRequest& request);
  // The hidden rich-edit control made and the headers and footers prepared with it.
  void prepare_headers_footers();

  docDocument& document_;
  std::unique_ptr<winGraphicsContext> gc_;
  std::unique_ptr<print_job> job_;
  std::unique_ptr<RichEditControl> rich_edit_;
  bool started_ = false;
  bool pictures_ = false;
  int pages_printed_ = 0;
  std::string output_problem_;
};

// The whole sequence: answers the number of pages printed, or -1 when printing could not
// begin or the file was not written whole (then with the cause in `problem`).
int print_document_to_pdf(docDocument& document, PrintRequest request, std::string* problem = nullptr);
