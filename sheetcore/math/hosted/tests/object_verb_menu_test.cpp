// The menu entry of an object's verbs: greyed without an object or without verbs, one command
// for a single verb, a popup for several; only verbs 0 to 15 meant for a container's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetmath/object_verb_menu.h"

namespace {

struct VerbEntryCase {
  const char* name;
  std::vector<ObjectVerb> verbs;
  std::string type;
  // The entry: its text, command (0 for a popup), greyed; a popup's items as "command:text" with
  // a trailing "~" when greyed.
  std::string text;
  uint32_t command;
  bool greyed;
  std::vector<std::string> popup;
};

std::vector<std::string> popup_items(const ContextMenuItem& entry) {
  std::vector<std::string> out;
  for (const ContextMenuItem& item : entry.popup)
    out.push_back(std::to_string(item.command) + ":" + item.text + (item.greyed ? "~" : ""));
  return out;
}

TEST(ObjectVerbEntry, FollowsTheVerbsTheObjectOffers) {
  const ObjectVerb edit{0, "&Edit", false, true};
  const ObjectVerb open{1, "&Open", false, true};
  const VerbEntryCase cases[] = {
      {"no verbs", {}, "Notebook", "Notebook &Object", 57872, true, {}},
      {"no verbs, no type", {}, "", "&Object", 57872, true, {}},
      {"one verb", {edit}, "Notebook", "Edit Notebook &Object", 57872, false, {}},
      {"one verb without type", {edit}, "", "Edit &Object", 57872, false, {}},
      {"one verb of its own number", {{3, "&Play", false, true}}, "Clip", "Play Clip &Object", 57875, false, {}},
      {"one greyed verb", {{0, "&Edit", true, true}}, "Notebook", "Edit Notebook &Object", 57872, true, {}},
      {"a shown ampersand stays", {{0, "Save && &Close", false, true}}, "A&&B", "Save && Close A&&B &Object", 57872,
       false, {}},
      {"several", {edit, open}, "Note&book", "Notebook &Object", 0, false, {"57872:&Edit", "57873:&Open"}},
      {"several, one greyed", {edit, {1, "&Print", true, true}}, "Notebook", "Notebook &Object", 0, false,
       {"57872:&Edit", "57873:&Print~"}},
      {"in the object's order", {open, edit}, "", "&Object", 0, false, {"57873:&Open", "57872:&Edit"}},
      // Negative verbs (properties, show, open...), verbs beyond 15 and verbs kept off the
      // container's menu are not listed.
      {"only unlisted verbs", {{-7, "&Properties", false, true}, {16, "&Far", false, true}, {2, "&Hidden", false, false}},
       "Notebook", "Notebook &Object", 57872, true, {}},
      {"the last listed verb", {{15, "&Last", false, true}, {-1, "&Show", false, true}}, "", "Last &Object", 57887,
       false, {}},
  };
  for (const VerbEntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ObjectVerbs object{c.verbs, c.type};
    const ContextMenuItem entry = object_verb_entry(&object);
    EXPECT_EQ(entry.text, c.text);
    EXPECT_EQ(entry.is_popup(), !c.popup.empty());
    if (entry.is_popup()) {
      EXPECT_EQ(popup_items(entry), c.popup);
      EXPECT_FALSE(entry.greyed);
    } else {
      EXPECT_EQ(entry.command, c.command);
      EXPECT_EQ(entry.greyed, c.greyed);
    }
  }
}

TEST(ObjectVerbEntry, WithoutAnObjectIsTheGreyedObjectEntry) {
  const ContextMenuItem entry = object_verb_entry(nullptr);
  EXPECT_EQ(entry.text, "&Object");
  EXPECT_EQ(entry.command, kObjectVerbFirst);
  EXPECT_TRUE(entry.greyed);
  EXPECT_FALSE(entry.is_popup());
  EXPECT_FALSE(entry.is_separator());
}

TEST(ObjectVerbEntry, CommandsMapToVerbsInTheirRangeOnly) {
  const struct {
    uint32_t command;
    int32_t verb;
  } cases[] = {{57871, -1}, {57872, 0}, {57873, 1}, {57887, 15}, {57888, -1}, {0, -1}};
  for (const auto& c : cases) EXPECT_EQ(object_verb_of(c.command), c.verb) << c.command;
}

}  // namespace
