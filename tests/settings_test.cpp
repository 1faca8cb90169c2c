/*
 * Checks how settings are kept in ini files under a temporary data root: program settings in
 * cenzurka.ini, the last login in recent.ini, and unit and class values in the common.ini of their
 * folders. Round trips write through the typed functions and read back through the matching
 * readers. Raw bytes are then searched to pin what the readers cannot show, such as section and
 * key names, CRLF line ends and the single-byte encoding of Polish letters. Other tests put
 * prepared bytes in place to fix how odd or missing values read.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so root_ starts afresh and no settings
// carry over from one test to the next.
class SettingsTest : public ::testing::Test {
 protected:
  // No decoding takes place, so Polish letters come back as the single bytes stored on disk. A
  // failed read is recorded, but the test continues with whatever bytes holds.
  static std::string bytesOf(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, bytes));
    return bytes;
  }

  // Replaces the whole file. The parent folder is created first because a unit's folder does not
  // exist in a fresh root.
  static void put(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(writeFileAtomically(path, bytes).isOk());
  }

  // The text must be given in the stored encoding: a Polish letter typed in this UTF-8 source
  // would not match. A missing file fails the test through bytesOf, so a negative check also needs
  // the file to exist.
  static bool contains(const fs::path& path, std::string_view text) {
    return bytesOf(path).find(text) != std::string::npos;
  }

  test::TempDataRoot root_;
};

TEST_F(SettingsTest, MissingFilesReadAsTheDefaults) {
  EXPECT_FALSE(readSettingBool(kSekcjaCenzurka, kPelnyEkran));
  EXPECT_FALSE(readSettingBool(kSekcjaCenzurka, kPodpowiedzPrzyUruchamianiu));
  EXPECT_FALSE(readSettingBool(kSekcjaCenzurka, kPytanieOZamkniecie));
  EXPECT_EQ(readSettingText(kSekcjaCenzurka, kNazwaWlasciciela), "");
  const Owner owner = readOwner();
  EXPECT_EQ(owner.nazwa, "");
  EXPECT_EQ(owner.miejscowosc, "");
  const HandOver handOver = readHandOver();
  // The concatenation is empty only if all three parts are.
  EXPECT_EQ(handOver.jednostka + handOver.klasa + handOver.uczen, "");
  EXPECT_EQ(readLastEditedTemplate().nazwaWzoru, "");

  // The font name has a default even while the font setting is off, so callers must look at
  // enabled and not at an empty name.
  const PrintFont font = readPrintFont();
  EXPECT_FALSE(font.enabled);
  EXPECT_EQ(font.czcionka, "Verdana");
  EXPECT_FALSE(font.bold);
  EXPECT_FALSE(font.italic);

  const PrintOptions o = readPrintOptions();
  EXPECT_TRUE(o.drukujWedlugUczniow);
  EXPECT_FALSE(o.drukujWedlugStron);
  EXPECT_EQ(o.przesuniecieTop, 0.0);
  EXPECT_EQ(o.przesuniecieLeft, 0.0);
  EXPECT_TRUE(o.a4);
  EXPECT_FALSE(o.a3);
  EXPECT_FALSE(o.drukWPoziomie);
  EXPECT_EQ(o.odStrony, 1);
  EXPECT_EQ(o.doStrony, 2);
  EXPECT_TRUE(o.drukujGilosz);
  EXPECT_TRUE(o.kropkiJasniejsze);
  EXPECT_TRUE(o.kreskujPuste);
  EXPECT_FALSE(o.nieDrukujKropek);
  EXPECT_FALSE(o.nieDrukujPodpisow);

  // Margins are kept as text, so they are compared as strings: "0.75" and "0.750" would differ.
  EXPECT_EQ(readPageSetup(), (PageSetup{"", "", "0.75", "0.75", "0.75", "0.75", false}));

  // This unit has no folder at all, yet reading gives usable defaults and no error. The two flags
  // have opposite defaults.
  const UnitSettings unit = readUnitSettings("Szkoła nr 1");
  EXPECT_EQ(unit.rodzajSzkoly, "Gimnazjum");
  EXPECT_TRUE(unit.autoPromocja);
  EXPECT_FALSE(unit.tylkoNoweWzory);

  EXPECT_EQ(readLastLogin(), "");
  EXPECT_TRUE(readSharedValues(recentIniPath()).empty());

  // Reading creates nothing.
  EXPECT_FALSE(fs::exists(settingsIniPath()));
  EXPECT_FALSE(fs::exists(recentIniPath()));
  EXPECT_FALSE(fs::exists(unitFolder("Szkoła nr 1")));
}

// Each option is set to something other than what a missing file reads as. An option lost in
// writing or reading would fall back to its default and break the comparison.
TEST_F(SettingsTest, PrintOptionsRoundTrip) {
  PrintOptions o;
  o.drukujWedlugUczniow = false;
  o.drukujWedlugStron = true;
  o.przesuniecieTop = -12.5;
  o.przesuniecieLeft = 0.25;
  o.a4 = false;
  o.a3 = true;
  o.drukWPoziomie = true;
  o.odStrony = 3;
  o.doStrony = 20;
  o.drukujGilosz = false;
  o.kropkiJasniejsze = false;
  o.kreskujPuste = false;
  o.nieDrukujKropek = true;
  o.nieDrukujPodpisow = true;
  ASSERT_TRUE(writePrintOptions(o).isOk());
  EXPECT_EQ(readPrintOptions(), o);

  const fs::path ini = settingsIniPath();
  EXPECT_EQ(ini, dataRoot() / "cenzurka.ini");
  // The line ends around a key pin the whole line: "\r\nA4=0\r\n" cannot match a longer value or a
  // key that merely ends in A4. Booleans are stored as 0 or 1, and decimals use a point.
  EXPECT_TRUE(contains(ini, "[WydrukiParametry]\r\n"));
  EXPECT_TRUE(contains(ini, "\r\nPrzesuniecieTop=-12.5\r\n"));
  EXPECT_TRUE(contains(ini, "\r\nA4=0\r\n"));
  EXPECT_TRUE(contains(ini, "\r\nDoStrony=20\r\n"));

  // Writing defaults must replace the stored values: DoStrony=20 has to read as 2 again.
  ASSERT_TRUE(writePrintOptions(PrintOptions{}).isOk());
  EXPECT_EQ(readPrintOptions(), PrintOptions{});
}

TEST_F(SettingsTest, ValuesWrittenElsewhereAreReadAsTheOriginalWouldRead) {
  // Section and key names differ in letter case from those the program writes, and the owner's
  // name is in the single-byte encoding. Both must still be found and read.
  put(settingsIniPath(),
      "[CENZURKA]\r\n"
      "pelnyekran=5\r\n"
      "PytanieOZamkniecie=tak\r\n"
      "nazwaWlasciciela=Zesp\xF3\xB3 Szk\xF3\xB3 w \xA3odzi\r\n"
      "[wydrukiparametry]\r\n"
      "PrzesuniecieTop=1,5\r\n"
      "PrzesuniecieLeft=-3.75\r\n"
      "OdStrony=x\r\n");
  // A number other than zero counts as true, so 5 does. "tak" is not a number and yields the
  // caller's default: false when none is given, true when the third argument says so.
  EXPECT_TRUE(readSettingBool(kSekcjaCenzurka, kPelnyEkran));
  EXPECT_FALSE(readSettingBool(kSekcjaCenzurka, kPytanieOZamkniecie));
  EXPECT_TRUE(readSettingBool(kSekcjaCenzurka, kPytanieOZamkniecie, true));
  EXPECT_EQ(readOwner().nazwa, "Zespół Szkół w Łodzi");
  const PrintOptions o = readPrintOptions();
  // A decimal comma makes the number unreadable: "1,5" gives the default 0, neither 1.5 nor 1. "x"
  // likewise gives the default page 1, while "-3.75" is read as it stands.
  EXPECT_EQ(o.przesuniecieTop, 0.0);
  EXPECT_EQ(o.przesuniecieLeft, -3.75);
  EXPECT_EQ(o.odStrony, 1);
}

TEST_F(SettingsTest, SettingsOfOneSectionLeaveTheOthersAlone) {
  ASSERT_TRUE(writeSettingBool(kSekcjaCenzurka, kPelnyEkran, true));
  ASSERT_TRUE(writeHandOver({"Szkoła nr 1 w Łodzi_ filia", "kl_ 3_a", "Kowalski Jan"}));
  ASSERT_TRUE(writeOwner({"Zespół Szkół", "Łódź"}));
  ASSERT_TRUE(writeLastEditedTemplate({"Technikum", "Świadectwo T", 3}));
  // Rewrites a key that is already there, after other settings were added to the same file. The
  // old value must be replaced and the rest left as it was.
  ASSERT_TRUE(writeSettingBool(kSekcjaCenzurka, kPelnyEkran, false));

  EXPECT_FALSE(readSettingBool(kSekcjaCenzurka, kPelnyEkran));
  EXPECT_TRUE(contains(settingsIniPath(), "\r\nPelnyEkran=0\r\n"));
  const HandOver handOver = readHandOver();
  EXPECT_EQ(handOver.jednostka, "Szkoła nr 1 w Łodzi_ filia");
  EXPECT_EQ(handOver.klasa, "kl_ 3_a");
  EXPECT_EQ(handOver.uczen, "Kowalski Jan");
  EXPECT_EQ(readOwner().miejscowosc, "Łódź");
  const LastEditedTemplate last = readLastEditedTemplate();
  EXPECT_EQ(last.rodzajJednostki, "Technikum");
  EXPECT_EQ(last.nazwaWzoru, "Świadectwo T");
  EXPECT_EQ(last.strona, 3);

  // An empty string is stored as "Klasa=" and overwrites "kl_ 3_a", so a shorter hand-over leaves
  // no remains of the previous one.
  ASSERT_TRUE(writeHandOver({"Inna", "", ""}));
  EXPECT_EQ(readHandOver().klasa, "");
  EXPECT_TRUE(contains(settingsIniPath(), "\r\nKlasa=\r\n"));
}

TEST_F(SettingsTest, PrintFontSectionExistsOnlyWhileOn) {
  ASSERT_TRUE(writePrintFont({true, "Times New Roman", true, false}));
  PrintFont font = readPrintFont();
  EXPECT_TRUE(font.enabled);
  EXPECT_EQ(font.czcionka, "Times New Roman");
  EXPECT_TRUE(font.bold);
  EXPECT_FALSE(font.italic);

  // Switching the font off removes its section, so the chosen name and bold are forgotten and the
  // reader returns to Verdana.
  ASSERT_TRUE(writePrintFont({false, "", false, false}));
  EXPECT_FALSE(contains(settingsIniPath(), "WydrukiCzcionka"));
  font = readPrintFont();
  EXPECT_FALSE(font.enabled);
  EXPECT_EQ(font.czcionka, "Verdana");
}

TEST_F(SettingsTest, PageSetup) {
  // One value fills all four margins, empties the header and footer and turns background printing
  // on.
  ASSERT_TRUE(writePageSetupMargins("0.19685"));
  EXPECT_EQ(readPageSetup(), (PageSetup{"", "", "0.19685", "0.19685", "0.19685", "0.19685", true}));
  EXPECT_TRUE(contains(settingsIniPath(), "[UstawieniaStrony]\r\n"));
  EXPECT_TRUE(contains(settingsIniPath(), "\r\nmargin_left=0.19685\r\n"));
  EXPECT_TRUE(contains(settingsIniPath(), "\r\nPrint_Background=yes\r\n"));

  // The four margins differ from one another, so two swapped keys would show up.
  const PageSetup custom{"&w", "&p", "1", "0.5", "0", "0.75", false};
  ASSERT_TRUE(writePageSetup(custom));
  EXPECT_EQ(readPageSetup(), custom);
  // Following the custom setup, this shows that header, footer and background are reset too, not
  // kept. "0" is a real margin and is not replaced by the default 0.75.
  ASSERT_TRUE(writePageSetupMargins("0"));
  EXPECT_EQ(readPageSetup(), (PageSetup{"", "", "0", "0", "0", "0", true}));
}

TEST_F(SettingsTest, UnitFlagsAreTrueExactlyForTak) {
  const std::string unit = "Szkoła Podstawowa nr 5";
  struct Case {
    std::string stored;
    bool expected;
  };
  // The comparison is case sensitive but ignores spaces around the value, so " TAK " is true and
  // "tak" is false. A key present with an empty value is false, although a missing AutoPromocja
  // reads as true. The 0 and 1 of the program settings do not apply here.
  const Case cases[] = {{"TAK", true}, {"NIE", false}, {"tak", false},
                        {"", false},   {"1", false},   {" TAK ", true}};
  for (const Case& c : cases) {
    put(unitCommonIniPath(unit),
        "[RodzajSzkoly]\r\nAutoPromocja=" + c.stored + "\r\nTylkoNoweWzory=" + c.stored + "\r\n");
    const UnitSettings settings = readUnitSettings(unit);
    EXPECT_EQ(settings.autoPromocja, c.expected) << c.stored;
    EXPECT_EQ(settings.tylkoNoweWzory, c.expected) << c.stored;
    // The section is there without the kind's key, which reads the same as a missing file.
    EXPECT_EQ(settings.rodzajSzkoly, "Gimnazjum");
  }
}

TEST_F(SettingsTest, UnitSettingsRoundTrip) {
  const std::string unit = "Zespół Szkół";
  // The folder must exist first: writing unit settings does not create it, as the next test shows.
  fs::create_directories(unitFolder(unit));
  EXPECT_EQ(unitCommonIniPath(unit), dataRoot() / fsPath("świadectwa/Zespół Szkół/common.ini"));

  ASSERT_TRUE(writeUnitSettings(unit, {"Branżowa I stopnia", false, true}));
  UnitSettings settings = readUnitSettings(unit);
  EXPECT_EQ(settings.rodzajSzkoly, "Branżowa I stopnia");
  EXPECT_FALSE(settings.autoPromocja);
  EXPECT_TRUE(settings.tylkoNoweWzory);
  // Pins the order of the keys, the words TAK and NIE, and \xBF as the stored byte for ż.
  EXPECT_TRUE(contains(unitCommonIniPath(unit),
                       "[RodzajSzkoly]\r\nRodzajSzkoly=Bran\xBFowa I stopnia\r\n"
                       "AutoPromocja=NIE\r\nTylkoNoweWzory=TAK\r\n"));

  // Changes the kind alone. Both flags hold the opposite of their defaults, so losing them here
  // would be noticed.
  ASSERT_TRUE(writeUnitSchoolKind(unit, "Technikum"));
  settings = readUnitSettings(unit);
  EXPECT_EQ(settings.rodzajSzkoly, "Technikum");
  EXPECT_FALSE(settings.autoPromocja);
  EXPECT_TRUE(settings.tylkoNoweWzory);

  // A unit made by the recruitment import has only its kind: the flags read as their defaults.
  const std::string recruited = "Nabór";
  fs::create_directories(unitFolder(recruited));
  ASSERT_TRUE(writeUnitSchoolKind(recruited, "Liceum Ogólnokształcące"));
  settings = readUnitSettings(recruited);
  EXPECT_TRUE(settings.autoPromocja);
  EXPECT_FALSE(settings.tylkoNoweWzory);
}

TEST_F(SettingsTest, WritingIntoAMissingUnitFolderFails) {
  // The failure comes back as a Status with a message for the user, and the folder must not appear
  // as a side effect, or a wrong name would create a new unit. rfind with position 0 tests for a
  // prefix.
  const Status saved = writeUnitSettings("Nie ma takiej", {"Inna", true, true});
  ASSERT_FALSE(saved.isOk());
  EXPECT_EQ(saved.error().rfind("Nie można zapisać pliku ", 0), 0u);
  EXPECT_FALSE(fs::exists(unitFolder("Nie ma takiej")));
}

TEST_F(SettingsTest, LastLoginLivesInRecentIni) {
  ASSERT_TRUE(writeLastLogin("ADMINISTRATOR"));
  // Shared values live in the same file as the login, so adding one must leave the [program]
  // section intact.
  ASSERT_TRUE(writeSharedValue(recentIniPath(), "./uczen/imie", "Jan"));
  EXPECT_EQ(readLastLogin(), "ADMINISTRATOR");
  EXPECT_EQ(recentIniPath(), dataRoot() / "recent.ini");
  EXPECT_TRUE(contains(recentIniPath(), "[program]\r\nlastlogin=ADMINISTRATOR\r\n"));
}

TEST_F(SettingsTest, SharedValuesOfUnitAndClass) {
  const std::string unit = "Szkoła";
  const std::string klasa = "3a";
  fs::create_directories(classFolder(unit, klasa));
  const fs::path unitIni = unitCommonIniPath(unit);
  const fs::path classIni = classCommonIniPath(unit, klasa);
  EXPECT_EQ(classIni, dataRoot() / fsPath("świadectwa/Szkoła/3a/common.ini"));

  ASSERT_TRUE(writeUnitSettings(unit, {"Technikum", true, false}));
  ASSERT_TRUE(writeSharedValues(unitIni, {{"./jednostka/nazwa_placowki1", "Technikum<BR>nr 2"},
                                          {"./jednostka/miejscowosc", "Łódź"}}));
  ASSERT_TRUE(writeSharedValue(classIni, "./klasa/profil", "mat-fiz"));

  // Remembering a typed value keeps what the unit already shares, fills what is missing.
  ASSERT_TRUE(writeSharedValues(
      unitIni, {{"./JEDNOSTKA/MIEJSCOWOSC", "Kraków"}, {"./jednostka/nr", "2"}}, true));
  // Keys match regardless of letter case. With the last argument true, the upper-case MIEJSCOWOSC
  // finds the stored "Łódź" and keeps both it and its spelling, while nr is new and is added.
  EXPECT_EQ(readSharedValues(unitIni),
            (SharedValues{{"./jednostka/nazwa_placowki1", "Technikum<BR>nr 2"},
                          {"./jednostka/miejscowosc", "Łódź"},
                          {"./jednostka/nr", "2"}}));
  EXPECT_EQ(readSharedValue(unitIni, "./Jednostka/Miejscowosc"), "Łódź");
  EXPECT_EQ(readSharedValue(classIni, "./klasa/profil"), "mat-fiz");
  // A key that is not there reads as an empty string, with no error.
  EXPECT_EQ(readSharedValue(classIni, "./klasa/brak"), "");

  // Removes only the shared values. The school kind sits in the same common.ini and must stay, as
  // must the class's own file.
  ASSERT_TRUE(eraseSharedValues(unitIni));
  EXPECT_TRUE(readSharedValues(unitIni).empty());
  EXPECT_EQ(readUnitSettings(unit).rodzajSzkoly, "Technikum");
  EXPECT_EQ(readSharedValue(classIni, "./klasa/profil"), "mat-fiz");
}

}  // namespace
}  // namespace cenzurka
