// Which embedded objects a program here can open, and which program: the object's kind (its
// program identifier, or a packaged file's extension) names a file type from a fixed table;
// the desktop's default application for that type is found through its desktop entry and
// started by absolute path with a private copy of the object's file. The object's own bytes
// say nothing about what is run; edits made in the program do not come back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct EmbeddedObjectContents;
class COleDocItem;
class QWidget;
struct ProgramServices;

namespace desk {

struct EmbeddedObjectFile {
  std::string extension;  // of the temporary file, from the table
  std::string mime_type;
  std::string description;
  std::vector<uint8_t> bytes;
};

// The file an object can be opened as; none for kinds outside the table.
std::optional<EmbeddedObjectFile> embedded_object_file(const EmbeddedObjectContents& contents);

// The program of a desktop entry's Exec line (its first word, quotes removed); empty when none.
std::string desktop_entry_program(const std::string& entry_text);
// The absolute path of the default application's program for a MIME type: the entry named by
// `entry_name` (e.g. "org.example.Viewer.desktop") looked up in the XDG data folders' applications
// folders; a bare program name is found along PATH. Empty when none is found.
std::string program_for_desktop_entry(const std::string& entry_name);
// The desktop's default entry for a MIME type (xdg-mime, by absolute path); empty when none.
std::string default_desktop_entry(const std::string& mime_type);

// What opening asks and does (the window layer's; tests replace them).
struct EmbeddedObjectOpeningHooks {
  std::function<bool(const std::string& question)> ask;  // the user's consent
  std::function<std::string(const std::string& mime_type)> program;  // absolute path or empty
  std::function<bool(const std::string& program, const std::string& file)> start;
};
void set_embedded_object_opening_hooks(EmbeddedObjectOpeningHooks hooks);

// Whether a program here opens the object's kind (what opening it would offer). The desktop's
// answer for a type is kept a short while, as menus ask it often.
bool can_open_embedded_object(const EmbeddedObjectContents& contents);

// Offers to open the object; false when it cannot be opened here, the user declined or it did
// not start. The temporary file is written only after the consent.
bool open_embedded_object(const EmbeddedObjectContents& contents);

// Lends the double-click opener of embedded-object regions and the query of their verbs in
// `services`, with their questions over `owner`.
void install_embedded_object_opener(ProgramServices& services, QWidget* owner);

}  // namespace desk
