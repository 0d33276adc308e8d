// The worksheet templates a new worksheet can start from: the program's templates in its
// templates folder and the user's own in the templates folder of the per-user data folder. A
// template is a ".tst" file; its name is the file name before the first dot.
#pragma once

#include <string>
#include <vector>

namespace desk {

inline constexpr const char* kTemplateFolderName = "Templates";
inline constexpr const char* kTemplateExtension = ".tst";

struct TemplateEntry {
  std::string name;
  bool user = false;  // from the user's templates folder
};

class TemplateCatalogue {
 public:
  // `program_folder` and `user_folder` hold the two "Templates" folders; a user folder equal to
  // the program folder (any case) or empty has no templates of its own.
  TemplateCatalogue(std::string program_folder, std::string user_folder);

  std::string program_template_folder() const;
  // Empty when the user has no templates folder of their own.
  std::string user_template_folder() const;

  // The program's templates (without those the user's folder also holds), then the user's;
  // each group sorted by name.
  std::vector<TemplateEntry> entries() const;
  // The template file of an entry.
  std::string path_of(const TemplateEntry& entry) const;

  // The template names in a folder (empty when it cannot be read).
  static std::vector<std::string> names_in(const std::string& folder);

 private:
  std::string program_folder_;
  std::string user_folder_;
};

}  // namespace desk
