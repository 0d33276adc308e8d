#include "sheetmath/symbolic_status.h"

#include <map>
#include <string>

#include "platform/message_texts.h"

namespace {

struct StatusKey {
  int command;
  const char* key;
};

constexpr StatusKey kStatusKeys[] = {
    {510, "msgMapleCoeffs"},   {511, "msgMapleCollect"},    {528, "msgMapleDiff"},
    {533, "msgMapleEvalc"},    {534, "msgMapleEvalf"},      {535, "msgMapleYields"},
    {536, "msgMapleExpand"},   {537, "msgMapleFactor"},     {538, "msgMapleFourier"},
    {560, "msgMapleInteg"},    {561, "msgMapleInvFourier"}, {562, "msgMapleInvLaplace"},
    {563, "msgMapleInvZ"},     {564, "msgMapleLaplace"},    {567, "msgMapleDet"},
    {568, "msgMapleInverse"},  {569, "msgMapleTranspose"},  {572, "msgMaplePartial"},
    {595, "msgMapleSimple"},   {597, "msgMapleSolve"},      {601, "msgMapleSubstitution"},
    {603, "msgMapleSeries"},   {618, "msgMapleZ"},
};

// Process-wide; the user-interface thread only.
std::map<int, std::string>& table() {
  static std::map<int, std::string> t;
  return t;
}

void fill() {
  for (const StatusKey& k : kStatusKeys) table()[k.command] = Msg(k.key);
}

}  // namespace

const char* symbolic_status_text(int command) {
  if (table().empty()) fill();
  const auto it = table().find(command);
  return it == table().end() ? nullptr : it->second.c_str();
}

const char* symbolic_status_key(int command) {
  for (const StatusKey& k : kStatusKeys)
    if (k.command == command) return k.key;
  return nullptr;
}

void reset_symbolic_status_table() { table().clear(); }
