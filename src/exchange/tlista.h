#pragma once

#include <string>
#include <vector>

namespace cenzurka {

// One question of the SOU export with its answer.
struct pozycja {
  std::string grupa;      // "Szkoła <unit>" or "Szkoła <unit>: Klasa <class>"
  std::string kategoria;  // "Informacje o szkole", "Przedmioty" or the student's display name
  std::string pole;       // the question
  std::string wartosc;    // the answer
  bool obowiazkowe = false;
  std::vector<std::string> wybory;  // the allowed answers; none: free text

  bool pozwala(const std::string& odpowiedz) const;
  bool operator==(const pozycja&) const = default;
};

// An ordered list of questions; positions count from 1.
class tlista {
 public:
  int liczba() const { return static_cast<int>(pozycje_.size()); }
  // An empty record for a position outside the list (0 included).
  pozycja pobierz(int nr) const;
  void ustaw(int nr, pozycja p);
  void dopisz(pozycja p);
  void dodaj(std::string grupa, std::string kategoria, std::string pole, std::string wartosc,
             bool obowiazkowe, std::vector<std::string> wybory);
  // Later entries move up.
  void usun(int nr);
  // The position of the question, 0 when there is none.
  int znajdz(const std::string& grupa, const std::string& kategoria, const std::string& pole) const;
  // The answer to the question; empty when it was never asked.
  std::string odpowiedz(const std::string& grupa, const std::string& kategoria,
                        const std::string& pole) const;

  const std::vector<pozycja>& pozycje() const { return pozycje_; }

 private:
  std::vector<pozycja> pozycje_;
};

}  // namespace cenzurka
