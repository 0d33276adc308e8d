#include "desktop/script_component_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtGlobal>

#include "desktop/script_editor_frame.h"
#include "desktop/script_worksheet_source.h"
#include "lwfc/service_table.h"
#include "platform/module.h"
#include "script_wizards_entry.h"
#include "sheetcore/site_services.h"
#include "tsscript/script_dialogs.h"

namespace desk {
namespace {

// The wizards' module, loaded by the first wizard shown (the component's module, whose models
// they show, is loaded by then) and kept.
HMODULE wizards_module() {
  static const HMODULE module = LoadLibraryA(kScriptWizardsModule);
  return module;
}

// The wizards' entry `name`; null when it cannot be loaded.
template <class Entry>
Entry wizard_entry(const char* name) {
  const HMODULE module = wizards_module();
  const Entry entry = module != nullptr ? ts::module_symbol<Entry>(module, name) : nullptr;
  if (entry == nullptr) qWarning("tessary: the scripted component's wizards cannot be loaded: %s", ts::module_last_error().c_str());
  return entry;
}

// The wizard of the entry shown over `parent`; false (cancelled) when it cannot be loaded.
template <class Entry, class Model>
auto shown_over(const char* name, QWidget* parent) {
  return [name, parent](Model& model) {
    const Entry show = wizard_entry<Entry>(name);
    return show != nullptr && show(model, parent);
  };
}

}  // namespace

ScriptKeyChars javascript_key_chars() {
  ScriptKeyChars k;
  k.case_sensitive = true;
  k.fix_case = false;
  k.quotes = "\"'";
  k.comment1 = '/';
  k.comment2 = '/';
  k.keywords =
      " break case catch class const continue default delete do else export extends finally for function"
      " if import in instanceof let new return switch this throw try typeof var void while with"
      " Array Boolean Date Error Function JSON Math Number Object RegExp String"
      " isFinite isNaN parseFloat parseInt"
      " abs acos asin atan atan2 ceil cos exp floor log max min pow random round sin sqrt tan"
      " alert errmsg Recalculate ClientWidth ClientHeight WindowEvents";
  // Words are matched without their object: Math.PI colours as Math and PI.
  k.constants = " true false null undefined NaN Infinity E LN10 LN2 LOG10E LOG2E PI SQRT1_2 SQRT2";
  return k;
}

void install_script_component_dialogs(SiteServices& site, QWidget* parent) {
  install_script_worksheet_source(site);
  tsscript::ScriptDialogs d;
  d.edit_script = [parent](std::string& text, const std::function<void(const std::string&)>& apply) {
    ScriptEditorFrameModel m;
    m.title = "Text";
    m.help_context = 3300;
    m.contents = text;
    m.set_key_chars(javascript_key_chars());
    m.apply_proc = [apply](const std::string& t, long) { apply(t); };
    m.import_name = [parent](std::string& path) {
      const QString p = QFileDialog::getOpenFileName(parent, QObject::tr("Script Import"), QString::fromStdString(path),
                                                     QObject::tr("Script Files (*.scr);;All Files (*)"));
      path = p.toStdString();
      return !p.isEmpty();
    };
    m.export_name = [parent](std::string& path) {
      const QString p = QFileDialog::getSaveFileName(parent, QObject::tr("Script Export"), QString::fromStdString(path),
                                                     QObject::tr("Script Files (*.scr);;All Files (*)"));
      path = p.toStdString();
      return !p.isEmpty();
    };
    if (edit_script(m, parent) != kScriptEditorKept) return false;
    text = m.contents;
    return true;
  };
  d.export_component = shown_over<ExportWizardEntry, tsscript::ExportWizardModel>(kExportWizardEntry, parent);
  d.wizard = shown_over<ScriptWizardEntry, tsscript::ScriptWizardModel>(kScriptWizardEntry, parent);
  d.check_password = [parent](const std::string& password) {
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QObject::tr("Password"), QObject::tr("Password"),
                                                QLineEdit::Password, QString(), &ok);
    if (!ok) return false;
    if (typed.toStdString() == password) return true;
    QMessageBox::warning(parent, QObject::tr("Password"), QObject::tr("Invalid Password"));
    return false;
  };
  site.offer(tsscript::ScriptDialogs::iid, lwfc::make_service_table(std::move(d)).Get());
}

}  // namespace desk
