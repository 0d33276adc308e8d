#include "desktop/table_window_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "desktop/row_column_dialog.h"
#include "desktop/table_property_sheet.h"
#include "platform/com_object.h"
#include "sheetcore/site_services.h"

namespace desk {
namespace {

TableDragRunner& table_drag_slot() {
  static TableDragRunner run;
  return run;
}

void drag_from_active_window(QMimeData* data) {
  QWidget* source = QApplication::activeWindow();
  if (source == nullptr) {
    delete data;
    return;
  }
  auto* drag = new QDrag(source);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

class TableWindowServices final
    : public ts::ComObject<TableWindowServices, ITableWindowServices, ITablePropertySheet> {
 public:
  explicit TableWindowServices(QWidget* parent) : parent_(parent) {}

  HRESULT SetClipboard(const GridDataSource* source) override {
    if (source == nullptr) return E_POINTER;
    QGuiApplication::clipboard()->setMimeData(table_mime_data(*source));
    return S_OK;
  }
  HRESULT GetClipboardText(std::string* text) override {
    if (text == nullptr) return E_POINTER;
    *text = QGuiApplication::clipboard()->text().toStdString();
    return text->empty() ? S_FALSE : S_OK;
  }
  HRESULT StartDrag(const GridDataSource* source) override {
    if (source == nullptr) return E_POINTER;
    QMimeData* data = table_mime_data(*source);
    if (table_drag_slot()) table_drag_slot()(data);
    else drag_from_active_window(data);
    return S_OK;
  }
  HRESULT AskYesNo(const char* text, const char* caption) override {
    if (text == nullptr) return E_POINTER;
    const auto answer = QMessageBox::question(owner(), QString::fromUtf8(caption != nullptr ? caption : ""),
                                              QString::fromUtf8(text), QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes ? S_OK : S_FALSE;
  }
  HRESULT ShowMessage(const char* text) override {
    if (text == nullptr) return E_POINTER;
    QMessageBox::warning(owner(), QApplication::applicationDisplayName(), QString::fromUtf8(text));
    return S_OK;
  }
  HRESULT ChooseRowOrColumn(int32_t inserting, int32_t* choice) override {
    if (choice == nullptr) return E_POINTER;
    RowColumnDialog dialog(inserting != 0, owner());
    if (dialog.exec() != QDialog::Accepted) return S_FALSE;
    *choice = dialog.choice();
    return S_OK;
  }

  HRESULT ShowTableProperties(IUnknown* control, const char* caption) override {
    if (control == nullptr) return E_POINTER;
    TablePropertiesDialog dialog(control, caption != nullptr ? caption : "", owner());
    if (!dialog.ok()) return E_NOINTERFACE;
    return dialog.exec() == QDialog::Accepted ? S_OK : S_FALSE;
  }

 private:
  QWidget* owner() const { return parent_ ? parent_.data() : QApplication::activeWindow(); }
  QPointer<QWidget> parent_;
};

}  // namespace

QString table_mime_type(const std::string& format) { return QString::fromStdString("application/x-tessary-" + format); }

QMimeData* table_mime_data(const GridDataSource& source) {
  auto* mime = new QMimeData;
  mime->setText(QString::fromStdString(source.text));
  if (!source.format.empty() && !source.data.empty())
    mime->setData(table_mime_type(source.format),
                  QByteArray(reinterpret_cast<const char*>(source.data.data()), static_cast<qsizetype>(source.data.size())));
  return mime;
}

void set_table_drag_runner(TableDragRunner run) { table_drag_slot() = std::move(run); }

ts::ComPtr<ITableWindowServices> make_table_window_services(QWidget* parent) {
  return ts::make_com<TableWindowServices>(parent);
}

void install_table_window_services(SiteServices& site, QWidget* parent) {
  const ts::ComPtr<ITableWindowServices> services = make_table_window_services(parent);
  site.offer(ITableWindowServices::iid, services.Get());
  site.offer(ITablePropertySheet::iid, services.Get());
}

void remove_table_window_services(SiteServices& site) {
  site.offer(ITableWindowServices::iid, nullptr);
  site.offer(ITablePropertySheet::iid, nullptr);
}

}  // namespace desk
