// The print and export commands of the document manager.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QUrl>

#include <string>

#include "desktop/command_guard.h"
#include "desktop/document_manager.h"
#include "desktop/file_output.h"
#include "htmlwriter/html_export_options.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_doc.h"

namespace {

void report(const std::string& doing, const std::string& problem) {
  show_warning((doing + " failed: " + problem + ".").c_str());
}

// The name an export proposes: the worksheet's own with the export's extension.
QString proposed_name(const CTessaryDoc& doc, const char* extension) {
  const QString path = QString::fromStdString(doc.GetPathName());
  if (path.isEmpty()) return QStringLiteral("Untitled.") + QLatin1String(extension);
  const QFileInfo info(path);
  return info.dir().filePath(info.completeBaseName() + u'.' + QLatin1String(extension));
}

}  // namespace

bool CTSDocManager::Print(CTessaryDoc* doc, QWidget* parent) {
  if (!holds(doc)) return false;
  bool done = false;
  desk::run_guarded("Printing", [&] {
    const int count = desk::printed_page_count(*doc);
    if (count == 0) {
      report("Printing", "the worksheet has no page to print");
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The job carries the program's name before the worksheet's.
    printer.setDocName(QGuiApplication::applicationDisplayName() + QStringLiteral(" - ") +
                       QString::fromStdString(doc->GetTitle()));
    printer.setFromTo(1, count);
    // The page of the cursor in the active view of this worksheet, offered as a range.
    const docDocumentView* view = docDocumentView::current_view();
    const int current = view != nullptr && view->document() == doc->core() ? view->printed_page_number() : 0;
    if (!chooser_->setup_printer_at(parent, printer, count, current)) return;
    desk::use_current_page(printer, current);
    std::string problem;
    const desk::BusyPointer busy;
    done = desk::print_to_printer(*doc, printer, problem);
    if (!done) report("Printing", problem);
  });
  return done;
}

void CTSDocManager::PrintPreview(CTessaryDoc* doc, QWidget* parent) {
  if (!holds(doc)) return;
  desk::run_guarded("Print preview", [&] {
    bool reported = false;
    chooser_->run_preview(parent, QString::fromStdString(doc->GetTitle()), [&](QPrinter& printer) {
      std::string problem;
      // A failure is said once, however often the preview draws again.
      if (!desk::print_to_printer(*doc, printer, problem) && !reported) {
        reported = true;
        report("Print preview", problem);
      }
    });
  });
}

bool CTSDocManager::ExportPdf(CTessaryDoc* doc, QWidget* parent) {
  if (!holds(doc)) return false;
  const QString path = chooser_->choose_export_path(parent, tr("Export as PDF"), tr("PDF files (*.pdf)"),
                                                    proposed_name(*doc, "pdf"));
  if (path.isEmpty()) return false;
  bool done = false;
  desk::run_guarded("Exporting as PDF", [&] {
    std::string problem;
    const desk::BusyPointer busy;
    done = desk::export_pdf_file(*doc, path, problem);
    if (!done) report("Exporting " + path.toStdString() + " as PDF", problem);
  });
  return done;
}

bool CTSDocManager::ExportWebPage(CTessaryDoc* doc, QWidget* parent) {
  if (!holds(doc)) return false;
  const QString path = chooser_->choose_export_path(parent, tr("Export as web page"),
                                                    tr("Web pages (*.htm *.html)"), proposed_name(*doc, "htm"));
  if (path.isEmpty()) return false;
  htmlExportOptions options(false);
  if (!chooser_->choose_web_page_options(parent, path, options)) return false;
  bool done = false;
  desk::run_guarded("Exporting as a web page", [&] {
    std::string problem;
    const desk::BusyPointer busy;
    done = desk::export_web_page_file(*doc, path, options, problem);
    if (!done) report("Exporting " + path.toStdString() + " as a web page", problem.empty() ? "not written" : problem);
  });
  if (done && options.after_save) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  return done;
}
