/*
 * Lists the classes and student documents an export can take, reading them from disk through
 * TFileFunctions. The pairs klasyDoEksportu returns have the type plikiKlas takes, and each
 * PlikEksportu keeps only names, from which its path is built on request. Nothing is cached
 * between calls.
 */
#include "exchange/export_selection.h"

#include <cctype>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/polish_collation.h"

namespace cenzurka {

std::string PlikEksportu::nazwaUcznia() const {
  // The match is case-sensitive: "a.xml" gives "a", but "a.XML" comes back whole.
  constexpr std::string_view kXml = ".xml";
  return plik.ends_with(kXml) ? plik.substr(0, plik.size() - kXml.size()) : plik;
}

std::filesystem::path PlikEksportu::sciezka() const {
  return classFolder(jednostka, klasa) / fsPath(plik);
}

std::vector<KlasaEksportu> klasyDoEksportu() {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  // Only the units are sorted here; classes keep the order ListujKlasy gives them.
  sortPolish(units);
  std::vector<KlasaEksportu> klasy;
  for (const std::string& unit : units) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      klasy.push_back({unit, klasa});
    }
  }
  return klasy;
}

std::vector<PlikEksportu> plikiKlas(const std::vector<KlasaEksportu>& klasy, Rozmowa& rozmowa) {
  std::vector<PlikEksportu> pliki;
  for (const KlasaEksportu& klasa : klasy) {
    for (const std::string& plik :
         TFileFunctions::ListujUczniow(klasa.jednostka, klasa.klasa, rozmowa)) {
      pliki.push_back({klasa.jednostka, klasa.klasa, plik});
    }
  }
  return pliki;
}

PoziomKlasy podzielNazweKlasy(const std::string& klasa) {
  std::size_t digits = 0;
  // "2ab" splits into "2" and "ab"; without a leading digit the level is empty. The cast matters
  // because isdigit is undefined for negative values, which bytes of Polish letters can be.
  while (digits < klasa.size() && std::isdigit(static_cast<unsigned char>(klasa[digits]))) {
    ++digits;
  }
  return {klasa.substr(0, digits), klasa.substr(digits)};
}

}  // namespace cenzurka
