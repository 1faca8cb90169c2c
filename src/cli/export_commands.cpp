// cenzurka-cli export classes|sou|edu.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/registry_arguments.h"
#include "exchange/class_archive_export.h"
#include "exchange/edu_export.h"
#include "exchange/export_selection.h"
#include "exchange/export_target.h"
#include "exchange/sou_export.h"
#include "exchange/sou_questions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

// One answer of the file with its address: group, category and question together identify a row of
// the questions list, as lista.znajdz takes all three.
struct Odpowiedz {
  std::string grupa;
  std::string kategoria;
  std::string pole;
  std::string wartosc;
};

// The address as it opens each problem line, so that the user can find the entry in the answers
// file.
std::string where(const Odpowiedz& o) {
  return inQuotes(o.grupa) + " / " + inQuotes(o.kategoria) + " / " + inQuotes(o.pole);
}

// The answers file: {"<group>": {"<category>": {"<question>": "<answer>"}}}, the grouping of the
// answers window.
Status readAnswers(const std::string& file, std::vector<Odpowiedz>& answers) {
  // A file that cannot be opened gets its own message, apart from the one for text that is not
  // JSON.
  std::ifstream in(fsPath(file), std::ios::binary);
  if (!in) {
    return Status::failure("Nie można odczytać pliku odpowiedzi " + inQuotes(file) + ".");
  }
  const std::string shape =
      " Plik odpowiedzi ma postać {\"grupa\": {\"kategoria\": {\"pytanie\": \"odpowiedź\"}}}.";
  try {
    // Parsing throws on malformed text, which the handler below turns into a failure. Objects of
    // this type keep their keys sorted, so answers come out in key order, not in the order of the
    // file.
    const nlohmann::json json = nlohmann::json::parse(in);
    if (!json.is_object()) {
      return Status::failure("Plik odpowiedzi " + inQuotes(file) + " nie jest obiektem JSON." +
                             shape);
    }
    // Each level is checked before it is entered. Answers read before a failure stay in the
    // vector, so a caller must not use it when the status is a failure.
    for (const auto& [grupa, kategorie] : json.items()) {
      if (!kategorie.is_object()) {
        return Status::failure("Grupa " + inQuotes(grupa) + " nie jest obiektem." + shape);
      }
      for (const auto& [kategoria, pytania] : kategorie.items()) {
        if (!pytania.is_object()) {
          return Status::failure("Kategoria " + inQuotes(kategoria) + " nie jest obiektem." +
                                 shape);
        }
        for (const auto& [pole, wartosc] : pytania.items()) {
          if (!wartosc.is_string()) {
            return Status::failure("Odpowiedź na pytanie " + inQuotes(pole) + " nie jest tekstem." +
                                   shape);
          }
          std::string text = wartosc.get<std::string>();
          // Answers are kept one a line in common.ini.
          if (text.find_first_of("\r\n") != std::string::npos) {
            return Status::failure("Odpowiedź na pytanie " + inQuotes(pole) +
                                   " ma więcej niż jeden wiersz.");
          }
          answers.push_back({grupa, kategoria, pole, std::move(text)});
        }
      }
    }
  } catch (const nlohmann::json::exception& error) {
    return Status::failure("Plik odpowiedzi " + inQuotes(file) +
                           " nie jest poprawnym plikiem JSON: " + error.what());
  }
  return Status::ok();
}

// TFoPozyskajDane without a window: the answers of the file over the remembered ones, the
// individual programme's subjects named in the file standing for the picker, and every question
// still without a valid answer listed as a refusal.
class CliSouPytania : public SouPytania {
 public:
  CliSouPytania(std::vector<Odpowiedz> answers, Rozmowa& rozmowa)
      : answers_(std::move(answers)), rozmowa_(rozmowa) {}

  // Called once for the questions about schools and once for those about students, with stage_
  // telling the calls apart. Problems are gathered over the whole list and shown in one message,
  // so the user can correct the file in one go. True means that each question has a valid answer.
  bool pozyskaj(tlista& lista, const std::vector<PlikEksportu>& pliki) override {
    if (lista.liczba() == 0) {
      rozmowa_.message("Wskazane klasy nie mają uczniów: nie ma czego eksportować.",
                       "Błąd eksportu", Icon::Error);
      return false;
    }
    std::vector<std::string> problems;
    // Raised on each call that has rows, so the second one is the students' stage. The count lives
    // in the object, which therefore serves a single export.
    const bool students = ++stage_ == 2;
    for (const Odpowiedz& o : answers_) {
      if (!knownGroup(o.grupa, pliki)) {
        // An unknown group is reported in the first stage only, otherwise the same entry would be
        // named twice.
        if (!students) {
          problems.push_back(where(o) + ": nie ma takiej grupy wśród eksportowanych klas");
        }
        continue;
      }
      // Answers belonging to the other stage are passed over: their questions are not in this
      // list.
      if (isStudentGroup(o.grupa, pliki) != students) {
        continue;
      }
      // Left to applySubjects, because the main answer and its subjects have to be settled
      // together.
      if (students && isIndividualProgramme(o.pole)) {
        continue;
      }
      const int nr = lista.znajdz(o.grupa, o.kategoria, o.pole);
      // Rows are numbered from 1, so 0 means that the question was not found.
      if (nr == 0) {
        problems.push_back(where(o) + ": nie ma takiego pytania");
        continue;
      }
      zapiszOdpowiedz(lista, nr, o.wartosc, noPicker());
      // The value is read back after writing: a row that holds something else did not accept the
      // answer.
      if (lista.pobierz(nr).wartosc != o.wartosc) {
        problems.push_back(where(o) + ": " + inQuotes(o.wartosc) + " nie jest jedną z odpowiedzi");
      }
    }
    if (students) {
      applySubjects(lista, pliki, problems);
    }
    // Runs after the answers of the file have been written, so it finds only questions that
    // neither the file nor the remembered answers settle.
    for (const BrakOdpowiedzi& missing : brakujaceOdpowiedzi(lista)) {
      const pozycja p = lista.pobierz(missing.nr);
      problems.push_back(where({p.grupa, p.kategoria, p.pole, p.wartosc}) + ": " +
                         missing.komunikat);
    }
    if (problems.empty()) {
      return true;
    }
    std::string text =
        "Eksport do pliku SOU wymaga odpowiedzi (z pliku --answers albo "
        "zapamiętanych przy poprzednim eksporcie):";
    for (const std::string& problem : problems) {
      text += "\n" + problem;
    }
    rozmowa_.message(text, "Błąd kontroli danych", Icon::Error);
    return false;
  }

 private:
  // A picker that returns no selection, for answers that should not lead to a choice of subjects.
  static WyborPrzedmiotow noPicker() {
    return [](const pozycja&) { return std::optional<std::vector<std::string>>(); };
  }

  static bool isStudentGroup(const std::string& grupa, const std::vector<PlikEksportu>& pliki) {
    return std::any_of(pliki.begin(), pliki.end(), [&](const PlikEksportu& p) {
      return grupaKlasy(p.jednostka, p.klasa) == grupa;
    });
  }

  static bool knownGroup(const std::string& grupa, const std::vector<PlikEksportu>& pliki) {
    return isStudentGroup(grupa, pliki) ||
           std::any_of(pliki.begin(), pliki.end(),
                       [&](const PlikEksportu& p) { return grupaSzkoly(p.jednostka) == grupa; });
  }

  // Matches the main question and the per-subject ones, whose text is a fixed prefix followed by
  // the subject.
  static bool isIndividualProgramme(const std::string& pole) {
    return pole == kIndywidualnyProgram || pole.starts_with(kIndywidualnyProgramDla);
  }

  // The individual programme of each student the file speaks of: its answer from the file (else
  // the one proposed), and its subjects named in the file (else the ones proposed), each one of
  // the unit's subjects, as the picker offers only those.
  void applySubjects(tlista& lista, const std::vector<PlikEksportu>& pliki,
                     std::vector<std::string>& problems) {
    for (const PlikEksportu& plik : pliki) {
      const std::string grupa = grupaKlasy(plik.jednostka, plik.klasa);
      const std::string uczen = plik.nazwaUcznia();
      const int nr = lista.znajdz(grupa, uczen, std::string(kIndywidualnyProgram));
      // Starts from the proposed answer, which the loop below replaces when the file gives its
      // own.
      std::string answer = lista.pobierz(nr).wartosc;
      bool given = false;
      std::vector<Odpowiedz> named;
      for (const Odpowiedz& o : answers_) {
        if (o.grupa != grupa || o.kategoria != uczen || !isIndividualProgramme(o.pole)) {
          continue;
        }
        if (o.pole == kIndywidualnyProgram) {
          answer = o.wartosc;
          given = true;
        } else {
          named.push_back(o);
        }
      }
      // The file says nothing about this student's programme, so the proposal stays untouched.
      if (!given && named.empty()) {
        continue;
      }
      const Odpowiedz question{grupa, uczen, std::string(kIndywidualnyProgram), answer};
      if (answer != "tak" && answer != "nie") {
        problems.push_back(where(question) + ": " + inQuotes(answer) +
                           " nie jest jedną z odpowiedzi");
        continue;
      }
      // Gathered from the list before the answer is rewritten further down, so it does not depend
      // on what those writes do to the rows.
      std::vector<std::string> subjects;
      for (int row = 1; row <= lista.liczba(); ++row) {
        const pozycja p = lista.pobierz(row);
        if (p.grupa == grupa && p.kategoria == uczen &&
            p.pole.starts_with(kIndywidualnyProgramDla)) {
          subjects.push_back(p.pole.substr(kIndywidualnyProgramDla.size()));
        }
      }
      // Subjects named in the file replace the proposed ones, they do not add to them.
      if (!named.empty()) {
        subjects.clear();
      }
      const std::vector<std::string> offered = przedmiotyJednostki(plik.jednostka);
      for (const Odpowiedz& o : named) {
        const std::string subject = o.pole.substr(kIndywidualnyProgramDla.size());
        // A subject needs "tak" as the main answer. If the file names a subject without answering
        // the main question and the proposal is "nie", this entry is a problem too.
        if (answer != "tak") {
          problems.push_back(where(o) + ": uczeń nie ma indywidualnego programu (pytanie " +
                             inQuotes(kIndywidualnyProgram) + ")");
        } else if (std::find(offered.begin(), offered.end(), subject) == offered.end()) {
          problems.push_back(where(o) + ": nie ma takiego przedmiotu w jednostce " +
                             inQuotes(plik.jednostka));
        } else {
          subjects.push_back(subject);
        }
      }
      // Written as "nie" first and then, if needed, as "tak", so the picker is handed the subjects
      // gathered above whatever the row held before.
      zapiszOdpowiedz(lista, nr, "nie", noPicker());
      if (answer == "tak") {
        zapiszOdpowiedz(lista, nr, "tak", [&](const pozycja&) { return subjects; });
      }
      for (const Odpowiedz& o : named) {
        // The row is looked up again because the writes above may have changed the list; a subject
        // without a row is skipped.
        if (const int row = lista.znajdz(o.grupa, o.kategoria, o.pole); row != 0) {
          zapiszOdpowiedz(lista, row, o.wartosc, noPicker());
        }
      }
    }
  }

  std::vector<Odpowiedz> answers_;
  Rozmowa& rozmowa_;
  int stage_ = 0;
};

// The ticked classes in the order of the export window's grid, each once.
bool tickedClasses(CommandContext& context, const std::vector<std::string>& named,
                   std::vector<KlasaEksportu>& klasy) {
  std::vector<KlasaEksportu> ticked;
  for (const std::string& unitAndClass : named) {
    // Split at the first slash, so a class may contain one: "SP1/4/A" is unit "SP1" and class
    // "4/A".
    const std::size_t slash = unitAndClass.find('/');
    if (slash == std::string::npos) {
      context.rozmowa.message(
          "Klasę podaje się jako JEDNOSTKA/KLASA, a nie " + inQuotes(unitAndClass) + ".",
          "Nieznana klasa", Icon::Error);
      return false;
    }
    const KlasaEksportu klasa{unitAndClass.substr(0, slash), unitAndClass.substr(slash + 1)};
    // The unit is checked before the class, which is looked for inside it.
    if (!requireUnit(context, klasa.jednostka) ||
        !requireClass(context, klasa.jednostka, klasa.klasa)) {
      return false;
    }
    ticked.push_back(klasa);
  }
  klasy.clear();
  // Walking the full list and not the arguments gives the grid's order and drops repeats: naming a
  // class twice exports it once. The result can be empty, which runExport passes on to the target
  // check.
  for (const KlasaEksportu& klasa : klasyDoEksportu()) {
    if (std::find(ticked.begin(), ticked.end(), klasa) != ticked.end()) {
      klasy.push_back(klasa);
    }
  }
  return true;
}

}  // namespace

// Checks everything that can be checked before any export starts: the options, the answers file,
// the classes and then the target. Only a finished export prints the path of its file on out;
// every other end returns an error code.
int runExport(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string format;
  std::string file;
  std::vector<std::string> classes;
  std::string answersFile;
  CommandParser parser("export");
  CLI::App& app = parser.app();
  app.add_option("RODZAJ", format)
      ->required()
      ->check(parser.because(oneOf({"classes", "sou", "edu"}), [](const std::string& given) {
        return "nieznany rodzaj eksportu " + inQuotes(given) + " (classes|sou|edu)";
      }));
  app.add_option("PLIK", file)->required();
  // One value an occurrence: a file named after the option stays a file.
  parser.require(app.add_option("--class", classes)->allow_extra_args(false),
                 "brak --class JEDNOSTKA/KLASA");
  CLI::Option* answers = app.add_option("--answers", answersFile);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // Tests whether the option occurred and not whether its text is empty, so even an empty value
  // with another format is a usage error.
  if (answers->count() > 0 && format != "sou") {
    return parser.badUsage(context, "--answers podaje się tylko przy eksporcie sou");
  }
  std::vector<Odpowiedz> given;
  if (answers->count() > 0) {
    if (Status read = readAnswers(answersFile, given); !read) {
      context.rozmowa.message(read.error(), "Błąd pliku odpowiedzi", Icon::Error);
      return kRefused;
    }
  }
  std::vector<KlasaEksportu> klasy;
  if (!tickedClasses(context, classes, klasy)) {
    return kRefused;
  }
  std::error_code error;
  // Made absolute so that a bare file name gets a folder: "kopia.zip" run in /tmp splits into
  // "/tmp" and "kopia.zip". Without this the parent path would be empty.
  const fs::path target = fs::absolute(fsPath(file), error);
  CelEksportu cel{utf8(target.parent_path()), utf8(target.filename())};
  // The check takes cel itself, and the exports below ask cel.plik() for the path instead of going
  // back to target.
  if (error || !sprawdzCelEksportu(cel, !klasy.empty(), context.rozmowa)) {
    return kRefused;
  }
  ExportOutcome outcome = ExportOutcome::Failed;
  if (format == "classes") {
    outcome = eksportujKlasy(klasy, cel.plik(), context.rozmowa);
  } else if (format == "edu") {
    outcome = eksportujEdu(plikiKlas(klasy, context.rozmowa), cel.plik(), context.rozmowa);
  } else {
    // The answers are moved in, so given must not be read after this line.
    CliSouPytania pytania(std::move(given), context.rozmowa);
    outcome = eksportujSou(plikiKlas(klasy, context.rozmowa), cel.plik(), pytania, context.rozmowa);
  }
  if (outcome != ExportOutcome::Done) {
    return kRefused;
  }
  context.out << utf8(cel.plik()) << '\n';
  return kSuccess;
}

}  // namespace cenzurka
