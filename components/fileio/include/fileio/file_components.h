// The file read and file write components and their common base: a face showing the file's
// name, the file chosen by the open verb, the name kept relative to the document, the shared
// properties ("FileName", "FilterType", "Inputs", "Outputs") and persistent form, and the
// property pages that edit the page filter.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "controlbase/ole_control.h"
#include "fileio/file_filter.h"
#include "gridctrl/bmp_text.h"
#include "lwfc/component_class.h"
#include "platform/com_server.h"

namespace fileio {

inline constexpr ComponentClass kFileIOReadClass{"BBF0C512-AAA2-11D0-A697-00A024CF05D1", "Loomwork.FileIORead.OCX"};
inline constexpr ComponentClass kFileIOWriteClass{"1E01131A-07E0-11D0-97E0-00A024CF05D1", "Loomwork.FileIOWrite.OCX"};

// Context-menu commands of the write component.
inline constexpr uint32_t kCmdToggleOverwrite = 32776;
inline constexpr uint32_t kCmdAddOutput = 32773;
inline constexpr uint32_t kCmdRemoveOutput = 32780;

// The caption of a component without a file.
inline constexpr const char* kNoFileCaption = "[no file selected]";

// A component that owns a filter.
class CUsesFilter {
 public:
  virtual CFileFilter* GetFilter() = 0;
  virtual void ApplyFilter(const CFileFilter& filter) = 0;

 protected:
  ~CUsesFilter() = default;
};

class CUsesHelp {
 public:
  virtual HRESULT ShowHelpTopic(const std::string& topic) = 0;

 protected:
  ~CUsesHelp() = default;
};

// The filter that open file pages and wizards edit (one per process).
CFileFilter* page_filter();
void set_page_filter(std::unique_ptr<CFileFilter> filter);

// The file dialog the window program offers at `control`'s site (FileDialogs); empty (every
// dialog cancelled) when it offers none.
FileDialogFn file_dialog_of(ILWObject& control);

// The window program's answer to a yes/no question (overwriting a file) asked by `control`;
// empty when no one can be asked (its site offers no question box).
std::optional<bool> ask_question(ILWObject& control, const std::string& text);

class CFileIOCtrl : public CLWOleControl, public CUsesHelp, public CUsesFilter {
 public:
  const std::string& caption() const { return face_.caption(); }
  // The face: the component's picture above the file's name.
  CBmpText& face() { return face_; }
  void SetLabelText(const std::string& text);
  // The open verb: the filter's file dialog; true when a file was chosen.
  bool ChooseFile();
  HRESULT DoVerb(int32_t verb) override;
  // Asks the host application to show a help topic.
  HRESULT ShowHelpTopic(const std::string& topic) override;
  // The pages' help topic: the data-flow application's or the worksheet's.
  HRESULT ShowPageHelp();
  void ApplyFilter(const CFileFilter& filter) override;
  void DoPropExchange(CPropExchange& px) override;
  // The version the component stored in the last load (major in the upper half).
  uint32_t loaded_version() const { return loaded_version_; }

 protected:
  // `message` names the component's label and icon.
  CFileIOCtrl(int32_t inputs, int32_t outputs, int message);
  void OnSetDocumentPath(const char* path) override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  // The write component's flags between the base properties and the range numbers.
  virtual void ExchangeOwnFlags(CPropExchange&) {}
  virtual std::unique_ptr<CFileFilter> NewPageFilter() const = 0;
  void ShowFileName();

 private:
  CBmpText face_;
  uint32_t loaded_version_ = 0;
};

// A file component over its own kind of filter, which its pages edit a copy of.
template <class Filter>
class CFileIOCtrlWith : public CFileIOCtrl {
 public:
  CFileFilter* GetFilter() override { return &filter_; }
  Filter& filter() { return filter_; }

 protected:
  using CFileIOCtrl::CFileIOCtrl;
  std::unique_ptr<CFileFilter> NewPageFilter() const override { return std::make_unique<Filter>(filter_); }

  Filter filter_;
};

class CFileIOReadCtrl final : public CFileIOCtrlWith<CFileFilterRead> {
 public:
  CFileIOReadCtrl();
  HRESULT GetClassID(CLSID* clsid) override;
  void DoPropExchange(CPropExchange& px) override;

 protected:
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;

 private:
  // The file, format and range the filter reads now.
  std::string read_source() const;

  // The value of the last good read and where it came from: a failed read of the same file
  // sends it again, so that what depends on the file keeps its numbers.
  CLWDataValue last_good_;
  std::string last_good_source_;
};

class CFileIOWriteCtrl final : public CFileIOCtrlWith<CFileFilterWrite> {
 public:
  CFileIOWriteCtrl();
  HRESULT GetClassID(CLSID* clsid) override;
  bool overwrite() const { return overwrite_; }
  bool write_allowed() const { return write_allowed_; }
  // Why this run writes nothing although it should (an existing file no one could be asked
  // about); empty otherwise.
  const std::string& refusal() const { return refusal_; }

 protected:
  void OnExecStart() override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  void ExchangeOwnFlags(CPropExchange& px) override;

 private:
  bool overwrite_ = true;
  bool write_allowed_ = false;
  std::string refusal_;
};

// The class rows of the two components and the three file wizards for the module's class
// table; after registering them the module writes register_file_component_keys().
std::span<const ts::ClassEntry> file_component_rows();

}  // namespace fileio
