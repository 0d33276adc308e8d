// The file wizards: read-or-write, input and output. Each edits the page filter through its
// pages and answers the class of the file component to create, which then adopts the filter.
// The program's window shows the pages (FileWizardWindows, found among the services a wizard is
// lent or at a table's site); without it every wizard is cancelled.
#pragma once

#include <functional>
#include <vector>

#include "controlbase/wizard.h"
#include "fileio/file_filter.h"
#include "fileio/file_wizard_steps.h"
#include "lwfc/component_class.h"
#include "platform/com_server.h"

namespace fileio {

inline constexpr ComponentClass kFileIOWizardClass{"544D6F60-73FE-11D0-A68F-00A024CF05D1", "Loomwork.FileIO.Wizard"};
inline constexpr ComponentClass kFileInputWizardClass{"F6DF3C47-EB8C-41E8-B362-0C686EBA6D61", "Loomwork.FileInput.Wizard"};
inline constexpr ComponentClass kFileOutputWizardClass{"31571B0B-8E2B-4B07-A518-31199B875C4D", "Loomwork.FileOutput.Wizard"};

enum class FileWizardKind { read_or_write, input, output };
enum class FileWizardPage { read_or_write, options, range };

// One run of a wizard over the page filter.
class FileWizardModel {
 public:
  // With `fresh_filter` the page filter becomes a new filter of the wizard's kind (a read
  // filter for the read-or-write and input wizards); otherwise the caller has put one there.
  FileWizardModel(FileWizardKind kind, bool fresh_filter);

  FileWizardKind kind() const { return kind_; }
  std::vector<FileWizardPage> pages() const;
  // The caption of the sheet.
  static const char* caption() { return "Wizard"; }

  // Before the sheet is shown: the input and output wizards record the type of a filter that
  // names a file as the settings' default.
  void start();
  // The read-or-write page: the choice (read is checked when the page is made) and Next,
  // which puts a new filter of the chosen kind in place of one of the other kind.
  bool write_chosen() const { return write_; }
  void choose(bool write) { write_ = write; }
  void next_from_read_or_write();
  // Finish: records the page filter's type as the default of its kind and answers the class
  // of the component to create.
  CLSID finish();

 private:
  FileWizardKind kind_;
  bool write_ = false;
};

// Shows a wizard's pages in the window `services` offers (FileWizardWindows: a wizard's lent
// services, a control's site); true when the user finished, false (cancelled) without one.
bool run_file_wizard(FileWizardModel& model, IUnknown* services);
// Shows a wizard's pages as steps in `windows`; false without its window.
bool show_file_wizard(const FileWizardWindows& windows, FileWizardModel& model);

class CFileWizard final : public CLWWizard {
 public:
  explicit CFileWizard(FileWizardKind kind) : kind_(kind) {}

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;

 private:
  FileWizardKind kind_;
};

template <FileWizardKind Kind>
HRESULT create_file_wizard(IUnknown* outer, REFIID riid, void** object);
// The marker keys of the components and wizards, written after their classes are registered.
bool register_file_component_keys();

}  // namespace fileio
