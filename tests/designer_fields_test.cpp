/*
 * Follows a designer field from an XML list to the text of the calls that put it on a page.
 * WczytajListePol reads a list into nested GrupaPol groups of PoleListy items, and
 * DodaniePolaZListy turns one item, a number and a position into an id and the creating, styling
 * and placing calls. NastepnyNumerPola supplies such a number from the ids already in use. The
 * first two tests read the delivered lists, while the others use small hand-made input so that the
 * exact result can be compared. Tests that read files create a TempDataRoot first.
 */
#include "templates/designer_fields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/xml_parser.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// Names the direct subgroups only, in list order, without going deeper.
std::vector<std::string> groupNames(const GrupaPol& group) {
  std::vector<std::string> names;
  for (const GrupaPol& sub : group.groups) {
    names.push_back(sub.name);
  }
  return names;
}

// Walks depth first, a group's own items before those of its subgroups. It appends to the vector,
// so calls for several lists add up.
void collectItems(const GrupaPol& group, std::vector<PoleListy>& items) {
  items.insert(items.end(), group.items.begin(), group.items.end());
  for (const GrupaPol& sub : group.groups) {
    collectItems(sub, items);
  }
}

TEST(DesignerFields, DataListLoadsTheSheetGroupOnlyOnRequest) {
  test::TempDataRoot root;
  const fs::path list = root.path() / "szablony" / "pola_z_danymi.xml";
  GrupaPol withoutSheets;
  ASSERT_TRUE(WczytajListePol(list, false, withoutSheets));
  // The order counts too: the vectors are compared element by element.
  EXPECT_EQ(groupNames(withoutSheets), (std::vector<std::string>{"Szkoła", "Uczeń", "Klasa"}));

  GrupaPol withSheets;
  ASSERT_TRUE(WczytajListePol(list, true, withSheets));
  // An ASSERT, because index 3 is read right after it.
  ASSERT_EQ(withSheets.groups.size(), 4u);
  EXPECT_EQ(withSheets.groups[3].name, "arkusze ocen");
  EXPECT_FALSE(withSheets.groups[3].groups.empty());

  GrupaPol missing;
  const Status status = WczytajListePol(root.path() / "szablony" / "brak.xml", false, missing);
  ASSERT_FALSE(status);
  // The error has to name the file that could not be loaded.
  EXPECT_NE(status.error().find("brak.xml"), std::string::npos);
}

// Every delivered data item creates a field whose path the design document shows a value for,
// and every item of both lists can be added.
TEST(DesignerFields, DeliveredItemsAreComplete) {
  test::TempDataRoot root;
  TXMLParser design;
  ASSERT_TRUE(design.load(root.path() / "projektowanie" / "projektowanie" / "projektowanie" /
                          "projektowanie.xml"));
  std::vector<PoleListy> items;
  for (const char* file : {"pola_z_danymi.xml", "pola_stale.xml"}) {
    GrupaPol list;
    ASSERT_TRUE(WczytajListePol(root.path() / "szablony" / file, true, list));
    collectItems(list, items);
  }
  ASSERT_GT(items.size(), 100u);
  int dataItems = 0;
  for (const PoleListy& item : items) {
    // The picture path is passed for each item, so those that need a source get one and no
    // separate case is required here.
    const auto dodanie = DodaniePolaZListy(item, 1, 50, 10, "../../../pictures/a.gif");
    ASSERT_TRUE(dodanie) << item.name;
    // Braces in the list stand for angle brackets and are converted on reading, so one left in the
    // call means that a placeholder or tag was not converted.
    EXPECT_EQ(dodanie->utworzenie.find('{'), std::string::npos) << item.name;
    // An argument that opens with a quote and "./" marks a data item; items without one hold fixed
    // content and have no path to look up.
    const std::size_t path = item.function.find("\"./");
    if (path == std::string::npos) {
      continue;
    }
    ++dataItems;
    // Cuts out the text between the quotes. In "a","./x" the opening quote is at 4 and the closing
    // one at 8, so 8 - 4 - 1 = 3 characters from index 5 give ./x.
    const std::string wartosc =
        item.function.substr(path + 1, item.function.find('"', path + 1) - path - 1);
    EXPECT_FALSE(design.readField(wartosc).empty()) << wartosc;
  }
  // Without this count, a change in how paths are written in the lists would skip each item and
  // still pass.
  EXPECT_GT(dataItems, 100);
}

TEST(DesignerFields, ItemTextReadsBracesAsAngleBrackets) {
  test::TempDataRoot root;
  // The list holds one complete item, then a group with a nested sheet group and an item that has
  // an id but no function.
  const fs::path list = root.writeFile(
      "szablony/lista.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pola>\n"
      "<item><name>Pole &amp; coś</name><function>\"x_{numer}\",\"xsl\",\"text\",\"x\","
      "\"{b}gruby{/b}\"</function><id>x</id><position>\"{top}\",\"{left}\",\"{width}\","
      "\"{height}\"</position><czcionka>\"Arial\"</czcionka></item>\n"
      "<tree name=\"grupa\"><tree name=\"arkusze ocen\"><item><name>a</name></item></tree>"
      "<item><name>bez funkcji</name><id>y</id></item></tree>\n</pola>\n");
  GrupaPol group;
  ASSERT_TRUE(WczytajListePol(list, false, group));
  ASSERT_EQ(group.items.size(), 1u);
  const PoleListy& item = group.items[0];
  EXPECT_EQ(item.name, "Pole & coś");
  EXPECT_EQ(item.function, "\"x_<numer>\",\"xsl\",\"text\",\"x\",\"<b>gruby</b>\"");
  EXPECT_EQ(item.position, "\"<top>\",\"<left>\",\"<width>\",\"<height>\"");
  ASSERT_EQ(group.groups.size(), 1u);
  // The sheet group is left out by its name at a deeper level too, not just at the top of the
  // list.
  EXPECT_TRUE(group.groups[0].groups.empty());
  ASSERT_EQ(group.groups[0].items.size(), 1u);
  // An item without a function has nothing to create, so the result is empty even though it has an
  // id.
  EXPECT_FALSE(DodaniePolaZListy(group.groups[0].items[0], 1, 50, 10));

  // The third argument is the left edge and the fourth the top: 55 and 15.5 come out as
  // "15.5","55" because the item's position puts the top first. Width and height are not passed
  // and become 50 and 5.
  const auto dodanie = DodaniePolaZListy(item, 4, 55, 15.5);
  ASSERT_TRUE(dodanie);
  EXPECT_EQ(dodanie->id, "x_4");
  // A function that is a bare argument list gets wrapped in AddObject, with the number 4 put into
  // the id.
  EXPECT_EQ(dodanie->utworzenie, "AddObject(\"x_4\",\"xsl\",\"text\",\"x\",\"<b>gruby</b>\")");
  EXPECT_EQ(dodanie->styl, "UstawStyleZaznaczonym(\"Arial\")");
  EXPECT_EQ(dodanie->polozenie, "UstawZaznaczone(\"15.5\",\"55\",\"50\",\"5\")");
  EXPECT_FALSE(dodanie->zObrazkiem);
}

// This function is already a whole call, so it gets no AddObject around it; just the number and
// the picture source are filled in.
TEST(DesignerFields, PictureItemsAreRunAsTheyStand) {
  const PoleListy item{.name = "obrazek",
                       .function = "AddPicture(\"obrazek_<numer>\",\"<image_source>\",\"o\")",
                       .id = "obrazek",
                       .position = "\"<top>\",\"<left>\",\"30\",\"30\"",
                       .czcionka = ""};
  const auto dodanie = DodaniePolaZListy(item, 2, 60, 20, "../../../pictures/herb.gif");
  ASSERT_TRUE(dodanie);
  EXPECT_TRUE(dodanie->zObrazkiem);
  EXPECT_EQ(dodanie->utworzenie, "AddPicture(\"obrazek_2\",\"../../../pictures/herb.gif\",\"o\")");
  // No font in the item means no styling call at all, rather than one with empty arguments.
  EXPECT_EQ(dodanie->styl, "");
  // Sizes written as numbers in the item are kept; only the placeholders change.
  EXPECT_EQ(dodanie->polozenie, "UstawZaznaczone(\"20\",\"60\",\"30\",\"30\")");
  PoleListy withoutId = item;
  withoutId.id.clear();
  EXPECT_FALSE(DodaniePolaZListy(withoutId, 1, 0, 0));
}

TEST(DesignerFields, NextNumberFollowsTheLargestOfTheName) {
  struct Case {
    std::vector<std::string> ids;
    const char* name;
    int next;
  };
  // The next number is the largest plus one, so with 1 and 3 taken it is 4 and the gap at 2 stays.
  // An id counts only if the name, an underscore and digits make up all of it: pesel_1a, peselek_7
  // and pesel_-2 are ignored, and with no match numbering starts at 1.
  const Case cases[] = {
      {{"pesel_1", "pesel_3", "imie_9"}, "pesel", 4},
      {{"pesel_x"}, "pesel", 1},
      {{"pesel_1a", "peselek_7", "pesel", "pesel_", "pesel_-2"}, "pesel", 1},
      {{"ocena_sem_2", "ocena_sem_5", "ocena_1"}, "ocena_sem", 6},
      {{}, "tekst", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NastepnyNumerPola(c.ids, c.name), c.next) << c.name;
  }
}

}  // namespace
}  // namespace cenzurka
