#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cenzurka {

class Rozmowa;

// One class as the export dialog lists it.
struct KlasaEksportu {
  std::string jednostka;
  std::string klasa;
  bool operator==(const KlasaEksportu&) const = default;
};

// One student document of a ticked class: unit folder, class folder and file name.
struct PlikEksportu {
  std::string jednostka;
  std::string klasa;
  std::string plik;

  // The file name less ".xml".
  std::string nazwaUcznia() const;
  std::filesystem::path sciezka() const;
  bool operator==(const PlikEksportu&) const = default;
};

// Every class of every unit, grouped by unit: units and classes in Polish alphabetical order.
std::vector<KlasaEksportu> klasyDoEksportu();

// The student documents of `klasy`, class after class in the given order, each class's sorted by
// name (listing repairs unreadable files and tells so through `rozmowa`).
std::vector<PlikEksportu> plikiKlas(const std::vector<KlasaEksportu>& klasy, Rozmowa& rozmowa);

// Class level and class letters: the class name's leading digits and the rest.
struct PoziomKlasy {
  std::string poziom;
  std::string symbol;
};
PoziomKlasy podzielNazweKlasy(const std::string& klasa);

}  // namespace cenzurka
