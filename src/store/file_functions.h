#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

class DurableBatch;
class Rozmowa;

// File-level operations of the data store. Stateless; every path is built from the data root
// at the time of the call.
struct TFileFunctions {
  // <root>/świadectwa/<unit>/<class>/<name>; callers append ".xml".
  static std::filesystem::path SciezkaUcznia(std::string_view unit, std::string_view klasa,
                                             std::string_view name);

  static std::string RodzajSzkolyJednostki(std::string_view unit);
  static bool AutoPromocjaJednostki(std::string_view unit);
  static bool TylkoNoweWzoryJednostki(std::string_view unit);

  // Unit folders in file-system order, skipping hidden entries; `kinds` (when given) gets each
  // unit's school kind at the same index.
  static void ListujJednostki(std::vector<std::string>& names,
                              std::vector<std::string>* kinds = nullptr);
  static std::vector<std::string> ListujKlasy(std::string_view unit);
  // Student file names (with ".xml"), sorted. A file that does not load is kept beside itself
  // as "<name>.xml.uszkodzony", replaced by the empty document, and reported through `rozmowa`.
  static std::vector<std::string> ListujUczniow(std::string_view unit, std::string_view klasa,
                                                Rozmowa& rozmowa);
  static bool CzyJestUczen(Rozmowa& rozmowa);
  // Cleans `klasa` in place and creates its folder when missing.
  static Status ZapewnijKlase(std::string_view unit, std::string& klasa);
  // 1 when every ending field was repaired and saved, -1 when a field failed (what could be
  // repaired is still saved); a document that does not load is left alone (-1).
  static int NaprawKoncowki(const std::filesystem::path& studentFile);
  // The same repair as one file of a bulk operation's batch. A document whose text plainly holds
  // every ending in order is neither parsed nor saved (1).
  static int NaprawKoncowki(const std::filesystem::path& studentFile, DurableBatch& batch);
  // The same, for a file whose current content `text` the caller holds already.
  static int NaprawKoncowki(const std::filesystem::path& studentFile, std::string_view text,
                            DurableBatch& batch);
  // The same repair of a document's text held in memory: `text` becomes the repaired document's.
  // Text that plainly holds every ending in order stays as it is (1), and so does text that does
  // not load or whose repaired document would not read back (-1).
  static int NaprawKoncowkiWTekscie(std::string& text);
  static Status KonwertujDoUtf8(const std::filesystem::path& source,
                                const std::filesystem::path& target);
  static std::string PoprawNazwe(std::string_view name);
  // Page set-up of the print adapter: no header or footer, backgrounds on, all four margins
  // set to `margin` (inches, as text).
  static Status UstawStronyIE(std::string_view margin);
  static double LiczbaZDlugosci(std::string_view value);
  static bool CzytajUstawienie(std::string_view section, std::string_view key);
  static Status ZapiszUstawienie(std::string_view section, std::string_view key, bool value);

  // Points line 2 of the student file (its stylesheet line) at page `page` of the template.
  // False, leaving the file untouched, when the template has no such page or the file cannot be
  // rewritten.
  static bool PodepnijStrone(const std::filesystem::path& studentFile,
                             std::string_view templateName, int page);
  // The same binding as one file of a bulk operation's batch; `text` gets the file's bound text,
  // which the disk holds once the batch commits.
  static bool PodepnijStrone(const std::filesystem::path& studentFile,
                             std::string_view templateName, int page, DurableBatch& batch,
                             std::string& text);
  // Adds the guilloche-only "DUPLIKAT" field to page 1 of the template (as named by the catalogue
  // of the data root) in `templatesFolder`, unless the page already carries a marker.
  static Status WstawNapisDuplikat(const std::filesystem::path& templatesFolder,
                                   std::string_view templateName);
};

}  // namespace cenzurka
