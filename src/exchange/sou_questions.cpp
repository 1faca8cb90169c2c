/*
 * Builds the questions of the SOU export as rows of a tlista, takes in the answers and remembers
 * them in the common.ini of each unit or class. The two pytania functions propose remembered
 * answers or defaults, zapiszOdpowiedz changes the rows, the check functions find those without a
 * valid answer, and the zapamietaj functions write the answers back. Rows are found again by
 * group, category and question text, so building and reading must form those texts alike. The
 * remembered values join answers with bars in a fixed order, which the reading and writing code
 * share.
 */
#include "exchange/sou_questions.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

#include "exchange/import_run.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

constexpr std::string_view kSou = "SOU";
constexpr std::string_view kPrzedmiotySou = "przedmiotySOU";
constexpr std::string_view kPrzedmiotyKlucza = ":przedmioty";
constexpr int kBoundRows = 35;

const std::vector<std::string> kTakNie = {"tak", "nie"};

// klucz names the remembered answer in the unit's common.ini. Empty wybory let the user type any
// text. domyslna serves when nothing is remembered, except for kTypSzkoly, whose proposal comes
// from typeOfKind; an empty one leaves the question to be answered.
struct SchoolQuestion {
  std::string_view pole;
  std::string_view klucz;
  std::vector<std::string> wybory;
  bool obowiazkowe;
  std::string_view domyslna;
};

const std::vector<SchoolQuestion>& schoolQuestions() {
  static const std::vector<SchoolQuestion> questions = {
      {kTypSzkoly,
       "typ",
       {"przedszkole", "podstawowa", "gimnazjum", "ponadgimnazjalna", "policealna"},
       false,
       ""},
      {kRegonSzkoly, "regon", {}, true, ""},
      {kIdentyfikatorSzkoly, "id_osw", {}, false, "0"},
      {kKategoriaUczniow, "ktg_uczniow", {"dzieci/młodzież", "dorośli"}, false, "dzieci/młodzież"},
      {kUprawnieniaSzkoly,
       "uprawnienia",
       {"publiczna", "niepubliczna z upr. publicznej", "niepubliczna bez upr. publicznej"},
       false,
       "publiczna"},
  };
  return questions;
}

struct SubjectQuestion {
  std::string_view przyrostek;
  std::vector<std::string> wybory;
  bool obowiazkowe;
};

// The order here is the order of the parts in the remembered "a|b|c". Moving a question would give
// answers already saved to the wrong question.
const std::array<SubjectQuestion, 3>& subjectQuestions() {
  static const std::array<SubjectQuestion, 3> questions = {{
      {kKategoriaZajec,
       {"przedmiot ogólnokształcący", "religia/etyka", "język obcy", "przedmiot zawodowy",
        "kształcenie specjalne"},
       true},
      {kObowiazkowoscZajec, kTakNie, false},
      {kSposobKlasyfikacji, {"ocena ze skali", "ocena opisowa"}, false},
  }};
  return questions;
}

const std::vector<std::string> kWskazniki = {"promowany",
                                             "promowany warunkowo",
                                             "promowany z wyróżnieniem",
                                             "promowany z wydłużonym okresem nauki",
                                             "niepromowany",
                                             "zawieszony",
                                             "niekompletny arkusz ocen"};
const std::vector<std::string> kStatusy = {"uczeń", "absolwent", "przekazany", "skreślony"};

IniFile unitIni(const std::string& unit) {
  return IniFile(unitFolder(unit) / fsPath(kCommonIni));
}

IniFile classIni(const std::string& unit, const std::string& klasa) {
  return IniFile(classFolder(unit, klasa) / fsPath(kCommonIni));
}

// "Typ szkoły" proposed from the unit's school kind.
std::string typeOfKind(const std::string& kind) {
  static const std::map<std::string, std::string> types = {
      {"Szkoła podstawowa", "podstawowa"},
      {"Gimnazjum", "gimnazjum"},
      {"Liceum Ogólnokształcące", "ponadgimnazjalna"},
      {"LO Uzupełniające", "ponadgimnazjalna"},
      {"Liceum Profilowane", "ponadgimnazjalna"},
      {"Liceum Techniczne", "ponadgimnazjalna"},
      {"Technikum", "ponadgimnazjalna"},
      {"Technikum Uzupełniające", "ponadgimnazjalna"},
      {"Zasadnicza Szkoła Zawodowa", "ponadgimnazjalna"},
      {"Szkoła Policealna", "policealna"},
  };
  // "Inna" is not among the choices of kTypSzkoly, so a kind missing from the map is reported as
  // an invalid value until the user picks a type.
  const auto found = types.find(kind);
  return found != types.end() ? found->second : "Inna";
}

// Part 1, 2 and 3 of a remembered "a|b|c": before the first bar, between the first and the
// second, after the last.
std::array<std::string, 3> subjectParts(const std::string& value) {
  const std::size_t first = value.find('|');
  if (first == std::string::npos) {
    return {obetnij(value), "", ""};
  }
  // With one bar, "a|b" gives "a", "b" and an empty third part; with more than two, "a|b|c|d"
  // gives "a", "b" and "d".
  const std::size_t second = value.find('|', first + 1);
  const std::size_t last = value.rfind('|');
  return {obetnij(value.substr(0, first)),
          obetnij(value.substr(first + 1,
                               (second == std::string::npos ? value.size() : second) - first - 1)),
          second == std::string::npos ? std::string() : obetnij(value.substr(last + 1))};
}

// Empty parts are kept: "a|b|" gives "a", "b" and "", and an empty value gives one empty part,
// never none.
std::vector<std::string> splitAtBars(const std::string& value) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = value.find('|', start);
    parts.push_back(
        value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) {
      return parts;
    }
    start = bar + 1;
  }
}

std::vector<std::string> distinctUnits(const std::vector<PlikEksportu>& pliki) {
  std::vector<std::string> units;
  for (const PlikEksportu& plik : pliki) {
    if (std::find(units.begin(), units.end(), plik.jednostka) == units.end()) {
      units.push_back(plik.jednostka);
    }
  }
  return units;
}

std::string promotionDefault(const PlikEksportu& plik) {
  TXMLParser document;
  if (!document.load(plik.sciezka())) {
    return "promowany";
  }
  if (!isPromoted(document)) {
    return "niepromowany";
  }
  // A certificate with distinction is printed on a template whose name says "-w".
  return document.certificateTemplate().find("-w") != std::string::npos ? "promowany z wyróżnieniem"
                                                                        : "promowany";
}

// The prefix ends in a colon and a space, so the question kIndywidualnyProgram, which starts with
// the same words, does not match and survives dropSubjectRows.
bool isSubjectRow(const pozycja& p, const std::string& grupa, const std::string& kategoria) {
  return p.grupa == grupa && p.kategoria == kategoria &&
         p.pole.starts_with(kIndywidualnyProgramDla);
}

void dropSubjectRows(tlista& lista, const std::string& grupa, const std::string& kategoria) {
  // Runs from the last row down, so removing a row does not shift the numbers still to be visited.
  for (int nr = lista.liczba(); nr >= 1; --nr) {
    if (isSubjectRow(lista.pobierz(nr), grupa, kategoria)) {
      lista.usun(nr);
    }
  }
}

void addSubjectRow(tlista& lista, const std::string& grupa, const std::string& kategoria,
                   const std::string& subject) {
  lista.dodaj(grupa, kategoria, std::string(kIndywidualnyProgramDla) + subject, "tak", true,
              kTakNie);
}

}  // namespace

std::string grupaSzkoly(const std::string& unit) {
  return "Szkoła " + unit;
}

// Unit "SP1" and class "4b" give "Szkoła SP1: Klasa 4b". This text links rows to students only
// within the list; the ini files do not use it.
std::string grupaKlasy(const std::string& unit, const std::string& klasa) {
  return grupaSzkoly(unit) + ": Klasa " + klasa;
}

// Goes through the files once, keeping the current unit, its ini file and the subjects already
// asked about. The files of one unit must stand together: coming back to an earlier unit would add
// its questions again.
tlista pytaniaOSzkolach(const std::vector<PlikEksportu>& pliki) {
  tlista lista;
  std::string unit;
  std::set<std::string> subjects;
  std::unique_ptr<IniFile> common;
  for (const PlikEksportu& plik : pliki) {
    const std::string grupa = grupaSzkoly(plik.jednostka);
    if (!common || plik.jednostka != unit) {
      unit = plik.jednostka;
      subjects.clear();
      common = std::make_unique<IniFile>(unitIni(unit));
      for (const SchoolQuestion& q : schoolQuestions()) {
        std::string value = common->read(kSou, q.klucz);
        if (value.empty()) {
          value = q.pole == kTypSzkoly ? typeOfKind(TFileFunctions::RodzajSzkolyJednostki(unit))
                                       : std::string(q.domyslna);
        }
        lista.dodaj(grupa, std::string(kInformacjeOSzkole), std::string(q.pole), value,
                    q.obowiazkowe, q.wybory);
      }
    }
    TXMLParser document;
    // The school questions are already added, so an unreadable document only adds no subjects.
    if (!document.load(plik.sciezka())) {
      continue;
    }
    for (int n = 1; n <= kBoundRows; ++n) {
      const std::string name =
          obetnij(document.readField(pola::numbered("./uczen/oceny/przedmiot_powiazanie", n)));
      // insert reports a subject already asked about in this unit, so each subject gets its three
      // questions once however many certificates carry it.
      if (name.empty() || !subjects.insert(name).second) {
        continue;
      }
      const auto parts = subjectParts(common->read(kPrzedmiotySou, name));
      for (std::size_t k = 0; k < subjectQuestions().size(); ++k) {
        const SubjectQuestion& q = subjectQuestions()[k];
        lista.dodaj(grupa, std::string(kPrzedmioty), name + std::string(q.przyrostek), parts[k],
                    q.obowiazkowe, q.wybory);
      }
    }
  }
  return lista;
}

Status zapamietajOdpowiedziOSzkolach(const tlista& lista, const std::vector<PlikEksportu>& pliki) {
  for (const std::string& unit : distinctUnits(pliki)) {
    const std::string grupa = grupaSzkoly(unit);
    IniFile common = unitIni(unit);
    for (const SchoolQuestion& q : schoolQuestions()) {
      // A question missing from the list keeps its remembered answer instead of being overwritten.
      if (lista.znajdz(grupa, std::string(kInformacjeOSzkole), std::string(q.pole)) != 0) {
        common.write(kSou, q.klucz,
                     lista.odpowiedz(grupa, std::string(kInformacjeOSzkole), std::string(q.pole)));
      }
    }
    // Gathers the rows of a subject back into one value, in order of first appearance. A part
    // whose row is missing stays empty.
    std::vector<std::pair<std::string, std::array<std::string, 3>>> subjects;
    for (const pozycja& p : lista.pozycje()) {
      if (p.grupa != grupa || p.kategoria != kPrzedmioty) {
        continue;
      }
      for (std::size_t k = 0; k < subjectQuestions().size(); ++k) {
        const std::string_view suffix = subjectQuestions()[k].przyrostek;
        if (!p.pole.ends_with(suffix)) {
          continue;
        }
        const std::string name = p.pole.substr(0, p.pole.size() - suffix.size());
        auto found = std::find_if(subjects.begin(), subjects.end(),
                                  [&](const auto& s) { return s.first == name; });
        if (found == subjects.end()) {
          subjects.push_back({name, {}});
          found = subjects.end() - 1;
        }
        found->second[k] = p.wartosc;
      }
    }
    for (const auto& [name, parts] : subjects) {
      // Both bars are written even around empty parts, so subjectParts finds each answer in its
      // place, as in "język obcy||ocena ze skali".
      common.write(kPrzedmiotySou, name, parts[0] + "|" + parts[1] + "|" + parts[2]);
    }
    // A failed save ends the work; units saved before it stay saved.
    if (Status saved = common.save(); !saved) {
      return saved;
    }
  }
  return Status::ok();
}

tlista pytaniaOUczniach(const std::vector<PlikEksportu>& pliki) {
  tlista lista;
  for (const PlikEksportu& plik : pliki) {
    const std::string grupa = grupaKlasy(plik.jednostka, plik.klasa);
    const std::string uczen = plik.nazwaUcznia();
    const IniFile common = classIni(plik.jednostka, plik.klasa);
    std::string remembered = common.read(kSou, uczen);
    // The five defaults follow the order of `questions` below; a readable, promoted student
    // without distinction starts from "promowany|tak|nie|uczeń|nie".
    if (remembered.empty()) {
      remembered = promotionDefault(plik) + "|tak|nie|uczeń|nie";
    }
    std::vector<std::string> parts = splitAtBars(remembered);
    // Makes parts[k] valid for all five questions: a short remembered value is filled up with
    // empty answers, a longer one is cut.
    parts.resize(5);
    const std::array<std::pair<std::string_view, const std::vector<std::string>*>, 5> questions = {{
        {kWskaznikPromocji, &kWskazniki},
        {kObywatelstwoPolskie, &kTakNie},
        {kObywatelstwoUe, &kTakNie},
        {kStatusUcznia, &kStatusy},
        {kIndywidualnyProgram, &kTakNie},
    }};
    for (std::size_t k = 0; k < questions.size(); ++k) {
      lista.dodaj(grupa, uczen, std::string(questions[k].first), parts[k], false,
                  *questions[k].second);
    }
    // The remembered list ends in a bar, so "Fizyka|Chemia|" splits into two subjects and an empty
    // part, which is passed over.
    for (const std::string& subject :
         splitAtBars(common.read(kSou, uczen + std::string(kPrzedmiotyKlucza)))) {
      if (!subject.empty()) {
        addSubjectRow(lista, grupa, uczen, subject);
      }
    }
  }
  return lista;
}

Status zapamietajOdpowiedziOUczniach(const tlista& lista, const std::vector<PlikEksportu>& pliki) {
  // One IniFile for each class folder, shared by its students. Separate copies, all loaded before
  // the saves at the end, would overwrite one another's answers.
  std::map<std::filesystem::path, IniFile> files;
  for (const PlikEksportu& plik : pliki) {
    const std::string grupa = grupaKlasy(plik.jednostka, plik.klasa);
    const std::string uczen = plik.nazwaUcznia();
    auto [it, added] = files.try_emplace(classFolder(plik.jednostka, plik.klasa),
                                         classIni(plik.jednostka, plik.klasa));
    IniFile& common = it->second;
    std::string answers;
    // The order must match `questions` in pytaniaOUczniach, which splits this value by position.
    for (const std::string_view pole : {kWskaznikPromocji, kObywatelstwoPolskie, kObywatelstwoUe,
                                        kStatusUcznia, kIndywidualnyProgram}) {
      if (pole != kWskaznikPromocji) {
        answers += '|';
      }
      answers += lista.odpowiedz(grupa, uczen, std::string(pole));
    }
    common.write(kSou, uczen, answers);
    std::string subjects;
    for (const pozycja& p : lista.pozycje()) {
      if (isSubjectRow(p, grupa, uczen) && p.wartosc == "tak") {
        subjects += p.pole.substr(kIndywidualnyProgramDla.size()) + "|";
      }
    }
    // No subject answered "tak" is remembered too: the next export must not bring them back.
    if (subjects.empty()) {
      common.eraseKey(kSou, uczen + std::string(kPrzedmiotyKlucza));
    } else {
      common.write(kSou, uczen + std::string(kPrzedmiotyKlucza), subjects);
    }
  }
  for (const auto& [folder, common] : files) {
    if (Status saved = common.save(); !saved) {
      return saved;
    }
  }
  return Status::ok();
}

std::vector<std::string> przedmiotyJednostki(const std::string& unit) {
  return unitIni(unit).keys(kPrzedmiotySou);
}

// Forms the group texts again with the functions that built the rows, and accepts a school's group
// as well as a class's.
std::string jednostkaGrupy(const std::vector<PlikEksportu>& pliki, const std::string& grupa) {
  for (const PlikEksportu& plik : pliki) {
    if (grupaKlasy(plik.jednostka, plik.klasa) == grupa || grupaSzkoly(plik.jednostka) == grupa) {
      return plik.jednostka;
    }
  }
  return {};
}

void zapiszOdpowiedz(tlista& lista, int nr, const std::string& tekst,
                     const WyborPrzedmiotow& wybor) {
  pozycja wiersz = lista.pobierz(nr);
  if (nr < 1 || nr > lista.liczba() || !wiersz.pozwala(tekst)) {
    return;
  }
  std::string wartosc = tekst;
  if (wiersz.pole == kIndywidualnyProgram) {
    if (tekst != "tak") {
      dropSubjectRows(lista, wiersz.grupa, wiersz.kategoria);
    } else if (wiersz.wartosc != "tak") {
      // Asked only on a change to "tak": choosing "tak" again keeps the subject rows as they are.
      // The picker runs while the old rows are still in the list.
      const std::optional<std::vector<std::string>> chosen = wybor(wiersz);
      dropSubjectRows(lista, wiersz.grupa, wiersz.kategoria);
      if (chosen) {
        for (const std::string& subject : *chosen) {
          addSubjectRow(lista, wiersz.grupa, wiersz.kategoria, subject);
        }
      } else {
        wartosc = "nie";
      }
    }
  }
  wiersz.wartosc = wartosc;
  // Rows may have been removed and added since `nr` was given, so the row is looked up again;
  // wiersz is a copy and reaches the list only here.
  lista.ustaw(lista.znajdz(wiersz.grupa, wiersz.kategoria, wiersz.pole), wiersz);
}

std::vector<BrakOdpowiedzi> brakujaceOdpowiedzi(const tlista& lista) {
  std::vector<BrakOdpowiedzi> missing;
  for (int nr = 1; nr <= lista.liczba(); ++nr) {
    const pozycja p = lista.pobierz(nr);
    // obowiazkowe plays no part here: every row must hold a value, and then an allowed one.
    if (p.wartosc.empty()) {
      missing.push_back({nr, "Nie podano wartości"});
    } else if (!p.pozwala(p.wartosc)) {
      missing.push_back({nr, "Nieprawidłowa wartość"});
    }
  }
  return missing;
}

std::optional<BrakOdpowiedzi> sprawdzOdpowiedzi(const tlista& lista) {
  std::vector<BrakOdpowiedzi> missing = brakujaceOdpowiedzi(lista);
  if (missing.empty()) {
    return std::nullopt;
  }
  // Rows are checked in rising order, so the front is the one with the lowest number.
  return missing.front();
}

}  // namespace cenzurka
