// What the regions' web-page exports share: the archive of a region carried by the page (in
// memory for the Base64 attribute, or a numbered data file beside the page) and the picture
// of a region written through the web image writer.
#pragma once

#include <memory>
#include <string>

class docRegion;
class HTMLWriter;
class ItsFile;
struct IWriteBitmap;

// The region's archive for the page: with embedding, a memory file (rewound); otherwise a new
// file "<data folder>/data<n>.dat" (n counted through the process) whose name relative to the
// page goes to `alt_path`. Null when it cannot be written (nothing is then referenced).
std::unique_ptr<ItsFile> make_region_archive(docRegion* region, const HTMLWriter& writer, const char* data_folder,
                                             std::string& alt_path);
// The next data-file number, and its reset for tests.
unsigned long next_data_file_number();
void reset_data_file_number();

// Writes a picture of the region into the image folder under a free name ("IMG" and the tag);
// the name relative to the page, or "" when no picture was written.
std::string write_region_picture(docRegion* region, const HTMLWriter& writer, IWriteBitmap* bitmaps,
                                 const char* image_folder);

// A free picture name for a region tag: "<image folder>/IMG<tag>.<ext>" relative to the page
// and the file it names; false when none of tag .. tag + 10000 is free (nothing to write).
bool unique_page_image_name(const HTMLWriter& writer, unsigned long tag, const char* image_folder,
                            std::string& page_name, std::string& disk_path);

// The last path component of a folder (how the page refers to files in it).
std::string folder_base_name(const std::string& folder);
