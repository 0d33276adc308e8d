// The script editor a window layer lends hosted controls through their container site: a control
// asks its site for IScriptEditorService and edits its script text in the program's editor.
#pragma once

#include <string>

#include "platform/unknown.h"

// What the editor shows and how its Import and Export ask for a file.
struct ScriptEditRequest {
  std::string title;           // the editor's caption
  std::string file_filter;     // the file dialogs' filter, e.g. "Octave Scripts (*.m);;All Files (*)"
  std::string default_suffix;  // added to an exported name without one, e.g. "m"
  std::string import_title;
  std::string export_title;
  int help_context = 0;
};

// Takes the text of the editor's Apply command.
using ScriptApplyFn = void (*)(void* data, const std::string& text);

struct IScriptEditorService : IUnknown {
  static constexpr IID iid = ts::make_guid("3C9D6E12-7A48-4B05-8F21-D64E0B7A9C35");

  // Edits `text` modally: S_OK with the edited text when the editor ended keeping it, S_FALSE
  // (text unchanged) when it was discarded. `apply` may be null.
  virtual HRESULT EditScript(const ScriptEditRequest* request, ScriptApplyFn apply, void* apply_data,
                             std::string* text) = 0;
};
