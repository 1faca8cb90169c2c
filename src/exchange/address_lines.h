#pragma once

#include <string>
#include <vector>

namespace cenzurka {

// The parts of an address as the school programs keep them.
struct AdresCzesci {
  std::string ulica;
  std::string numerDomu;
  std::string numerLokalu;  // not in the EDU files
  std::string miejscowosc;
  std::string poczta;
  std::string kod;
};

// One-line addresses as each importer builds them.
std::string adresWedlugEdu(const AdresCzesci& adres);
std::string adresWedlugSou(const AdresCzesci& adres);
std::string adresWedlugQnt(const AdresCzesci& adres);
std::string adresWedlugNaboru(const AdresCzesci& adres);

struct Opiekun {
  std::string pokrewienstwo;
  std::string imie;
  std::string nazwisko;
  std::string adres;  // already one line; empty when the file gives none
};

// "father address; mother address" from the guardians: the last MATKA is the mother, the last
// OJCIEC the father.
std::string liniaRodzicow(const std::vector<Opiekun>& opiekunowie);

}  // namespace cenzurka
