// The temporary movie files of recordings, newest first, deleted after each recording, when the
// recording window closes and when the animation library is unloaded; a file that cannot be
// deleted yet stays listed for a later attempt.
#pragma once

#include <string>
#include <vector>

namespace desk {

void add_recording_file(const std::string& path);
const std::vector<std::string>& recording_files();
// Deletes the listed files; those that cannot be deleted stay listed.
void delete_recording_files();
// Files to keep while a window plays them (the floating window's file is kept).
void set_recording_file_in_use(const std::string& path);

}  // namespace desk
