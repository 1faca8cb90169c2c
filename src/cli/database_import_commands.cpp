// cenzurka-cli import previous-version|gradebook|office: the imports from Firebird databases.
#include "cli/database_import_commands.h"

#include <termios.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "exchange/firebird_connection.h"
#include "exchange/gradebook_database.h"
#include "exchange/gradebook_import.h"
#include "exchange/import_run.h"
#include "exchange/previous_version_import.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"

namespace cenzurka {

namespace {

// Chosen once from the format word, it then decides which options the parser knows, which
// ImportBazy describes the database and which import function runs. A new value needs its own case
// in importBazy and in runDatabaseImport, since both end in a fallback return.
enum class Baza { PoprzedniaWersja, Dziennik, Sekretariat };

// The transparent comparator std::less<> lets isDatabaseImportFormat search with a string_view
// without building a std::string first.
const std::map<std::string, Baza, std::less<>> kFormaty = {
    {"previous-version", Baza::PoprzedniaWersja},
    {"gradebook", Baza::Dziennik},
    {"office", Baza::Sekretariat}};

// Filled while parsing and only read afterwards. In the text fields other than user, and in the
// optionals, empty means that the option was not given, as does port 0. The optionals keep "no"
// apart from silence: --grades no answers its question, while a missing --grades passes it on to
// the conversation.
struct Opcje {
  Baza baza = Baza::PoprzedniaWersja;
  std::string plik;
  std::string host;
  int port = 0;
  std::string user{kDomyslnyLogin};
  std::string serverKind;
  bool passwordStdin = false;
  bool passwordPrompt = false;
  bool list = false;
  std::vector<long long> students;
  std::optional<bool> grades;
  std::optional<bool> achievements;
  std::string certificate;
  std::string sheet;
  std::optional<std::string> kind;
  std::optional<bool> replace;
  bool repeat = false;
};

// The replace question and the yes/no questions answered from their options when given; the
// rest goes to the command line's own conversation.
class OdpowiedziOpcji : public Rozmowa {
 public:
  // Only references are kept, so the inner conversation, the options and the stream must outlive
  // this object.
  OdpowiedziOpcji(Rozmowa& inner, const Opcje& opcje, std::ostream& err)
      : inner_(inner), opcje_(opcje), err_(err) {}

  void message(const std::string& text, const std::string& caption, Icon icon) override {
    inner_.message(text, caption, icon);
  }
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override {
    // A question is recognised by its exact text; one that matches neither constant goes to
    // inner_. The conditional mixes fields with a temporary, so it yields a copy, whose life the
    // const reference extends to the end of the method.
    const std::optional<bool>& answer = text == kPytanieOsiagniecia ? opcje_.achievements
                                        : text == kPytanieOceny     ? opcje_.grades
                                                                    : std::optional<bool>{};
    if (!answer) {
      return inner_.ask(text, caption, icon, buttons);
    }
    // The echo goes to err with t or n after the question, which keeps it apart from the rows that
    // --list writes to out.
    err_ << caption << ": " << text << ' ' << (*answer ? 't' : 'n') << '\n';
    return *answer ? Answer::Yes : Answer::No;
  }
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override {
    if (!opcje_.replace) {
      return inner_.askReplace(caption, lines);
    }
    err_ << caption << ": " << lines[0] << ' ' << lines[1] << ' ' << lines[2] << ' '
         << (*opcje_.replace ? 't' : 'n') << '\n';
    // problemOf accepts --repeat only together with --replace, so a set repeat flag always travels
    // with an answer and is never lost on the way to inner_.
    return {*opcje_.replace, opcje_.repeat};
  }
  WaitWindow& waitWindow() override { return inner_.waitWindow(); }

 private:
  Rozmowa& inner_;
  const Opcje& opcje_;
  std::ostream& err_;
};

// TFoWyborJednostki: --kind, else "Inna", told either way.
class RodzajZOpcji : public WyborJednostki {
 public:
  RodzajZOpcji(const Opcje& opcje, std::ostream& err) : opcje_(opcje), err_(err) {}

  std::string rodzajJednostki(const std::string& unit) override {
    // A given --kind has already been matched against kSchoolKinds by problemOf, so either way the
    // result is an entry of that table. The same kind is returned for each unit asked about.
    const std::string kind = opcje_.kind.value_or(std::string(kSchoolKinds.back()));
    err_ << "Wybór rodzaju jednostki: " << inQuotes(unit) << " - " << kind
         << (opcje_.kind ? " (--kind)" : " (nie podano --kind)") << '\n';
    return kind;
  }

 private:
  const Opcje& opcje_;
  std::ostream& err_;
};

// The declension dialog confirmed as it is filled: a town without a locative keeps its name.
class OdmianaBezZmian : public OdmianaMiejscowosci {
 public:
  explicit OdmianaBezZmian(std::ostream& err) : err_(err) {}

  std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>& wiersze) override {
    // The loop only reports. A row without a locative is shown under its plain name, but it is
    // returned with the locative still empty.
    for (const DeclensionRow& row : wiersze) {
      err_ << "Odmiana: " << row.name << " - "
           << (row.locative.empty() ? row.name + " (bez odmiany)" : row.locative) << '\n';
    }
    return wiersze;
  }

 private:
  std::ostream& err_;
};

// Reads one line, with the echo off when standard input is a terminal. For a pipe or a file
// tcgetattr fails and the line is read without touching any settings. An empty line is an empty
// password; nullopt means that the read itself failed, for example at end of input.
std::optional<std::string> hasloZTerminala(std::ostream& err) {
  termios saved{};
  const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    // The change is made on a copy, so saved still holds the settings to go back to. TCSAFLUSH
    // also discards input typed but not yet read, which keeps earlier key presses out of the
    // password.
    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
  }
  // The prompt has no line end and the program waits right after it, hence the explicit flush.
  err << "Hasło do serwera baz danych: " << std::flush;
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  // The settings are restored before the result of the read is examined, so a failed read also
  // gets its echo back. The line end is written here because the user's Enter was not echoed.
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    err << '\n';
  }
  if (!read) {
    return std::nullopt;
  }
  if (line.ends_with('\r')) {
    line.pop_back();
  }
  return line;
}

// Exact match only: "yes" stores true, "no" stores false, and "YES" returns false with target
// untouched.
bool takNie(const std::string& value, std::optional<bool>& target) {
  if (value != "yes" && value != "no") {
    return false;
  }
  target = value == "yes";
  return true;
}

// What is wrong with options that parsed, or nothing.
std::string problemOf(Opcje& opcje, const std::string& grades, const std::string& achievements,
                      const std::string& replace) {
  // Besides checking, these steps turn the option texts into the optionals of Opcje. An empty text
  // is skipped and leaves its optional empty.
  if (!grades.empty() && !takNie(grades, opcje.grades)) {
    return "--grades przyjmuje yes albo no";
  }
  if (!achievements.empty() && !takNie(achievements, opcje.achievements)) {
    return "--achievements przyjmuje yes albo no";
  }
  if (!replace.empty() && !takNie(replace, opcje.replace)) {
    return "--replace przyjmuje yes albo no";
  }
  // Has to follow the conversion of --replace, because it tests the optional and not the text.
  if (opcje.repeat && !opcje.replace) {
    return "--repeat wymaga --replace yes|no";
  }
  if (opcje.kind &&
      std::find(kSchoolKinds.begin(), kSchoolKinds.end(), *opcje.kind) == kSchoolKinds.end()) {
    return "nieznany rodzaj jednostki " + inQuotes(*opcje.kind);
  }
  if (opcje.port != 0 && opcje.host.empty()) {
    return "--port wymaga --host";
  }
  return {};
}

// kSuccess, or kBadUsage once the usage error was printed.
int parsujOpcje(const std::vector<std::string>& arguments, Opcje& opcje, CommandContext& context) {
  // The first argument must be a key of kFormaty: the iterator is dereferenced without a test.
  // isDatabaseImportFormat answers that question beforehand.
  const auto format = kFormaty.find(arguments[0]);
  opcje.baza = format->second;
  std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  std::string grades;
  std::string achievements;
  std::string replace;
  CommandParser command("import");
  CLI::App& parser = command.app();
  parser.add_option("BAZA", opcje.plik)->required();
  parser.add_option("--host", opcje.host);
  // The accepted range starts at 1, so port 0 can only mean that the option is absent.
  parser.add_option("--port", opcje.port)->transform(wholeNumber(1, 65535));
  parser.add_option("--user", opcje.user);
  parser.add_option("--server-kind", opcje.serverKind)
      ->check(CLI::IsMember({"interbase", "firebird"}));
  CLI::Option* stdinOption = parser.add_flag("--password-stdin", opcje.passwordStdin);
  parser.add_flag("--password-prompt", opcje.passwordPrompt)->excludes(stdinOption);
  parser.add_flag("--list", opcje.list);
  // The flag stores nothing. All rows are the default anyway, so --all just states it and clashes
  // with --student.
  CLI::Option* all = parser.add_flag("--all");
  parser.add_option("--student", opcje.students)->excludes(all);
  parser.add_option("--kind", opcje.kind);
  parser.add_option("--replace", replace);
  parser.add_flag("--repeat", opcje.repeat);
  // The options below are registered only for the format that has a use for them; for the others
  // the parser does not know them.
  if (opcje.baza == Baza::PoprzedniaWersja) {
    parser.add_option("--grades", grades);
    parser.add_option("--certificate", opcje.certificate);
    parser.add_option("--sheet", opcje.sheet);
  }
  if (opcje.baza == Baza::Sekretariat) {
    parser.add_option("--achievements", achievements);
  }
  if (!command.parse(rest, context)) {
    return kBadUsage;
  }
  const std::string reason = problemOf(opcje, grades, achievements, replace);
  return reason.empty() ? kSuccess : command.badUsage(context, reason);
}

const ImportBazy& importBazy(Baza baza) {
  switch (baza) {
    case Baza::PoprzedniaWersja:
      return kImportSwiad;
    case Baza::Dziennik:
      return kImportDziennik;
    case Baza::Sekretariat:
      return kImportSekret;
  }
  // Not reached for the three enumerators; it gives the function a result on the path after the
  // switch.
  return kImportSwiad;
}

// Ticks the rows of --student (every row without it); false after a message naming an
// identifier the list does not have.
bool zaznacz(std::vector<WierszUcznia>& wiersze, const Opcje& opcje, Rozmowa& rozmowa) {
  // Without --student the ticks stay as the list brought them.
  if (opcje.students.empty()) {
    return true;
  }
  // Each tick is overwritten, not added to: for rows 3, 5 and 8 with --student 5 and 8 the ticks
  // become false, true, true.
  for (WierszUcznia& wiersz : wiersze) {
    wiersz.zaznaczony =
        std::find(opcje.students.begin(), opcje.students.end(), wiersz.id) != opcje.students.end();
  }
  // The second pass looks from the other side, for identifiers without a row. With --student 9 in
  // the same example it reports 9 and stops; the ticks are changed by then, but the callers give
  // up on false.
  for (const long long id : opcje.students) {
    if (std::none_of(wiersze.begin(), wiersze.end(),
                     [id](const WierszUcznia& w) { return w.id == id; })) {
      rozmowa.message("W bazie danych nie ma ucznia o identyfikatorze " + std::to_string(id) +
                          " (--list wypisuje uczniów).",
                      "Nieznany uczeń", Icon::Error);
      return false;
    }
  }
  return true;
}

// Four columns separated by tabs. A second name joins the last column after a space, so the number
// of columns stays the same with or without it.
void wypisz(const std::vector<WierszUcznia>& wiersze, std::ostream& out) {
  for (const WierszUcznia& w : wiersze) {
    out << w.id << '\t' << w.skrot << '\t' << w.kodKlasy << '\t' << w.nazwiskoImie
        << (w.drugieImie.empty() ? "" : " " + w.drugieImie) << '\n';
  }
}

int importujPoprzedniaWersje(FirebirdAttachment& DBMain, const Opcje& opcje,
                             CommandContext& context, Rozmowa& rozmowa) {
  UczniowieRoku uczniowie;
  if (!PrzygotujUczniowSwiad(DBMain, uczniowie, rozmowa)) {
    return kRefused;
  }
  // Listing ends the command before zaznacz, so --student is not checked together with --list and
  // nothing is imported.
  if (opcje.list) {
    wypisz(uczniowie.wiersze, context.out);
    return kSuccess;
  }
  if (!zaznacz(uczniowie.wiersze, opcje, rozmowa)) {
    return kRefused;
  }
  RodzajZOpcji wybor(opcje, context.err);
  TTablicaImportSwiad wybrani;
  if (!WybierzUczniowSwiad(uczniowie.wiersze, wybor, rozmowa, wybrani)) {
    return kRefused;
  }
  std::vector<WierszWzorow> wzory = wierszeWzorow(wybrani);
  // There is no window in which to choose rows, so each of them is ticked before the templates are
  // assigned.
  for (WierszWzorow& w : wzory) {
    w.zaznaczony = true;
  }
  if (!opcje.certificate.empty()) {
    PrzypiszWzor(wzory, TemplateKind::Certificate, opcje.certificate, rozmowa);
  }
  if (!opcje.sheet.empty()) {
    PrzypiszWzor(wzory, TemplateKind::Sheet, opcje.sheet, rozmowa);
  }
  if (!PrzygotujImportSwiad(wzory, rozmowa)) {
    return kRefused;
  }
  // The wrapper answers this from --grades when given, otherwise the conversation does. Any answer
  // but Yes means an import without grades.
  const bool oceny = rozmowa.ask(std::string(kPytanieOceny), std::string(kImportSwiad3Caption),
                                 Icon::Question, Buttons::YesNo) == Answer::Yes;
  return ImportujSwiad(DBMain, uczniowie.rokId, wybrani, oceny, rozmowa) == ImportOutcome::Done
             ? kSuccess
             : kRefused;
}

int importujKrv(ImportKrv rodzaj, FirebirdAttachment& DBMain, const Opcje& opcje,
                CommandContext& context, Rozmowa& rozmowa) {
  // Only the gradebook goes through this check, and it comes before the list is read, so it can
  // refuse --list as well.
  if (rodzaj == ImportKrv::Dziennik && !SprawdzOcenyDziennika(DBMain, rozmowa)) {
    return kRefused;
  }
  std::vector<WierszUcznia> wiersze;
  if (!ListaUczniowKrv(rodzaj, DBMain, wiersze, rozmowa)) {
    return kRefused;
  }
  if (opcje.list) {
    wypisz(wiersze, context.out);
    return kSuccess;
  }
  if (!zaznacz(wiersze, opcje, rozmowa)) {
    return kRefused;
  }
  // These two objects stand in for the dialogs that the import would open: one gives the kind of a
  // unit, the other accepts the declensions.
  RodzajZOpcji wybor(opcje, context.err);
  OdmianaBezZmian odmiana(context.err);
  return ImportujKrv(rodzaj, DBMain, wiersze, wybor, odmiana, rozmowa) == ImportOutcome::Done
             ? kSuccess
             : kRefused;
}

}  // namespace

bool isDatabaseImportFormat(std::string_view format) {
  return kFormaty.find(format) != kFormaty.end();
}

// Parses the options, builds the connection settings, obtains the password, connects, and hands
// the open connection to the import of the chosen format. Usage errors return before the password
// is read or a connection is tried.
int runDatabaseImport(const std::vector<std::string>& arguments, CommandContext& context) {
  Opcje opcje;
  if (const int code = parsujOpcje(arguments, opcje, context); code != kSuccess) {
    return code;
  }
  const ImportBazy& import = importBazy(opcje.baza);
  const HaslaSerwerow hasla = readHaslaSerwerow();
  UstawieniaPolaczenia ustawienia = UstawDomyslne(import, hasla);
  ustawienia.uzyjNiestandardowych = true;
  if (!opcje.serverKind.empty()) {
    WybierzRodzajSerwera(
        ustawienia,
        opcje.serverKind == "firebird" ? RodzajSerwera::Firebird : RodzajSerwera::Interbase, hasla);
  }
  // Set after the server kind, so the login and the database given by the user have the last word
  // over anything chosen with it.
  ustawienia.login = opcje.user;
  ustawienia.baza = opcje.plik;
  if (!opcje.host.empty()) {
    ustawienia.rodzajPolaczenia = RodzajPolaczenia::Zdalne;
    // The port is appended to the address: host "serwer" with port 3051 gives "serwer:3051", and
    // without a port the host stands alone.
    ustawienia.adres = opcje.port != 0 ? opcje.host + ":" + std::to_string(opcje.port) : opcje.host;
  }
  // With neither option the password stays as the settings above left it.
  if (opcje.passwordStdin || opcje.passwordPrompt) {
    std::optional<std::string> haslo;
    if (opcje.passwordStdin) {
      std::string line;
      // An empty line is accepted as an empty password; only a failed read leaves haslo without a
      // value and leads to the refusal below.
      if (std::getline(std::cin, line)) {
        if (line.ends_with('\r')) {
          line.pop_back();
        }
        haslo = line;
      }
    } else {
      haslo = hasloZTerminala(context.err);
    }
    if (!haslo) {
      context.rozmowa.message("Nie podano hasła do serwera baz danych.",
                              std::string(import.caption), Icon::Error);
      return kRefused;
    }
    ustawienia.haslo = *haslo;
  }
  // From here on the questions pass through the wrapper, so those that the options answer never
  // reach the user.
  OdpowiedziOpcji rozmowa(context.rozmowa, opcje, context.err);
  FirebirdAttachment DBMain;
  if (!Polacz(import, ustawienia, hasla, DBMain, rozmowa)) {
    return kRefused;
  }
  switch (opcje.baza) {
    case Baza::PoprzedniaWersja:
      return importujPoprzedniaWersje(DBMain, opcje, context, rozmowa);
    case Baza::Dziennik:
      return importujKrv(ImportKrv::Dziennik, DBMain, opcje, context, rozmowa);
    case Baza::Sekretariat:
      return importujKrv(ImportKrv::Sekretariat, DBMain, opcje, context, rozmowa);
  }
  return kRefused;
}

}  // namespace cenzurka
