/*
 * Holds the table of every command of the program and uses it both to run commands and to describe
 * them. runCommand() looks the typed name up and calls the row's function with the remaining
 * words, passing its exit code back unchanged. The same rows feed --help, the list of names and
 * the usage lines that CommandParser puts into its errors, so a command's wording is kept in one
 * place. Nothing here changes at run time: the table is constant, and output goes only to the
 * streams handed in. A few small helpers for quoting, list lookup and usage errors are shared with
 * the commands.
 */
#include "cli/commands.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#include "cli/account_commands.h"

namespace cenzurka {

namespace {

// One row of the table. Rows are filled by position, so the order of these fields is part of the
// table's format: three of them are string views, and swapping two would still compile. The views
// refer to string literals, which live as long as the program, so copies of them can be handed out
// freely.
struct Command {
  // Compared exactly, including case and hyphens. It should be unique, because the lookup stops at
  // the first match and a second row of the same name would be listed in the help but could not be
  // run.
  std::string_view name;
  // Display text only; nothing here parses it. An option added to this synopsis is not accepted
  // until the command's own parser defines it, and an option added there stays undocumented until
  // it is written here. Empty means that the command takes no arguments, which selects the other
  // sentence in usageLine() and drops the separating space in printHelp().
  std::string_view arguments;
  // Shown by --help only, never in a usage error. It is printed as one unwrapped line, so where a
  // row splits it into several adjacent literals, the space between two words has to be inside one
  // of the pieces.
  std::string_view description;
  // Parses its arguments with a CommandParser, whose usage line is the synopsis above.
  int (*run)(const std::vector<std::string>&, CommandContext&);
};

// The size is written out and must change with the rows. One row too many does not compile, but
// one too few does: the spare element would have an empty name and a null function, and an empty
// command name would then match it and call through null. The order of rows is the order in --help
// and commandNames(), while the lookup does not depend on it. Being constexpr, the table is ready
// before any code runs, so static initialisers elsewhere can't see it half built.
constexpr std::array<Command, 49> kCommands = {{
    {"init", "[--from KATALOG] [--admin-password-stdin]",
     "kopiuje dane instalacji do katalogu danych (istniejących plików nie nadpisuje), zakłada "
     "folder świadectwa i plik kont z kontem ADMINISTRATOR (hasło jest pytane w terminalu albo "
     "czytane ze standardowego wejścia z --admin-password-stdin; bez obu losowane i wypisywane "
     "raz, tylko na terminal)",
     runInit},
    {"units", "", "wypisuje jednostki: nazwa, tabulator, rodzaj szkoły", runUnits},
    {"classes", "JEDNOSTKA", "wypisuje klasy jednostki", runClasses},
    {"students", "JEDNOSTKA [KLASA]",
     "wypisuje pliki uczniów klasy, a bez KLASY całej jednostki: klasę, tabulator i plik "
     "(uszkodzone pliki zastępuje pustym dokumentem)",
     runStudents},
    {"add-student", "JEDNOSTKA KLASA NAZWISKO_I_IMIONA",
     "dodaje ucznia do klasy i wypisuje ścieżkę jego pliku", runAddStudent},
    {"get", "PLIK... POLE [--class JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]...",
     "wypisuje wartość pola, np. ./uczen/pesel; przy kilku plikach, klasie albo jednostce wiersz "
     "na plik: plik, tabulator, wartość",
     runGet},
    {"set", "PLIK POLE WARTOŚĆ", "zapisuje wartość pola (z regułą twardych spacji)", runSet},
    {"attr", "PLIK wzor|wzorArkusza|czyGotowe [WARTOŚĆ]",
     "wypisuje albo ustawia atrybut dokumentu; czyGotowe przyjmuje True albo False", runAttr},
    {"average", "PLIK... [--class JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]...",
     "wypisuje średnią ocen ucznia z dwoma miejscami po kropce; przy kilku plikach, klasie albo "
     "jednostce wiersz na plik: plik, tabulator, średnia",
     runAverage},
    {"repair-endings", "PLIK", "naprawia końcówki rodzaju i promocji w pliku ucznia",
     runRepairEndings},
    {"templates", "[--kind swiadectwo|arkusz] [--school-kind RODZAJ] [--only-new]",
     "wypisuje wzory z katalogu: nazwa, tabulator, opis", runTemplates},
    {"bind", "PLIK WZÓR STRONA", "pokazuje w pliku ucznia wskazaną stronę wzoru", runBind},
    {"render",
     "PLIK [-o WYNIK.html] | PLIK... [--class JEDNOSTKA/KLASA]... [--unit JEDNOSTKA]... -o KATALOG",
     "wypisuje (albo zapisuje) stronę HTML pliku ucznia, tę wskazaną w jego drugim wierszu; przy "
     "kilku plikach, klasie albo jednostce zapisuje strony w KATALOG i wypisuje wiersz na plik: "
     "plik, tabulator, zapisana strona",
     runRender},
    {"add-template",
     "NAZWA --pages N --school-kind RODZAJ [--copy-of WZÓR] [--format A4|A3] [--sheet] "
     "[--descriptive] [--common] [--description OPIS]",
     "dodaje wzór z pustymi stronami albo kopię gotowego wzoru", runAddTemplate},
    {"delete-template", "NAZWA", "usuwa wzór, którego nie używa żaden uczeń", runDeleteTemplate},
    {"add-unit", "NAZWA --kind RODZAJ [--no-auto-promotion] [--all-templates]",
     "dodaje jednostkę o danym rodzaju szkoły i wypisuje jej nazwę po poprawieniu; jak w oknie "
     "jednostek nowa jednostka stosuje automatyczną promocję i tylko nowe wzory, chyba że podano "
     "--no-auto-promotion albo --all-templates (--only-new jest przyjmowane dla zgodności)",
     runAddUnit},
    {"rename-unit", "STARA NOWA", "zmienia nazwę jednostki i wypisuje nową", runRenameUnit},
    {"delete-unit", "NAZWA", "przenosi jednostkę bez klas do kosza (pyta o zgodę)", runDeleteUnit},
    {"add-class", "JEDNOSTKA NAZWA", "dodaje klasę i wypisuje jej nazwę", runAddClass},
    {"rename-class", "JEDNOSTKA STARA NOWA", "zmienia nazwę klasy i wypisuje nową", runRenameClass},
    {"delete-class", "JEDNOSTKA NAZWA", "przenosi klasę bez uczniów do kosza (pyta o zgodę)",
     runDeleteClass},
    {"rename-student", "JEDNOSTKA KLASA STARE NOWE [--class NOWA_KLASA]",
     "zmienia nazwisko i imiona ucznia albo przenosi go do innej klasy; wypisuje ścieżkę pliku",
     runRenameStudent},
    {"delete-student", "JEDNOSTKA KLASA NAZWISKO_I_IMIONA",
     "usuwa plik ucznia na zawsze (pyta o zgodę)", runDeleteStudent},
    {"assign", "JEDNOSTKA KLASA NAZWISKO_I_IMIONA [--certificate WZÓR] [--sheet WZÓR]",
     "przypisuje uczniowi wzór świadectwa i/lub arkusza ocen", runAssign},
    {"assign-bulk", "JEDNOSTKA --class KLASA... (--certificate WZÓR | --sheet WZÓR)",
     "przypisuje wzór wszystkim uczniom wskazanych klas (zablokowanych świadectw nie zmienia)",
     runAssignBulk},
    {"set-service-key", "[--off]",
     "zapisuje skrót klucza logowania serwisowego czytanego z terminala albo ze standardowego "
     "wejścia; --off wyłącza logowanie serwisowe",
     runSetServiceKey},
    {"promote",
     "[--leaving JEDNOSTKA/KLASA]... [--new-classes JEDNOSTKA=N]... "
     "[--not-promoted JEDNOSTKA/KLASA/UCZEŃ]... [--promoted JEDNOSTKA/KLASA/UCZEŃ]... "
     "[--rename JEDNOSTKA/KLASA=NOWA]... [--clear-grades yes|no]",
     "promocja do następnego roku szkolnego, po automatycznej kopii w archiwum/auto; domyślnie "
     "żadna klasa nie kończy szkoły, każda jednostka dostaje 3 nowe klasy pierwsze, promocji nie "
     "dostają uczniowie, których dokument tak podaje, a klasy dostają proponowane nazwy (1a -> "
     "2a); bez --clear-grades pyta, czy wyczyścić oceny",
     runPromote},
    {"apply-shared", "JEDNOSTKA [KLASA]",
     "przepisuje dane wspólne wszystkim uczniom: bez KLASA dane jednostki w każdej jej klasie, z "
     "KLASA dane tej klasy",
     runApplyShared},
    {"transfer", "PLIK --column N --to sheet|certificate",
     "przepisuje oceny ze świadectwa do kolumny N arkusza ocen (sheet) albo z kolumny N na "
     "świadectwo (certificate)",
     runTransfer},
    {"lock", "PLIK", "oznacza świadectwo ucznia jako gotowe i blokuje jego edycję (pyta o zgodę)",
     runLock},
    {"unlock", "PLIK", "odblokowuje edycję świadectwa ucznia (pyta o zgodę)", runUnlock},
    {"backup", "ARCHIWUM.CZK [--phrases] [--templates]",
     "archiwizuje dane uczniów i konta, z --phrases także frazy, z --templates także wzory i "
     "obrazki (pyta, czy zastąpić istniejący plik)",
     runBackup},
    {"restore", "ARCHIWUM.CZK [--phrases] [--templates]",
     "zastępuje dane uczniów i konta zawartością archiwum, po automatycznej kopii w "
     "archiwum/auto; z --phrases frazy z archiwum trafiają do list przy następnym uruchomieniu, "
     "z --templates wzory i obrazki są zastępowane (pyta o zgodę)",
     runRestore},
    {"auto-archive", "ETYKIETA",
     "robi automatyczną kopię danych, np. „Promocja” albo „Import z SOU”, i wypisuje ścieżkę "
     "archiwum",
     runAutoArchive},
    {"print",
     "JEDNOSTKA [--class KLASA]... [--student UCZEŃ]... [--all-classes] [--sheet] "
     "[--from A --to B] [--by-pages|--by-students] [--paper A4|A3] [--landscape|--portrait] "
     "[--shift-top MM] [--shift-left MM] [--guilloche|--no-guilloche] "
     "[--lighter-dots|--no-lighter-dots] [--dots|--no-dots] [--signatures|--no-signatures] "
     "[--dash-empty|--no-dash-empty] [--column N] "
     "[--font NAZWA [--bold|--no-bold] [--italic|--no-italic]|--no-font] [--pdf WYNIK.pdf] "
     "[--html WYNIK.html] [--pdf-dir KATALOG [--split class|student]]",
     "drukuje świadectwa (z --sheet arkusze ocen) wybranych uczniów do pliku PDF i/lub do "
     "dokumentu wydruku HTML; z --pdf-dir (i --all-classes: wszystkie klasy jednostki) każda "
     "klasa trafia do pliku KATALOG/KLASA.pdf, a z --split student każdy uczeń do pliku "
     "KATALOG/KLASA/UCZEŃ.pdf, drukowanych kolejnymi zadaniami po najwyżej 80 stron; ustawienia, "
     "których nie podano, są brane z cenzurka.ini",
     runPrint},
    {"reprint",
     "ARCHIWUM.CZK --student NAZWISKO_I_IMIONA [--duplicate] [ustawienia wydruku jak w print] "
     "--pdf WYNIK.pdf",
     "drukuje do pliku PDF świadectwa ucznia z archiwum wykonanego z wzorami (ARCHIWUM to ścieżka "
     "albo nazwa pliku w folderze archiwów), z --duplicate z napisem DUPLIKAT; wzory programu "
     "pozostają bez zmian",
     runReprint},
    {"print-list",
     "by-name|by-average|by-number|student|class JEDNOSTKA [--class KLASA]... "
     "[--student UCZEŃ]... [--decimal ,|.] -o WYNIK.html",
     "zapisuje listę HTML wybranych uczniów (wszystkich uczniów wskazanych klas albo całej "
     "jednostki): listę według nazwiska, średniej albo numeru w dzienniku, oceny końcowe "
     "jednego ucznia (student) albo tabelę ocen klasy (class; przy kilku klasach każda trafia "
     "do pliku WYNIK-KLASA.html obok WYNIK.html); separator dziesiętny średnich domyślnie ,",
     runPrintList},
    {"phrases",
     "list [--json] | add GRUPA [--tone 0|1|2] [--for wszystkie|pierwsze|drugie|trzecie] FRAZA | "
     "delete GRUPA FRAZA",
     "frazy ocen opisowych: wypisuje je (grupa, ton, klasy, fraza), dodaje frazę do grupy (ton 2 i "
     "wszystkie klasy, gdy nie podano) albo usuwa ją (grupa bez fraz znika)",
     runPhrases},
    {"decline", "list | set NAZWA MIEJSCOWNIK | apply",
     "odmiana nazw miejscowości: wypisuje tabelę (nazwa, tabulator, miejscownik), zapisuje "
     "miejscownik nazwy albo dopisuje do tabeli nowe nazwy z dokumentów uczniów i zamienia je w "
     "dokumentach na miejscowniki (zablokowanych świadectw nie zmienia)",
     runDecline},
    {"report",
     "certificates|class-ranking|class-averages|student-ranking|student-grades --unit JEDNOSTKA "
     "[--class KLASA | --level POZIOM] [--student UCZEŃ] [--simple] [--no-religion] "
     "[--date RRRR-MM-DD] (--json | --pdf WYNIK.pdf | --xlsx WYNIK.xlsx | --csv WYNIK.csv | "
     "--html WYNIK.html)",
     "zestawienie z gotowych świadectw: wykaz świadectw klasy, ranking klas poziomu, średnie w "
     "klasie, ranking uczniów klasy albo oceny opisowe ucznia (--simple: wydruk prosty, "
     "--no-religion: bez oceny z religii); --json wypisuje tabele i zmienne, pozostałe opcje "
     "zapisują wydruk albo eksport do pliku; data wydruku domyślnie dzisiejsza",
     runReport},
    {"download-templates", "[--yes|--no] [--repeat]",
     "pobiera wzory z serwera wzorów (sekcja PobieranieWzorow w cenzurka.ini) po zrobieniu "
     "kopii wzorów; o zastąpienie wzoru zmienionego przez użytkownika pyta, chyba że podano "
     "--yes (zastąp) albo --no (zostaw); --repeat: pierwsza odpowiedź obowiązuje dla "
     "następnych wzorów; po błędzie albo przerwaniu odtwarza kopię wzorów",
     runDownloadTemplates},
    {"templates-backup", "",
     "zapisuje kopię wzorów, obrazków i dokumentu projektowania do archiwum/auto/szablony.CZK "
     "i wypisuje jej ścieżkę",
     runTemplatesBackup},
    {"templates-restore", "",
     "odtwarza wzory, obrazki i dokument projektowania z archiwum/auto/szablony.CZK",
     runTemplatesRestore},
    {"complete-grades", "JEDNOSTKA KLASA [--student UCZEŃ] --map SLOT=POZYCJA,...",
     "uzupełnia świadectwa ocenami z dziennika: przedmiot z dziennika nr SLOT (1-40) trafia na "
     "pozycję świadectwa (1-38 albo religia); kolejni uczniowie tego samego wzoru dostają "
     "przypisanie zapamiętane po przedmiotach (pytanie o zastąpienie ocen: --yes)",
     runCompleteGrades},
    {"bind-subjects", "JEDNOSTKA KLASA [--student UCZEŃ] --names POZYCJA=NAZWA,...",
     "przypisuje ocenionym pozycjom świadectwa nazwy przedmiotów z dziennika (pytanie o "
     "zastąpienie przypisania: --yes)",
     runBindSubjects},
    {"number", "JEDNOSTKA KLASA --page P [--student UCZEŃ]",
     "wpisuje numery z dziennika (kolejność na liście klasy) do kolumn arkusza ze strony P",
     runNumber},
    {"bulk-to-sheet", "JEDNOSTKA KLASA --column N",
     "przepisuje oceny z gotowych (zablokowanych) świadectw klasy do kolumny N arkusza ocen "
     "(pytanie o kontynuację: --yes)",
     runBulkToSheet},
    {"import",
     "classes|edu|sou|qnt|hermes|recruitment PLIK [--unit JEDNOSTKA] [--school N] [--level N] "
     "[--kind RODZAJ] [--replace yes|no [--repeat]] | previous-version|gradebook|office BAZA "
     "[--host HOST [--port PORT]] [--user LOGIN] [--server-kind interbase|firebird] "
     "[--password-stdin | --password-prompt] [--list | --all | --student ID...] [--grades "
     "yes|no] [--certificate WZÓR] [--sheet WZÓR] [--achievements yes|no]",
     "importuje uczniów z archiwum klas (classes), pliku EDU (edu: jednostka nr N pliku, "
     "domyślnie 1, do JEDNOSTKI; na pytanie o kolejne jednostki odpowiada --yes/--no), pliku SOU "
     "(sou), tabeli programu QNT (qnt: JEDNOSTKA to nazwa placówki każdego kodu jednostki, "
     "domyślnie sam kod), pliku Hermesa (hermes: klasy poziomu N, domyślnie 3) albo skoroszytu "
     "Naboru PCSS (recruitment: do JEDNOSTKI rodzaju RODZAJ, oba wymagane); nowe jednostki "
     "dostają RODZAJ, domyślnie Inna; --replace odpowiada na pytanie o zastąpienie istniejącego "
     "ucznia, z --repeat bez pytania o następnych; z bazy Firebird (--kind i --replace jak wyżej) "
     "poprzedniej wersji (previous-version: najnowszy rok z uczniami, --certificate i --sheet "
     "przypisują wzory, --grades odpowiada na pytanie o oceny), Dziennika KRV (gradebook) albo "
     "Ruvadurovuvu (office: --achievements odpowiada na pytanie o osiągnięcia); bez --host plik "
     "bazy otwierany jest bezpośrednio; hasło ze standardowego wejścia, z terminala albo domyślne "
     "hasło rodzaju serwera z cenzurka.ini; --list wypisuje uczniów bazy: identyfikator, "
     "jednostka, klasa, nazwisko i imię",
     runImport},
    {"export", "classes|sou|edu PLIK --class JEDNOSTKA/KLASA... [--answers PLIK.json]",
     "eksportuje uczniów wskazanych klas do archiwum klas (classes), pliku SOU (sou) albo pliku "
     "EDU (edu) i wypisuje ścieżkę pliku; odpowiedzi wymagane przez plik SOU bierze z pliku "
     "--answers ({\"grupa\": {\"kategoria\": {\"pytanie\": \"odpowiedź\"}}}) albo zapamiętane "
     "przy poprzednim eksporcie, a brakujące wypisuje i odmawia eksportu; o zastąpienie "
     "istniejącego pliku pyta (--yes/--no)",
     runExport},
}};

// Returns a pointer into the constant table, or null for an unknown name. The pointer stays valid
// for the whole run and the caller owns nothing. Both callers test for null, since they treat an
// unknown name differently: usageLine() still returns a sentence, while runCommand() reports a
// usage error.
const Command* find(std::string_view name) {
  const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const Command& c) { return c.name == name; });
  // The end iterator must not be dereferenced, so it is turned into null first. `&*` makes a plain
  // pointer of the iterator, which std::array does not promise to be one itself.
  return command == kCommands.end() ? nullptr : &*command;
}

}  // namespace

// For "units", whose synopsis is empty, this gives "polecenie units nie przyjmuje argumentów"; for
// "lock" it gives "polecenie lock przyjmuje argumenty: PLIK". The sentence has no newline, because
// callers put it after a problem and "; " or pass it on as a whole reason.
std::string usageLine(std::string_view name) {
  const Command* command = find(name);
  // The null test has to come first, as the second half reads through the pointer. An unknown name
  // gets the same sentence as a command without arguments rather than an error, so the name given
  // to a CommandParser must be spelled exactly as in the table.
  if (command == nullptr || command->arguments.empty()) {
    return "polecenie " + std::string(name) + " nie przyjmuje argumentów";
  }
  return "polecenie " + std::string(name) +
         " przyjmuje argumenty: " + std::string(command->arguments);
}

// Names come in table order, not sorted. The vector is new on each call, but its elements view the
// table's literals, so they remain valid after the vector is gone.
std::vector<std::string_view> commandNames() {
  std::vector<std::string_view> names;
  for (const Command& command : kCommands) {
    names.push_back(command.name);
  }
  return names;
}

// The short form that badUsage() prints below its reason. It only points to --help, because the
// full list of commands would push the reason off the screen.
void printUsage(std::ostream& err) {
  err << "Użycie: cenzurka-cli [--data-root KATALOG] [--yes|--no] POLECENIE [ARGUMENTY...]\n"
         "Lista poleceń: cenzurka-cli --help\n";
}

void printHelp(std::ostream& out) {
  // The synopsis line repeats the one in printUsage(), and the global options are plain text
  // rather than table rows, so a change to them has to be made by hand in both functions.
  out << "Użycie: cenzurka-cli [--data-root KATALOG] [--yes|--no] POLECENIE [ARGUMENTY...]\n"
         "\n"
         "Opcje:\n"
         "  --data-root KATALOG  katalog danych (domyślnie katalog programu)\n"
         "  --yes                odpowiada „tak” na pytania programu\n"
         "  --no                 odpowiada „nie” na pytania programu\n"
         "  --help               wypisuje tę pomoc\n"
         "Bez --yes i --no pytania są zadawane w terminalu; gdy go nie ma, odpowiedź brzmi "
         "„nie”.\n"
         "\n"
         "Polecenia:\n";
  // Takes each command from the table, so a new row appears in the help with no change here. The
  // row for "lock" becomes "  lock PLIK" with its description on the next line, indented by six
  // spaces.
  for (const Command& command : kCommands) {
    out << "  " << command.name;
    // Without this test a command with no arguments would end in a trailing space.
    if (!command.arguments.empty()) {
      out << ' ' << command.arguments;
    }
    out << "\n      " << command.description << '\n';
  }
  // The exit codes are typed out here and must be kept equal to the values of ExitCode, on which
  // scripts calling the program can rely.
  out << "\n"
         "PLIK to ścieżka pliku ucznia (.xml). Komunikaty programu trafiają na standardowe "
         "wyjście błędów jako „tytuł: treść”.\n"
         "Kod wyjścia: 0 - wykonano, 1 - operacja odrzucona, 2 - błędne wywołanie.\n";
}

// A linear search comparing whole strings byte by byte, so case matters, and so does the way an
// accented letter is encoded. An empty list gives false.
bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The text goes in unchanged, and quotation marks already inside it are not escaped, so the result
// is for messages and not for reading back. In UTF-8 each of the two marks takes three bytes: a
// two-letter ASCII name becomes eight bytes long, which matters if the result is ever padded or
// cut by size().
std::string inQuotes(std::string_view text) {
  return "„" + std::string(text) + "”";
}

// The common end of every usage error here, whether the command is unknown or CommandParser
// refused its arguments. It writes to `err` alone, so redirected results in `out` stay free of
// error text. The exit code is returned so that a caller can report and leave in one statement, as
// runCommand() does.
int badUsage(CommandContext& context, const std::string& reason) {
  context.err << "cenzurka-cli: " << reason << '\n';
  printUsage(context.err);
  return kBadUsage;
}

// The function's result is returned as it is, so each command decides between success, refusal and
// bad usage itself. Exceptions are not caught here and reach the caller.
int runCommand(const Invocation& invocation, CommandContext& context) {
  const Command* command = find(invocation.command);
  // An empty command name ends here too, because no row has an empty name; the message then shows
  // a pair of quotation marks with nothing between them.
  if (command == nullptr) {
    return badUsage(context, "nieznane polecenie " + inQuotes(invocation.command));
  }
  // Only the words after the command's name are passed, so a command's parser sees its first
  // argument first. The pointer needs no test because each row of the table names a function.
  return command->run(invocation.arguments, context);
}

}  // namespace cenzurka
