#include "desktop/plot3d_window_services.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <vector>

#include "clipboard/worksheet_clipboard.h"
#include "desktop/help_pages.h"
#include "desktop/hosted_control_drop.h"
#include "desktop/plot3d_bitmap_dialog.h"
#include "desktop/plot3d_drop_data.h"
#include "desktop/plot3d_interrupt_prompt.h"
#include "desktop/plot3d_page_views.h"
#include "desktop/plot3d_paste_special_dialog.h"
#include "desktop/plot3d_property_sheet.h"
#include "desktop/plot3d_wizard.h"
#include "desktop/tessary_view.h"
#include "lwfc/service_table.h"
#include "platform/message_texts.h"
#include "plot3d/plot_paste.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/control_site_services.h"
#include "platform/com_object.h"

namespace desk {
namespace {

QString plot3d_service_text(const char* key) { return QString::fromUtf8(Msg(key)); }

// The filter entries in the export's order: 1 VRML, 2 EPS, 3 POV-Ray, 4 bitmap.
QStringList export_filters() {
  return {plot3d_service_text("Plot3DExportFilterVrml"), plot3d_service_text("Plot3DExportFilterEps"),
          plot3d_service_text("Plot3DExportFilterPov"), plot3d_service_text("Plot3DExportFilterBitmap")};
}

// Whether a control offers the 3-D plot's page models.
bool plot3d_control_has_pages(IUnknown* control) {
  ts::ComPtr<plot3d::IPlot3DPropertyPages> pages;
  return control != nullptr &&
         SUCCEEDED(control->QueryInterface(plot3d::IPlot3DPropertyPages::iid,
                                           reinterpret_cast<void**>(pages.ReleaseAndGetAddressOf())));
}

// The folder of the worksheet whose window has the focus (the plot's own); empty when it has no
// file yet.
QString focused_worksheet_folder() {
  for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
    if (auto* view = qobject_cast<CTessaryView*>(w)) {
      const std::string path = view->document() != nullptr ? view->document()->GetPathName() : std::string();
      return path.empty() ? QString() : QFileInfo(QString::fromStdString(path)).absolutePath();
    }
  return {};
}

DragRunner& plot3d_drag_slot() {
  static DragRunner run;
  return run;
}

// The system's drag, from the window under the pointer (else the active one).
Qt::DropAction plot3d_system_drag(std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
  QWidget* source = QApplication::widgetAt(QCursor::pos());
  if (source == nullptr) source = QApplication::activeWindow();
  if (source == nullptr) return Qt::IgnoreAction;
  auto* drag = new QDrag(source);
  drag->setMimeData(data.release());
  return drag->exec(allowed, Qt::MoveAction);
}

int32_t plot3d_effect_of(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 4;
    default: return 0;
  }
}

// A plot's commands reach the window through IPlot3DWindowServices, its annotations' drags
// through IPlot3DAnnotationDrag and its pastes through IPlot3DClipboard; the worksheet's
// Properties commands reach a plot's sheet through IControlPropertySheet.
class Plot3DServices final
    : public ts::ComObject<Plot3DServices, plot3d::IPlot3DWindowServices, plot3d::IPlot3DAnnotationDrag,
                           plot3d::IPlot3DClipboard, IControlPropertySheet> {
 public:
  explicit Plot3DServices(QWidget* parent) : parent_(parent) {}

  HRESULT ShowPropertySheet(IUnknown* control) override {
    return run_plot3d_property_sheet(control, owner()) ? S_OK : S_FALSE;
  }
  // Plots only: other controls keep the window's general sheet.
  HRESULT ShowControlProperties(IUnknown* control) override {
    if (!plot3d_control_has_pages(control)) return E_NOINTERFACE;
    return run_plot3d_property_sheet(control, owner()) ? S_OK : S_FALSE;
  }
  HRESULT ChooseExportFile(plot3d::ExportFileChoice* choice) override {
    if (choice == nullptr) return E_POINTER;
    auto chosen = ask_plot3d_export_file(owner(), *choice);
    if (!chosen) return S_FALSE;
    *choice = *chosen;
    return S_OK;
  }

  HRESULT ShowAboutBox() override {
    QMessageBox::about(owner(), plot3d_service_text("Plot3DAboutCaption"),
                       plot3d_service_text("Plot3DAboutText").arg(QStringLiteral(TS_PROGRAM_VERSION)));
    return S_OK;
  }

  HRESULT RunDrag(const plot3d::AnnotationData* data, int32_t* effect) override {
    if (data == nullptr || effect == nullptr) return E_POINTER;
    std::unique_ptr<QMimeData> mime(plot3d_mime_data(*data));
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const Qt::DropAction done =
        plot3d_drag_slot() ? plot3d_drag_slot()(std::move(mime), allowed) : plot3d_system_drag(std::move(mime), allowed);
    *effect = plot3d_effect_of(done);
    return S_OK;
  }

  HRESULT GetClipboardData(plot3d::AnnotationData* data) override {
    if (data == nullptr) return E_POINTER;
    data->clear();
    const std::shared_ptr<const ClipDataSource> source = read_from_host_clipboard(application_host().clipboard());
    if (source != nullptr) *data = control_drop_data(*source);
    return data->empty() ? S_FALSE : S_OK;
  }
  HRESULT ChoosePasteSpecial(const plot3d::AnnotationData* data, plot3d::PasteSpecialChoice* choice) override {
    if (data == nullptr || choice == nullptr) return E_POINTER;
    const auto chosen = Plot3DPasteSpecialDialog::ask(*data, owner());
    if (!chosen) return S_FALSE;
    *choice = *chosen;
    return S_OK;
  }

 private:
  QWidget* owner() const { return parent_ ? parent_.data() : QApplication::activeWindow(); }
  QPointer<QWidget> parent_;
};

}  // namespace

void install_plot3d_window_services(SiteServices& site, QWidget* parent) {
  auto* made = new Plot3DServices(parent);
  ts::ComPtr<plot3d::IPlot3DWindowServices> services(made);
  site.offer(plot3d::IPlot3DWindowServices::iid, services.Get());
  site.offer(IControlPropertySheet::iid, static_cast<IControlPropertySheet*>(made));
  site.offer(plot3d::IPlot3DAnnotationDrag::iid, static_cast<plot3d::IPlot3DAnnotationDrag*>(made));
  site.offer(plot3d::IPlot3DClipboard::iid, static_cast<plot3d::IPlot3DClipboard*>(made));
  ts::ComPtr<plot3d::IPlot3DInterruptPrompt> prompt(make_plot3d_interrupt_prompt(parent));
  site.offer(plot3d::IPlot3DInterruptPrompt::iid, prompt.Get());
  // Insert > Graph > 3-D Plot Wizard: the wizard's pages beside their preview.
  plot3d::Plot3DWizardWindows wizard;
  wizard.wizard = [owner = QPointer<QWidget>(parent)](plot3d::pages::WizardChoices& choices) {
    const auto chosen = Plot3DWizard::run(owner.data());
    if (!chosen) return false;
    choices = *chosen;
    return true;
  };
  site.offer(plot3d::Plot3DWizardWindows::iid, lwfc::make_service_table(std::move(wizard)).Get());
}

void remove_plot3d_window_services(SiteServices& site) {
  for (const IID& iid : {plot3d::IPlot3DWindowServices::iid, IControlPropertySheet::iid, plot3d::IPlot3DAnnotationDrag::iid,
                         plot3d::IPlot3DClipboard::iid, plot3d::IPlot3DInterruptPrompt::iid,
                         plot3d::Plot3DWizardWindows::iid})
    site.offer(iid, nullptr);
}

void set_plot3d_drag_runner(DragRunner run) { plot3d_drag_slot() = std::move(run); }

std::optional<plot3d::ExportFileChoice> ask_plot3d_export_file(QWidget* parent, const plot3d::ExportFileChoice& last) {
  QFileDialog dialog(parent, plot3d_service_text("Plot3DExportCaption"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The program's own dialog: the same on every desktop, and reachable by tests.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters = export_filters();
  dialog.setNameFilters(filters);
  if (last.format >= 1 && last.format <= filters.size()) dialog.selectNameFilter(filters[last.format - 1]);
  // The plot's last export, else the worksheet's folder.
  if (!last.path.empty())
    dialog.selectFile(QString::fromStdString(last.path));
  else if (const QString folder = focused_worksheet_folder(); !folder.isEmpty())
    dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  plot3d::ExportFileChoice choice = last;
  choice.path = dialog.selectedFiles().front().toStdString();
  choice.format = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (choice.format < 1) choice.format = 1;
  if (choice.format == 4) {
    const auto bitmap = Plot3DBitmapDialog::ask(parent);
    if (!bitmap) return std::nullopt;
    choice.dots_per_inch = bitmap->dotsPerInch;
    choice.bits_per_pixel = bitmap->bitsPerPixel;
  }
  return choice;
}

bool run_plot3d_property_sheet(IUnknown* control, QWidget* parent) {
  if (control == nullptr) return false;
  ts::ComPtr<plot3d::IPlot3DPropertyPages> pages;
  if (FAILED(control->QueryInterface(plot3d::IPlot3DPropertyPages::iid,
                                     reinterpret_cast<void**>(pages.ReleaseAndGetAddressOf()))))
    return false;
  std::vector<plot3d::pages::PlotPage*> list;
  int32_t first = 0;
  if (FAILED(pages->OpenPlotPages(&list, &first))) return false;
  bool applied = false;
  {
    Plot3DPropertySheet sheet(parent);
    sheet.setWindowTitle(plot3d_service_text("Plot3DSheetCaption"));
    add_plot3d_page_views(sheet, list);
    sheet.set_after_apply([&](std::string* message) {
      if (pages->ApplyPlotPages(message) != S_OK) return false;
      applied = true;
      return true;
    });
    sheet.set_help([&sheet](const plot3d::pages::PlotPage& page) {
      // The page's topic (this program is no data-flow program), else the graphs' page, which
      // describes every page of the sheet.
      if (!show_help_page(page.sheet_help_topic(false)) && !show_help_page("graphs.html"))
        QMessageBox::information(&sheet, sheet.windowTitle(), QObject::tr("The help pages are not installed."));
    });
    sheet.open_on(first);
    sheet.exec();
  }
  pages->ClosePlotPages();
  return applied;
}

}  // namespace desk
