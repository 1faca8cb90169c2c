#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// Every settings file is read anew on each call and written at once: nothing is cached, so two
// views (or two copies of the program) always see what is on disk. Paths follow the data root at
// the time of the call.

// ---- cenzurka.ini at the data root ----

std::filesystem::path settingsIniPath();

inline constexpr std::string_view kSekcjaCenzurka = "cenzurka";
inline constexpr std::string_view kPelnyEkran = "PelnyEkran";
inline constexpr std::string_view kPodpowiedzPrzyUruchamianiu = "PodpowiedzPrzyUruchamianiu";
inline constexpr std::string_view kPytanieOZamkniecie = "PytanieOZamkniecie";
inline constexpr std::string_view kNazwaWlasciciela = "nazwaWlasciciela";
inline constexpr std::string_view kMiejscowoscWlasciciela = "miejscowoscWlasciciela";

// Booleans of cenzurka.ini are "1"/"0"; a stored number other than 0 reads as true.
bool readSettingBool(std::string_view section, std::string_view key, bool defaultValue = false);
Status writeSettingBool(std::string_view section, std::string_view key, bool value);
std::string readSettingText(std::string_view section, std::string_view key,
                            std::string_view defaultValue = {});
Status writeSettingText(std::string_view section, std::string_view key, std::string_view value);

// The institution printed in report headers.
struct Owner {
  std::string nazwa;
  std::string miejscowosc;
};
Owner readOwner();
Status writeOwner(const Owner& owner);

// Section OstatnioWypelnianyUczen: the unit, class and student handed from one view to the next.
struct HandOver {
  std::string jednostka;
  std::string klasa;
  std::string uczen;
};
HandOver readHandOver();
Status writeHandOver(const HandOver& handOver);

// Section OstatnioEdytowanyWzor: where the template designer was left.
struct LastEditedTemplate {
  std::string rodzajJednostki;
  std::string nazwaWzoru;
  int strona = 1;
};
LastEditedTemplate readLastEditedTemplate();
Status writeLastEditedTemplate(const LastEditedTemplate& last);

// Section WydrukiCzcionka: the font of filled fields in prints. The section exists only while
// the option is on; writing a font that is not `enabled` erases the section.
struct PrintFont {
  bool enabled = false;
  std::string czcionka = "Verdana";
  bool bold = false;
  bool italic = false;
};
PrintFont readPrintFont();
Status writePrintFont(const PrintFont& font);

// Section WydrukiParametry.
struct PrintOptions {
  bool drukujWedlugUczniow = true;
  bool drukujWedlugStron = false;
  double przesuniecieTop = 0.0;   // mm
  double przesuniecieLeft = 0.0;  // mm
  bool a4 = true;
  bool a3 = false;
  bool drukWPoziomie = false;
  int odStrony = 1;
  int doStrony = 2;
  bool drukujGilosz = true;
  bool kropkiJasniejsze = true;
  bool kreskujPuste = true;
  bool nieDrukujKropek = false;
  bool nieDrukujPodpisow = false;

  bool operator==(const PrintOptions&) const = default;
};
PrintOptions readPrintOptions();
Status writePrintOptions(const PrintOptions& options);

// Page layout of the print adapter, section UstawieniaStrony. Margins are inches as text.
struct PageSetup {
  std::string header;
  std::string footer;
  std::string marginLeft = "0.75";
  std::string marginRight = "0.75";
  std::string marginTop = "0.75";
  std::string marginBottom = "0.75";
  bool printBackground = false;

  bool operator==(const PageSetup&) const = default;
};
PageSetup readPageSetup();
Status writePageSetup(const PageSetup& setup);
// No header or footer, backgrounds on, all four margins = `margin`.
Status writePageSetupMargins(std::string_view margin);

// ---- common.ini of a unit: section RodzajSzkoly ----

std::filesystem::path unitCommonIniPath(std::string_view unit);
std::filesystem::path classCommonIniPath(std::string_view unit, std::string_view klasa);

// Flags are "TAK"/"NIE"; a flag is true exactly when its text is "TAK".
struct UnitSettings {
  std::string rodzajSzkoly;  // default kDefaultSchoolKind
  bool autoPromocja = true;
  bool tylkoNoweWzory = false;
};
UnitSettings readUnitSettings(std::string_view unit);
// Writes all three keys.
Status writeUnitSettings(std::string_view unit, const UnitSettings& settings);
// Writes only the school kind; the flags keep what they had (or their defaults).
Status writeUnitSchoolKind(std::string_view unit, std::string_view rodzajSzkoly);

// ---- recent.ini at the data root ----

std::filesystem::path recentIniPath();

// Section program, key lastlogin: the last user who logged in; empty when unknown.
std::string readLastLogin();
Status writeLastLogin(std::string_view user);

// ---- section Wspolne: key = field path, value = the field's text ----
// Lives in recent.ini (values remembered for suggestion) and in the common.ini of a unit or a
// class (values shared by all its students). `iniFile` is one of the paths above.

inline constexpr std::string_view kWspolne = "Wspolne";

using SharedValues = std::vector<std::pair<std::string, std::string>>;

// All keys and values in file order.
SharedValues readSharedValues(const std::filesystem::path& iniFile);
std::string readSharedValue(const std::filesystem::path& iniFile, std::string_view fieldPath);
Status writeSharedValue(const std::filesystem::path& iniFile, std::string_view fieldPath,
                        std::string_view value);
// Writes many values with one save. With `onlyMissing`, a key that already has a non-empty value
// keeps it.
Status writeSharedValues(const std::filesystem::path& iniFile, const SharedValues& values,
                         bool onlyMissing = false);
// Erases the whole section.
Status eraseSharedValues(const std::filesystem::path& iniFile);

}  // namespace cenzurka
