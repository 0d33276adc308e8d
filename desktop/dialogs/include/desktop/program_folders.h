// Where the program's own data lies (templates, tips): beside the program in the build tree, in
// the shared data folder of an installed program; and the user's data folder.
#pragma once

#include <QString>

namespace desk {

// The program's data folder (ts::data_folder()).
QString program_data_folder();
// The per-user data folder (made when missing); empty when there is none.
QString user_data_folder();

}  // namespace desk
