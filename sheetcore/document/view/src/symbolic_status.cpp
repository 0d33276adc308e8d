#include "sheetcore/symbolic_status.h"

#include <map>

#include "platform/message_texts.h"

namespace {

struct StatusKey {
  int id;
  const char* key;
};
constexpr StatusKey kStatusKeys[] = {
    {510, "msgMapleCoeffs"},     {511, "msgMapleCollect"},     {528, "msgMapleDiff"},
    {533, "msgMapleEvalc"},      {534, "msgMapleEvalf"},       {535, "msgMapleYields"},
    {536, "msgMapleExpand"},     {537, "msgMapleFactor"},      {538, "msgMapleFourier"},
    {560, "msgMapleInteg"},      {561, "msgMapleInvFourier"},  {562, "msgMapleInvLaplace"},
    {563, "msgMapleInvZ"},       {564, "msgMapleLaplace"},     {567, "msgMapleDet"},
    {568, "msgMapleInverse"},    {569, "msgMapleTranspose"},   {572, "msgMaplePartial"},
    {595, "msgMapleSimple"},     {597, "msgMapleSolve"},       {601, "msgMapleSubstitution"},
    {603, "msgMapleSeries"},     {618, "msgMapleZ"},
};

std::map<int, std::string>& table() {
  static std::map<int, std::string> texts;
  return texts;
}

}  // namespace

void fill_symbolic_status_table() {
  if (!table().empty()) return;
  for (const StatusKey& k : kStatusKeys) table().emplace(k.id, Msg(k.key));
}

const std::string* symbolic_status_text(int command_id) {
  const auto it = table().find(command_id);
  return it == table().end() ? nullptr : &it->second;
}

const char* symbolic_status_key(int command_id) {
  for (const StatusKey& k : kStatusKeys)
    if (k.id == command_id) return k.key;
  return nullptr;
}

void reset_symbolic_status_table() { table().clear(); }
