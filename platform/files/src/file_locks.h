// Whole-file write locks on open file descriptions (F_OFD_SETLK): held by a descriptor and its
// duplicates, released when the last of them closes, in conflict with every other open of the
// file, in this process too.
#pragma once

namespace ts::files {

// Takes the lock without waiting; false with errno set when another holds the file.
bool take_write_lock(int fd);

// Whether `fd` and `path` name the same file (the path not followed when it is a link).
bool same_file(int fd, const char* path);

}  // namespace ts::files
