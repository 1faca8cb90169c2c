/*
 * Typed access to the settings kept in INI files: the main one and recent.ini at the data root,
 * and the common.ini of a unit or a class. A reader opens the file and turns its text into a value
 * or a struct, with a default for what is missing. A writer opens the same file, changes the keys
 * it owns and returns the Status of save(), the only sign of a failed write. No state is held
 * between calls, so a reader and its writer are tied together just by the section and key names
 * they both use.
 */
#include "store/settings.h"

#include <charconv>
#include <system_error>

#include "store/ini_file.h"
#include "store/paths.h"
#include "store/school_kinds.h"

namespace cenzurka {

namespace {

// Readers and writers share these spellings with the files already on disk: after a change here,
// values stored under the old name read as missing.
constexpr std::string_view kOstatnioWypelnianyUczen = "OstatnioWypelnianyUczen";
constexpr std::string_view kOstatnioEdytowanyWzor = "OstatnioEdytowanyWzor";
constexpr std::string_view kWydrukiCzcionka = "WydrukiCzcionka";
constexpr std::string_view kWydrukiParametry = "WydrukiParametry";
constexpr std::string_view kUstawieniaStrony = "UstawieniaStrony";
// Names both the section and the key of the school kind inside it; the two flags that follow are
// further keys of the same section.
constexpr std::string_view kRodzajSzkoly = "RodzajSzkoly";
constexpr std::string_view kAutoPromocja = "AutoPromocja";
constexpr std::string_view kTylkoNoweWzory = "TylkoNoweWzory";
constexpr std::string_view kProgram = "program";
constexpr std::string_view kLastLogin = "lastlogin";

// Flags are compared with this text exactly, so "tak" or "1" in the file reads as false.
constexpr std::string_view kTak = "TAK";
constexpr std::string_view kNie = "NIE";

// Each call gives a separate object. A writer therefore keeps it in a variable: the changes and
// the save() must go through the same one, or the changes are lost.
IniFile settingsIni() {
  return IniFile(settingsIniPath());
}

// Lengths are stored with "." whatever the locale; anything else reads as the default.
double readDouble(const IniFile& ini, std::string_view section, std::string_view key,
                  double defaultValue) {
  const std::string text = ini.read(section, key);
  double value = 0.0;
  // from_chars ignores the locale and stops at the first character that does not fit. The test of
  // `end` then refuses a partly numeric text: "1,5" stops at the comma after 1 and gives the
  // default, not 1. A number out of range gives the default as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return defaultValue;
  }
  return value;
}

// to_chars writes the shortest text that reads back as the same double, for example 0.1 as "0.1"
// and 5.0 as "5", so readDouble returns exactly what was stored. That text is far shorter than 64
// characters, which is why the result's error code is not tested.
void writeDouble(IniFile& ini, std::string_view section, std::string_view key, double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  ini.write(section, key, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// `defaultText` stands in for a missing key and passes through the same comparison, so it has to
// be kTak or kNie. The section is fixed to kRodzajSzkoly.
bool readFlag(const IniFile& ini, std::string_view key, std::string_view defaultText) {
  return ini.read(kRodzajSzkoly, key, defaultText) == kTak;
}

}  // namespace

std::filesystem::path settingsIniPath() {
  return underDataRoot(kCenzurkaIni);
}

bool readSettingBool(std::string_view section, std::string_view key, bool defaultValue) {
  return settingsIni().readBool(section, key, defaultValue);
}

// Only this key is changed before the save; the other sections and keys of the file are not
// touched here.
Status writeSettingBool(std::string_view section, std::string_view key, bool value) {
  IniFile ini = settingsIni();
  ini.writeBool(section, key, value);
  return ini.save();
}

std::string readSettingText(std::string_view section, std::string_view key,
                            std::string_view defaultValue) {
  return settingsIni().read(section, key, defaultValue);
}

Status writeSettingText(std::string_view section, std::string_view key, std::string_view value) {
  IniFile ini = settingsIni();
  ini.write(section, key, value);
  return ini.save();
}

Owner readOwner() {
  const IniFile ini = settingsIni();
  return Owner{ini.read(kSekcjaCenzurka, kNazwaWlasciciela),
               ini.read(kSekcjaCenzurka, kMiejscowoscWlasciciela)};
}

// Both parts are set before the one save, so a name is not written out without its town.
Status writeOwner(const Owner& owner) {
  IniFile ini = settingsIni();
  ini.write(kSekcjaCenzurka, kNazwaWlasciciela, owner.nazwa);
  ini.write(kSekcjaCenzurka, kMiejscowoscWlasciciela, owner.miejscowosc);
  return ini.save();
}

HandOver readHandOver() {
  const IniFile ini = settingsIni();
  return HandOver{ini.read(kOstatnioWypelnianyUczen, "Jednostka"),
                  ini.read(kOstatnioWypelnianyUczen, "Klasa"),
                  ini.read(kOstatnioWypelnianyUczen, "Uczen")};
}

Status writeHandOver(const HandOver& handOver) {
  IniFile ini = settingsIni();
  ini.write(kOstatnioWypelnianyUczen, "Jednostka", handOver.jednostka);
  ini.write(kOstatnioWypelnianyUczen, "Klasa", handOver.klasa);
  ini.write(kOstatnioWypelnianyUczen, "Uczen", handOver.uczen);
  return ini.save();
}

LastEditedTemplate readLastEditedTemplate() {
  const IniFile ini = settingsIni();
  LastEditedTemplate last;
  last.rodzajJednostki = ini.read(kOstatnioEdytowanyWzor, "rodzajJednostki");
  last.nazwaWzoru = ini.read(kOstatnioEdytowanyWzor, "nazwaWzoru");
  // The struct's own initial value serves as the default, which keeps page 1 defined in a single
  // place, the header.
  last.strona = ini.readInt(kOstatnioEdytowanyWzor, "strona", last.strona);
  return last;
}

Status writeLastEditedTemplate(const LastEditedTemplate& last) {
  IniFile ini = settingsIni();
  ini.write(kOstatnioEdytowanyWzor, "rodzajJednostki", last.rodzajJednostki);
  ini.write(kOstatnioEdytowanyWzor, "nazwaWzoru", last.nazwaWzoru);
  ini.writeInt(kOstatnioEdytowanyWzor, "strona", last.strona);
  return ini.save();
}

PrintFont readPrintFont() {
  const IniFile ini = settingsIni();
  PrintFont font;
  // The option has no key of its own: one key of any name in the section turns it on. A section
  // holding just "Bold" gives an enabled font with the face Verdana and no italics.
  font.enabled = !ini.keys(kWydrukiCzcionka).empty();
  font.czcionka = ini.read(kWydrukiCzcionka, "Czcionka", font.czcionka);
  font.bold = ini.readBool(kWydrukiCzcionka, "Bold", font.bold);
  font.italic = ini.readBool(kWydrukiCzcionka, "Italic", font.italic);
  return font;
}

Status writePrintFont(const PrintFont& font) {
  IniFile ini = settingsIni();
  // Switching the option off drops the face and the styles too, so the next read gives the
  // struct's defaults, not the font used before. Writing the keys here instead would make
  // readPrintFont report the font as enabled.
  if (!font.enabled) {
    ini.eraseSection(kWydrukiCzcionka);
    return ini.save();
  }
  ini.write(kWydrukiCzcionka, "Czcionka", font.czcionka);
  ini.writeBool(kWydrukiCzcionka, "Bold", font.bold);
  ini.writeBool(kWydrukiCzcionka, "Italic", font.italic);
  return ini.save();
}

// Each default is the value that PrintOptions starts with, so a new option needs its initialiser
// in the header, a line here and a line with the same key in writePrintOptions.
PrintOptions readPrintOptions() {
  const IniFile ini = settingsIni();
  const std::string_view s = kWydrukiParametry;
  PrintOptions o;
  o.drukujWedlugUczniow = ini.readBool(s, "DrukujWedlugUczniow", o.drukujWedlugUczniow);
  o.drukujWedlugStron = ini.readBool(s, "DrukujWedlugStron", o.drukujWedlugStron);
  // The offsets go through readDouble, so a text that is not a plain number with "." leaves the
  // offset at 0.0.
  o.przesuniecieTop = readDouble(ini, s, "PrzesuniecieTop", o.przesuniecieTop);
  o.przesuniecieLeft = readDouble(ini, s, "PrzesuniecieLeft", o.przesuniecieLeft);
  o.a4 = ini.readBool(s, "A4", o.a4);
  o.a3 = ini.readBool(s, "A3", o.a3);
  o.drukWPoziomie = ini.readBool(s, "DrukWPoziomie", o.drukWPoziomie);
  // The page range is returned as stored; nothing here compares its two ends or limits them.
  o.odStrony = ini.readInt(s, "OdStrony", o.odStrony);
  o.doStrony = ini.readInt(s, "DoStrony", o.doStrony);
  o.drukujGilosz = ini.readBool(s, "DrukujGilosz", o.drukujGilosz);
  o.kropkiJasniejsze = ini.readBool(s, "KropkiJasniejsze", o.kropkiJasniejsze);
  o.kreskujPuste = ini.readBool(s, "KreskujPuste", o.kreskujPuste);
  o.nieDrukujKropek = ini.readBool(s, "NieDrukujKropek", o.nieDrukujKropek);
  o.nieDrukujPodpisow = ini.readBool(s, "NieDrukujPodpisow", o.nieDrukujPodpisow);
  return o;
}

// Each flag is stored by itself, also those that look like alternatives, such as A4 and A3. A
// caller that switches from one to the other has to set both.
Status writePrintOptions(const PrintOptions& o) {
  IniFile ini = settingsIni();
  const std::string_view s = kWydrukiParametry;
  ini.writeBool(s, "DrukujWedlugUczniow", o.drukujWedlugUczniow);
  ini.writeBool(s, "DrukujWedlugStron", o.drukujWedlugStron);
  writeDouble(ini, s, "PrzesuniecieTop", o.przesuniecieTop);
  writeDouble(ini, s, "PrzesuniecieLeft", o.przesuniecieLeft);
  ini.writeBool(s, "A4", o.a4);
  ini.writeBool(s, "A3", o.a3);
  ini.writeBool(s, "DrukWPoziomie", o.drukWPoziomie);
  ini.writeInt(s, "OdStrony", o.odStrony);
  ini.writeInt(s, "DoStrony", o.doStrony);
  ini.writeBool(s, "DrukujGilosz", o.drukujGilosz);
  ini.writeBool(s, "KropkiJasniejsze", o.kropkiJasniejsze);
  ini.writeBool(s, "KreskujPuste", o.kreskujPuste);
  ini.writeBool(s, "NieDrukujKropek", o.nieDrukujKropek);
  ini.writeBool(s, "NieDrukujPodpisow", o.nieDrukujPodpisow);
  return ini.save();
}

PageSetup readPageSetup() {
  const IniFile ini = settingsIni();
  const std::string_view s = kUstawieniaStrony;
  PageSetup p;
  p.header = ini.read(s, "header", p.header);
  p.footer = ini.read(s, "footer", p.footer);
  // Margins stay text from file to caller and are not parsed here, so a malformed one is passed on
  // rather than replaced by the default.
  p.marginLeft = ini.read(s, "margin_left", p.marginLeft);
  p.marginRight = ini.read(s, "margin_right", p.marginRight);
  p.marginTop = ini.read(s, "margin_top", p.marginTop);
  p.marginBottom = ini.read(s, "margin_bottom", p.marginBottom);
  // This flag is "yes"/"no", unlike the "1"/"0" and "TAK"/"NIE" of other settings. The default is
  // turned into the same words first so that one comparison serves both cases; a text other than
  // exactly "yes" reads as false.
  p.printBackground = ini.read(s, "Print_Background", p.printBackground ? "yes" : "no") == "yes";
  return p;
}

Status writePageSetup(const PageSetup& p) {
  IniFile ini = settingsIni();
  const std::string_view s = kUstawieniaStrony;
  ini.write(s, "header", p.header);
  ini.write(s, "footer", p.footer);
  ini.write(s, "margin_left", p.marginLeft);
  ini.write(s, "margin_right", p.marginRight);
  ini.write(s, "margin_top", p.marginTop);
  ini.write(s, "margin_bottom", p.marginBottom);
  ini.write(s, "Print_Background", p.printBackground ? "yes" : "no");
  return ini.save();
}

Status writePageSetupMargins(std::string_view margin) {
  const std::string m(margin);
  // The values are matched to the fields by position: header, footer, left, right, top, bottom,
  // background. The four margins are all strings, so reordering them in PageSetup would still
  // compile. All seven keys are written, which replaces a stored header and footer with empty
  // ones.
  return writePageSetup(PageSetup{"", "", m, m, m, m, true});
}

// The unit's file and a class's file have the same name and differ only in the folder.
std::filesystem::path unitCommonIniPath(std::string_view unit) {
  return unitFolder(unit) / fsPath(kCommonIni);
}

std::filesystem::path classCommonIniPath(std::string_view unit, std::string_view klasa) {
  return classFolder(unit, klasa) / fsPath(kCommonIni);
}

UnitSettings readUnitSettings(std::string_view unit) {
  const IniFile ini(unitCommonIniPath(unit));
  UnitSettings settings;
  // With no entry in the file the result is Gimnazjum, promotion on and new templates only off.
  // The flag defaults kTak and kNie repeat the initialisers of UnitSettings and must be changed
  // together with them.
  settings.rodzajSzkoly = ini.read(kRodzajSzkoly, kRodzajSzkoly, kDefaultSchoolKind);
  settings.autoPromocja = readFlag(ini, kAutoPromocja, kTak);
  settings.tylkoNoweWzory = readFlag(ini, kTylkoNoweWzory, kNie);
  return settings;
}

Status writeUnitSettings(std::string_view unit, const UnitSettings& settings) {
  IniFile ini(unitCommonIniPath(unit));
  ini.write(kRodzajSzkoly, kRodzajSzkoly, settings.rodzajSzkoly);
  ini.write(kRodzajSzkoly, kAutoPromocja, settings.autoPromocja ? kTak : kNie);
  ini.write(kRodzajSzkoly, kTylkoNoweWzory, settings.tylkoNoweWzory ? kTak : kNie);
  return ini.save();
}

// The text is stored as given, without a check against kSchoolKinds.
Status writeUnitSchoolKind(std::string_view unit, std::string_view rodzajSzkoly) {
  IniFile ini(unitCommonIniPath(unit));
  ini.write(kRodzajSzkoly, kRodzajSzkoly, rodzajSzkoly);
  return ini.save();
}

std::filesystem::path recentIniPath() {
  return underDataRoot(kRecentIni);
}

std::string readLastLogin() {
  return IniFile(recentIniPath()).read(kProgram, kLastLogin);
}

// recent.ini also holds the remembered field values in the section Wspolne; only the login key is
// set here.
Status writeLastLogin(std::string_view user) {
  IniFile ini(recentIniPath());
  ini.write(kProgram, kLastLogin, user);
  return ini.save();
}

SharedValues readSharedValues(const std::filesystem::path& iniFile) {
  const IniFile ini(iniFile);
  SharedValues values;
  for (std::string& key : ini.keys(kWspolne)) {
    // The value must be read before the key is moved into the pair, because a moved-from string no
    // longer holds the name to look up.
    std::string value = ini.read(kWspolne, key);
    values.emplace_back(std::move(key), std::move(value));
  }
  return values;
}

// An empty result does not tell a missing key from one stored with an empty text.
std::string readSharedValue(const std::filesystem::path& iniFile, std::string_view fieldPath) {
  return IniFile(iniFile).read(kWspolne, fieldPath);
}

Status writeSharedValue(const std::filesystem::path& iniFile, std::string_view fieldPath,
                        std::string_view value) {
  IniFile ini(iniFile);
  ini.write(kWspolne, fieldPath, value);
  return ini.save();
}

Status writeSharedValues(const std::filesystem::path& iniFile, const SharedValues& values,
                         bool onlyMissing) {
  IniFile ini(iniFile);
  for (const auto& [key, value] : values) {
    // An empty stored value counts as missing. With a="x" and b="" in the file, writing a="1" and
    // b="2" with `onlyMissing` leaves a as "x" and sets b to "2".
    if (!onlyMissing || ini.read(kWspolne, key).empty()) {
      ini.write(kWspolne, key, value);
    }
  }
  return ini.save();
}

// Other sections stay, so clearing the remembered values in recent.ini keeps the last login.
Status eraseSharedValues(const std::filesystem::path& iniFile) {
  IniFile ini(iniFile);
  ini.eraseSection(kWspolne);
  return ini.save();
}

}  // namespace cenzurka
