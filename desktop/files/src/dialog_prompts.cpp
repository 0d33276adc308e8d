// The file commands' questions as the program asks them: the file dialogs that remember their
// folder, the New dialog, the print dialog and the print preview.
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUuid>

#include <optional>

#include "desktop/document_manager.h"
#include "desktop/file_dialog.h"
#include "desktop/small_dialogs.h"
#include "desktop/web_page_choices_dialog.h"

namespace desk {
namespace {

// The export dialogs remember a folder of their own.
constexpr QUuid kExportDialog{0x5E0F3C21, 0x8A4B, 0x4C6D, 0x9E, 0x21, 0x3B, 0x7A, 0x55, 0x10, 0xC2, 0x4F};

QString worksheet_filter() {
  return QObject::tr("Worksheets (*.tsd *.tst *.htm *.html *.xmcd *.mcd);;All files (*)");
}

class DialogPrompts final : public FileCommandPrompts {
 public:
  QStringList choose_open_files(QWidget* parent) override {
    return get_open_file_names(parent, QObject::tr("Open"), worksheet_filter(), DLGID_WORKSHEET);
  }
  bool choose_template(QWidget* parent, QString& template_path) override {
    const std::optional<QString> chosen = choose_new_template(parent);
    if (!chosen) return false;
    template_path = *chosen;
    return true;
  }
  bool setup_printer(QWidget* parent, QPrinter& printer, int page_count) override {
    return setup_printer_at(parent, printer, page_count, 0);
  }
  // The current page is a range of its own when there is more than one page to choose from.
  bool setup_printer_at(QWidget* parent, QPrinter& printer, int page_count, int current_page) override {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, page_count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, page_count > 1 && current_page > 0);
    return dialog.exec() == QDialog::Accepted;
  }
  void run_preview(QWidget* parent, const QString& title, const std::function<void(QPrinter&)>& paint) override {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* shown) { paint(*shown); });
    preview.exec();
  }
  QString choose_export_path(QWidget* parent, const QString& title, const QString& filter,
                             const QString& proposed) override {
    return get_save_file_name(parent, title, filter, proposed, {}, nullptr, kExportDialog);
  }
  bool choose_web_page_options(QWidget* parent, const QString& path, htmlExportOptions& options) override {
    return run_web_page_choices(parent, path, options);
  }
};

}  // namespace

std::unique_ptr<FileCommandPrompts> make_dialog_prompts() { return std::make_unique<DialogPrompts>(); }

}  // namespace desk
