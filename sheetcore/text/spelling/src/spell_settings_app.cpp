// The spelling settings of the application object: language, dialect, the word database and
// the dictionaries, as paths without protocol.
#include <cstring>
#include <string>

#include "app/tsry_app.h"
#include "locators/locator.h"
#include "spell_settings_app.h"

namespace {

bool copy_out(const std::string& text, char* out, int size) {
  if (text.empty() || text.size() >= static_cast<size_t>(size)) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

bool locator_path(int (TsryApp::*get)(Locator&), char* out, int size) {
  Locator locator;
  std::string path;
  if (!(TsryApp::Instance().*get)(locator) || !locator.WriteNoProtocol(path, 0)) return false;
  return copy_out(path, out, size);
}

int language() { return TsryApp::GetSpellLanguage(); }

bool dialect(char* out, int size) {
  std::string text;
  return TsryApp::Instance().GetSpellDialect(text) && copy_out(text, out, size);
}

// Without a word database in the settings the language's name stands for it: the engine then
// takes the system's dictionary of that language.
bool database(char* out, int size) {
  if (locator_path(&TsryApp::GetSpellDatabase, out, size)) return true;
  const int language = TsryApp::GetSpellLanguage();
  return copy_out(language == 5 ? "tsry_FR.dct" : language == 6 ? "tsry_DE.dct" : "tsry_EN.dct", out, size);
}
bool user_dictionary(char* out, int size) { return locator_path(&TsryApp::GetSpellUserdict, out, size); }

// The list is read again on every call; only its first entry is used.
bool first_other(char* out, int size) {
  LocatorList list;
  std::string path;
  if (!TsryApp::Instance().GetSpellOtherDict(list) || list.count() == 0 || !list[0].WriteNoProtocol(path, 0))
    return false;
  return copy_out(path, out, size);
}

}  // namespace

SpellSettings app_spell_settings() { return {language, dialect, database, user_dictionary, first_other}; }
