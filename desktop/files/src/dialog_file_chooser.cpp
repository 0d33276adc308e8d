// The file commands' questions as the program asks them: the file dialogs and the New dialog.
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "desktop/document_manager.h"

namespace desk {
namespace {

const QString kWorksheetFilter = QStringLiteral(
    "Worksheets (*.tsd *.tst *.htm *.html *.xmcd *.mcd);;All files (*)");

class DialogFileChooser final : public FileChooser {
 public:
  QStringList choose_open_files(QWidget* parent) override {
    return QFileDialog::getOpenFileNames(parent, QObject::tr("Open"), {}, kWorksheetFilter);
  }
  bool choose_template(QWidget*, QString& template_path) override {
    template_path.clear();
    return true;
  }
  bool setup_printer(QWidget* parent, QPrinter& printer, int page_count) override {
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, page_count);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
  }
  void run_preview(QPrintPreviewDialog& preview) override { preview.exec(); }
  QString choose_export_path(QWidget* parent, const QString& title, const QString& filter,
                             const QString& proposed) override {
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
  }
};

}  // namespace

std::unique_ptr<FileChooser> make_dialog_file_chooser() { return std::make_unique<DialogFileChooser>(); }

}  // namespace desk
