/*
 * Keeps the questions of an export in a vector and hands them out by positions that count from 1,
 * so that 0 can stand for "not found". A position outside the list reads as an empty record and
 * changes nothing when written or removed, which lets the result of znajdz go straight into the
 * other methods.
 */
#include "exchange/tlista.h"

#include <algorithm>

namespace cenzurka {

bool pozycja::pozwala(const std::string& odpowiedz) const {
  // An empty wybory accepts any answer; otherwise the text must equal one of the choices exactly,
  // letter case included.
  return wybory.empty() || std::find(wybory.begin(), wybory.end(), odpowiedz) != wybory.end();
}

pozycja tlista::pobierz(int nr) const {
  if (nr < 1 || nr > liczba()) {
    return {};
  }
  return pozycje_[static_cast<std::size_t>(nr - 1)];
}

void tlista::ustaw(int nr, pozycja p) {
  if (nr >= 1 && nr <= liczba()) {
    pozycje_[static_cast<std::size_t>(nr - 1)] = std::move(p);
  }
}

void tlista::dopisz(pozycja p) {
  pozycje_.push_back(std::move(p));
}

void tlista::dodaj(std::string grupa, std::string kategoria, std::string pole, std::string wartosc,
                   bool obowiazkowe, std::vector<std::string> wybory) {
  dopisz({std::move(grupa), std::move(kategoria), std::move(pole), std::move(wartosc), obowiazkowe,
          std::move(wybory)});
}

void tlista::usun(int nr) {
  if (nr >= 1 && nr <= liczba()) {
    pozycje_.erase(pozycje_.begin() + (nr - 1));
  }
}

int tlista::znajdz(const std::string& grupa, const std::string& kategoria,
                   const std::string& pole) const {
  for (std::size_t i = 0; i < pozycje_.size(); ++i) {
    const pozycja& p = pozycje_[i];
    if (p.grupa == grupa && p.kategoria == kategoria && p.pole == pole) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::string tlista::odpowiedz(const std::string& grupa, const std::string& kategoria,
                              const std::string& pole) const {
  // For an absent question znajdz gives 0, pobierz(0) gives a default record, and its wartosc is
  // the empty text.
  return pobierz(znajdz(grupa, kategoria, pole)).wartosc;
}

}  // namespace cenzurka
