/*
 * Builds one-line texts from address parts and from a list of guardians. The four address
 * functions put the postal code and post office first, then the town if it differs from the post
 * office, then street and house number; they vary in separators, in the "ul." prefix and in how
 * they treat the flat number. liniaRodzicow does not call them: it joins address lines that are
 * already made.
 */
#include "exchange/address_lines.h"

#include "store/encoding.h"

namespace cenzurka {

std::string adresWedlugEdu(const AdresCzesci& adres) {
  std::string street = adres.ulica.empty() ? std::string() : " ul. " + adres.ulica;
  // Code 00-001, post office Miasto, town Wies, street Lipowa and house 5 give "00-001 Miasto,
  // Wies ul. Lipowa 5". When both names are Miasto the result is "00-001 Miasto, ul. Lipowa 5".
  if (adres.miejscowosc != adres.poczta) {
    const std::string post = adres.poczta.empty() ? std::string() : adres.poczta + ", ";
    return adres.kod + " " + post + adres.miejscowosc + street + " " + adres.numerDomu;
  }
  if (!street.empty()) {
    street = "," + street;
  }
  return adres.kod + " " + adres.poczta + street + " " + adres.numerDomu;
}

std::string adresWedlugSou(const AdresCzesci& adres) {
  std::string street = adres.ulica.empty() ? std::string() : " ul. " + adres.ulica;
  const std::string house =
      adres.numerLokalu.empty() ? adres.numerDomu : adres.numerDomu + "/" + adres.numerLokalu;
  // The town is left out when the street text already holds it followed by a space: town Wies with
  // street "Wies Lipowa" names Wies once.
  if (adres.miejscowosc != adres.poczta &&
      street.find(adres.miejscowosc + " ") == std::string::npos) {
    return adres.kod + " " + adres.poczta + ", " + adres.miejscowosc + street + " " + house;
  }
  if (!street.empty()) {
    street = "," + street;
  }
  return adres.kod + " " + adres.poczta + street + " " + house;
}

std::string adresWedlugQnt(const AdresCzesci& adres) {
  const std::string house = adres.numerDomu + "/" + adres.numerLokalu;
  const std::string start = adres.kod + " " + adres.poczta + ", ";
  if (adres.miejscowosc != adres.poczta &&
      adres.ulica.find(adres.miejscowosc + " ") == std::string::npos) {
    return start + adres.miejscowosc + " ul. " + adres.ulica + " " + house;
  }
  return start + "ul. " + adres.ulica + " " + house;
}

// The street goes in as given, without "ul."; house 5 with flat 2 gives "5/2".
std::string adresWedlugNaboru(const AdresCzesci& adres) {
  const std::string house =
      adres.numerLokalu.empty() ? adres.numerDomu : adres.numerDomu + "/" + adres.numerLokalu;
  const std::string start = adres.kod + " " + adres.poczta + ", ";
  if (adres.miejscowosc != adres.poczta &&
      adres.ulica.find(adres.miejscowosc + " ") == std::string::npos) {
    return start + adres.miejscowosc + " " + adres.ulica + " " + house;
  }
  return start + adres.ulica + " " + house;
}

std::string liniaRodzicow(const std::vector<Opiekun>& opiekunowie) {
  const Opiekun* mother = nullptr;
  const Opiekun* father = nullptr;
  for (const Opiekun& opiekun : opiekunowie) {
    const std::string kind = upperPolish(opiekun.pokrewienstwo);
    if (kind == "MATKA") {
      mother = &opiekun;
    } else if (kind == "OJCIEC") {
      father = &opiekun;
    }
  }
  // Supplies empty strings for a missing parent; it must live as long as the references m and f.
  const Opiekun none;
  const Opiekun& m = mother != nullptr ? *mother : none;
  const Opiekun& f = father != nullptr ? *father : none;
  const std::string fatherText = father != nullptr ? f.imie + " " + f.nazwisko : std::string();
  const std::string motherText = mother != nullptr ? m.imie + " " + m.nazwisko : std::string();
  // The semicolon depends on the father's part: it is written when he has a name or an address,
  // and left out for a mother alone.
  if (!fatherText.empty() || !f.adres.empty()) {
    return fatherText + " " + f.adres + "; " + motherText + " " + m.adres;
  }
  return fatherText + " " + f.adres + motherText + " " + m.adres;
}

}  // namespace cenzurka
