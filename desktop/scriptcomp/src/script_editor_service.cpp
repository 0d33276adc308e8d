#include "desktop/script_editor_service.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include "desktop/script_editor_frame.h"
#include "desktop/script_editor_frame_model.h"
#include "platform/com_object.h"
#include "platform/script_editor_service.h"
#include "sheetcore/site_services.h"

namespace desk {
namespace script_editor_service_detail {

class LentScriptEditor final : public ts::ComObject<LentScriptEditor, IScriptEditorService> {
 public:
  explicit LentScriptEditor(QWidget* owner) : owner_(owner) {}

  HRESULT EditScript(const ScriptEditRequest* request, ScriptApplyFn apply, void* apply_data,
                     std::string* text) override {
    if (request == nullptr || text == nullptr) return E_POINTER;
    QWidget* owner = owner_.data();
    ScriptEditorFrameModel m;
    m.title = request->title;
    m.help_context = request->help_context;
    m.contents = *text;
    const QString filter = QString::fromStdString(request->file_filter);
    const QString import_title = QString::fromStdString(request->import_title);
    const QString export_title = QString::fromStdString(request->export_title);
    const std::string suffix = request->default_suffix;
    m.import_name = [owner, filter, import_title](std::string& path) {
      const QString chosen = QFileDialog::getOpenFileName(owner, import_title, QString::fromStdString(path), filter);
      path = chosen.toStdString();
      return !chosen.isEmpty();
    };
    m.export_name = [owner, filter, export_title, suffix](std::string& path) {
      const QString chosen = QFileDialog::getSaveFileName(owner, export_title, QString::fromStdString(path), filter);
      path = with_default_suffix(chosen.toStdString(), suffix);
      return !chosen.isEmpty();
    };
    if (apply != nullptr) m.apply_proc = [apply, apply_data](const std::string& t, long) { apply(apply_data, t); };
    if (edit_script(m, owner) != kScriptEditorKept) return S_FALSE;
    *text = m.contents;
    return S_OK;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace script_editor_service_detail

std::string with_default_suffix(const std::string& path, const std::string& suffix) {
  if (path.empty() || suffix.empty() || !QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) return path;
  return path + "." + suffix;
}

void install_script_editor_service(SiteServices& site, QWidget* owner) {
  const ts::ComPtr<IScriptEditorService> service(new script_editor_service_detail::LentScriptEditor(owner));
  site.offer(IScriptEditorService::iid, service.Get());
}

void remove_script_editor_service(SiteServices& site) { site.offer(IScriptEditorService::iid, nullptr); }

}  // namespace desk
