// Crash safety of the data root: runs the mutating commands of the real cenzurka-cli on a
// generated school and stops them half way — at each rename and flush to disk in turn
// (CENZURKA_FAULT_AT) and by SIGKILL at random moments — then lets the next command's start-up
// recovery run and checks what a school would lose: every file holds its content from before or
// after the operation and parses, no student is gone, nothing temporary is left, the accounts
// and settings are whole, and running the operation again ends where an uninterrupted run ends.
//
//   fault_injection --short          a sample of the stops, for ctest
//   fault_injection --long [--kills N] [--max-points M] [--seed S]
//       every stop point (at most M of an operation, spread evenly), then random kills up to N
//
// The last line is the summary: "kills N, mid-write N, damaged N, lost N, temp left N". The exit
// code is 0 when damaged, lost and temp left are all 0.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/student_paths.h"
#include "store/writer_marker.h"
#include "store/xml_parser.h"
#include "support/run_process.h"

extern char** environ;

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Snapshot = std::map<std::string, std::string>;

// What the checks look at: the data and settings, not the archives (they carry times).
constexpr std::string_view kWatched[] = {"świadectwa", "szablony", "pictures", "frazy"};
constexpr std::string_view kWatchedFiles[] = {"cenzurka.dbp", "cenzurka.ini", "recent.ini",
                                              "odmiana.ini"};

std::string readFile(const fs::path& file) {
  std::string bytes;
  readWholeFile(file, bytes);
  return bytes;
}

Snapshot snapshot(const fs::path& root) {
  Snapshot result;
  for (const std::string_view folder : kWatched) {
    const fs::path top = root / fsPath(folder);
    std::error_code error;
    for (fs::recursive_directory_iterator it(top, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = utf8(it->path().lexically_relative(root).generic_u8string());
      if (it->is_directory()) {
        result[name + "/"] = "";
      } else {
        result[name] = readFile(it->path());
      }
    }
  }
  for (const std::string_view file : kWatchedFiles) {
    const fs::path path = root / fsPath(file);
    if (fs::exists(path)) {
      result[std::string(file)] = readFile(path);
    }
  }
  return result;
}

bool isStudentFile(const std::string& name) {
  return name.starts_with("świadectwa/") && name.ends_with(".xml") &&
         std::count(name.begin(), name.end(), '/') == 3;
}

// A student is its unit and its name; promotion moves students between classes.
std::set<std::string> students(const Snapshot& state) {
  std::set<std::string> result;
  for (const auto& [name, bytes] : state) {
    if (isStudentFile(name)) {
      const std::string rest = name.substr(name.find('/') + 1);
      result.insert(rest.substr(0, rest.find('/')) + "/" + rest.substr(rest.rfind('/') + 1));
    }
  }
  return result;
}

// Everything an interrupted write may leave: temporary copies, markers (of a journal or of a
// writer), folders waiting beside their place, half-written archives.
std::vector<std::string> leftovers(const fs::path& root) {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = utf8(it->path().filename());
    const std::string relative = utf8(it->path().lexically_relative(root).generic_u8string());
    if (isTemporaryCopy(name) || name.ends_with(".poprzednie") || name.ends_with(".odtwarzane") ||
        name.ends_with(".w-toku") || relative.starts_with(std::string(kZnacznikiZapisu) + "/")) {
      found.push_back(relative);
    } else if (relative.starts_with("archiwum/") && it->is_regular_file()) {
      std::vector<std::string> entries;
      if (!name.ends_with(".CZK") || !listZipEntries(it->path(), entries)) {
        found.push_back(relative);
      }
    }
  }
  return found;
}

// Files that hold neither their content from before nor from after, or do not parse.
std::vector<std::string> damaged(const Snapshot& before, const Snapshot& after,
                                 const Snapshot& now) {
  std::vector<std::string> found;
  std::set<std::string> names;
  for (const Snapshot* state : {&before, &after, &now}) {
    for (const auto& entry : *state) {
      names.insert(entry.first);
    }
  }
  for (const std::string& name : names) {
    if (name.ends_with("/")) {
      continue;  // folders: whatever they hold is checked file by file
    }
    const auto value = [&name](const Snapshot& state) -> std::optional<std::string> {
      const auto entry = state.find(name);
      return entry == state.end() ? std::nullopt : std::optional(entry->second);
    };
    const auto current = value(now);
    if (current != value(before) && current != value(after)) {
      found.push_back(name);
    }
  }
  return found;
}

// The state with the one difference a rerun may make in a document that is not a difference in
// its data: an element emptied once is written "<a></a>", loaded and saved again "<a/>".
Snapshot normalized(Snapshot state) {
  static const std::regex emptyElement(R"(<([A-Za-z_][A-Za-z0-9_.-]*)([^<>]*)></\1>)");
  for (auto& [name, bytes] : state) {
    if (name.ends_with(".xml")) {
      bytes = std::regex_replace(bytes, emptyElement, "<$1$2/>");
    }
  }
  return state;
}

// A whole operation that must land entirely before or entirely after.
bool atomicState(const Snapshot& before, const Snapshot& after, const Snapshot& now) {
  return now == before || now == after;
}

struct Operation {
  std::string name;
  std::vector<std::string> arguments;  // after --data-root ROOT
  bool atomic = false;                 // all or nothing (restore, promotion)
  bool rerunOnlyFromBefore = false;    // running it twice does it twice (promotion)
};

struct Figures {
  long kills = 0;
  long midWrite = 0;
  long damaged = 0;
  long lost = 0;
  long tempLeft = 0;
  long rerunDiffers = 0;
};

class Harness {
 public:
  Harness(fs::path work, unsigned seed) : work_(std::move(work)), random_(seed) {}

  void buildSchool();
  void prepare(const Operation& operation);
  // How many fault points an uninterrupted run passes (it aborts at any point up to that).
  long countFaultPoints(const Operation& operation);
  // Runs the operation on a fresh copy and stops it with the fault point `faultAt` (0: kill after
  // `delay`). False when the run ended on its own (no stop happened).
  bool interruptedRun(const Operation& operation, long faultAt, Clock::duration delay);
  Clock::duration duration() const { return duration_; }
  const Figures& figures() const { return figures_; }
  std::mt19937& random() { return random_; }
  std::vector<Operation> operations() const;

 private:
  fs::path root() const { return work_ / "dane"; }
  fs::path base() const { return work_ / "szkoła"; }
  std::vector<std::string> cliArguments(const Operation& operation) const;
  void freshCopy() const;
  void report(const std::string& what) const { std::cerr << "  " << what << '\n'; }

  fs::path work_;
  std::mt19937 random_;
  std::string templateName_;
  std::string sheetName_;
  Snapshot before_;
  Snapshot after_;
  Clock::duration duration_{};
  Figures figures_;
};

void check(bool ok, const std::string& what) {
  if (!ok) {
    throw std::runtime_error(what);
  }
}

test::ProcessResult cli(const fs::path& root, std::vector<std::string> arguments,
                        const test::Environment& environment = {}, std::string_view input = {}) {
  arguments.insert(arguments.begin(), {"--data-root", utf8(root)});
  return test::runCli(arguments, input, environment);
}

// The school: two units, ten classes, 204 students with names, grades and school years, the
// templates bound, shared values to spread and places to decline.
void Harness::buildSchool() {
  fs::remove_all(work_);
  fs::create_directories(work_);
  test::ProcessResult made =
      cli(base(), {"init", "--from", CENZURKA_SOURCE_DATA_DIR, "--admin-password-stdin"}, {},
          "Próba-123!\n");
  check(made.exitCode == 0, "init: " + made.err);
  const auto firstTemplate = [this](const char* kind) {
    const test::ProcessResult listed =
        cli(base(), {"templates", "--kind", kind, "--school-kind", "Szkoła podstawowa"});
    check(listed.exitCode == 0 && !listed.out.empty(), "templates: " + listed.err);
    return listed.out.substr(0, listed.out.find('\t'));
  };
  templateName_ = firstTemplate("swiadectwo");
  sheetName_ = firstTemplate("arkusz");

  setDataRoot(base());
  struct UnitPlan {
    std::string name;
    std::string kind;
    std::vector<std::string> classes;
    int perClass;
  };
  const std::vector<UnitPlan> units = {
      {"Szkoła Podstawowa nr 1", "Szkoła podstawowa", {"1a", "2a", "3a", "4a", "5a", "6a"}, 18},
      {"Liceum Ogólnokształcące", "Liceum Ogólnokształcące", {"1a", "2a", "3a", "4a"}, 24}};
  const char* surnames[] = {"Nowak",    "Kowalska",    "Wiśniewski", "Wójcik",
                            "Kamińska", "Lewandowski", "Zieliński",  "Szymańska",
                            "Woźniak",  "Dąbrowski",   "Kozłowska",  "Jankowski"};
  const char* names[] = {"Jan", "Ewa", "Łukasz", "Zofia", "Michał", "Anna", "Piotr", "Małgorzata"};
  const char* places[] = {"Łódź", "Kraków", "Gniezno", "Zielona Góra", "Ełk", "Sopot"};
  int n = 0;
  for (const UnitPlan& unit : units) {
    fs::create_directories(unitFolder(unit.name));
    check(writeUnitSettings(unit.name, {unit.kind, true, false}).isOk(), "unit settings");
    // Unit settings and shared values share the file (ASCII values: it is Windows-1250).
    const std::string ini = readFile(unitFolder(unit.name) / "common.ini") +
                            "[Wspolne]\r\n./jednostka/nazwa=Szkola im. Marii Curie\r\n"
                            "./jednostka/miejscowosc=Gniezno\r\n";
    check(writeFileAtomically(unitFolder(unit.name) / "common.ini", ini).isOk(), "ini");
    for (const std::string& klasa : unit.classes) {
      fs::create_directories(classFolder(unit.name, klasa));
      for (int i = 0; i < unit.perClass; ++i, ++n) {
        const std::string display =
            std::string(surnames[n % 12]) + " " + names[(n / 12) % 8] + " " + std::to_string(n);
        check(createStudentDocument(unit.name, klasa, display).isOk(), "student " + display);
        const fs::path file = classFolder(unit.name, klasa) / fsPath(display + ".xml");
        TXMLParser document;
        check(document.load(file), "load " + display);
        document.writeField(pola::kPesel, std::to_string(10000000000LL + n * 7919LL));
        document.writeField("./jednostka/rok_szkolny1", "2025");
        document.writeField("./jednostka/rok_szkolny2", "2026");
        document.writeField(pola::kUczeszczalDoKlasy, "pierwszej");
        document.writeField("./uczen/miejscowosc_urodzenia", places[n % 6]);
        document.writeField(pola::kKreskalubnie, n % 17 == 0 ? "nie" : "-");
        for (int g = 1; g <= 10; ++g) {
          document.writeField(pola::numbered("./uczen/oceny/ocena", g),
                              std::to_string(2 + (n + g) % 5));
        }
        document.setCertificateTemplate(templateName_);
        check(document.save(file).isOk(), "save " + display);
      }
    }
  }
  // Files the imports read: new classes of thirty students each, with Polish letters.
  std::string edu = "<DANE><SZKOLA nazwa=\"Pierwsza\"><KLASA poziom=\"5\" oznaczenie=\"c\">";
  std::string sou = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><DANE>";
  for (int i = 0; i < 30; ++i) {
    const std::string name = std::string("nazwisko=\"") + surnames[i % 12] + "-Żak" +
                             std::to_string(i) + "\" imie=\"" + names[i % 8] + "\"";
    const std::string number = std::to_string(20000000000LL + i * 7919LL);
    edu += "<UCZEN " + name + " PESEL=\"" + number + "\"/>";
    sou += "<UCZEN " + name + " pesel=\"" + number +
           "\"><SZKOLA skrot=\"Gimnazjum Łąkowe\"><MIEJSCE poziom=\"1\" symbol=\"b\"/></SZKOLA>"
           "</UCZEN>";
  }
  std::string hermes = "<S nazwa=\"Gimnazjum Łąkowe\"><O nazwa=\"d\">";
  for (int i = 0; i < 30; ++i) {
    hermes += std::string("<U nazwisko=\"") + surnames[i % 12] + "-Ślęzak" + std::to_string(i) +
              "\" imie=\"" + names[i % 8] + "\" PESEL=\"" +
              std::to_string(30000000000LL + i * 7919LL) + "\"/>";
  }
  check(writeFileAtomically(work_ / "hermes.xml", utf8ToCp1250(hermes + "</O></S>")).isOk(),
        "hermes");
  check(writeFileAtomically(work_ / "dane.EDU", edu + "</KLASA></SZKOLA></DANE>").isOk(), "edu");
  check(writeFileAtomically(work_ / "dane.sou", utf8ToCp1250(sou + "</DANE>")).isOk(), "sou");
  {
    ZipWriter writer(work_ / "klasy.EXP");
    check(
        writer.addTree(classFolder("Liceum Ogólnokształcące", "3a"), "Liceum Ogólnokształcące/3b/")
            .isOk(),
        "class archive");
    check(writer.close().isOk(), "class archive");
  }

  // The archive a restore brings back: the same school a little changed, with templates.
  const fs::path other = work_ / "inna";
  fs::copy(base(), other, fs::copy_options::recursive);
  setDataRoot(other);
  for (const auto& entry : fs::recursive_directory_iterator(other / fsPath("świadectwa"))) {
    if (entry.path().extension() == ".xml") {
      TXMLParser document;
      check(document.load(entry.path()), "load");
      document.writeField("./uczen/oceny/ocena_zachowanie", "wzorowe");
      check(document.save(entry.path()).isOk(), "save");
    }
  }
  const test::ProcessResult archived =
      cli(other, {"--yes", "backup", utf8(work_ / "odtwarzane.CZK"), "--templates", "--phrases"});
  check(archived.exitCode == 0, "backup: " + archived.err);
  fs::remove_all(other);
  setDataRoot(base());
  // The copies of the school start with no writer's marker, as after a clean end.
  removeWriterMarkers();
}

std::vector<Operation> Harness::operations() const {
  const std::string unit = "Szkoła Podstawowa nr 1";
  const std::string student =
      utf8(root() / fsPath("świadectwa/" + unit + "/2a/Wiśniewski Łukasz 26.xml"));
  return {
      {"set", {"set", student, "./uczen/pesel", "99123112345"}},
      {"assign-bulk",
       {"assign-bulk", unit, "--class", "1a", "--class", "2a", "--class", "3a", "--sheet",
        sheetName_}},
      {"apply-shared", {"apply-shared", unit}},
      {"backup",
       {"--yes", "backup", utf8(root() / "archiwum" / "kopia.CZK"), "--templates", "--phrases"}},
      {"restore",
       {"--yes", "restore", utf8(work_ / "odtwarzane.CZK"), "--templates", "--phrases"},
       true},
      {"promote",
       {"--yes", "promote", "--leaving", "Liceum Ogólnokształcące/4a", "--clear-grades", "yes"},
       true,
       true},
      {"decline apply", {"decline", "apply"}},
      {"add-template",
       {"add-template", "Wzór próbny", "--pages", "2", "--school-kind", "Szkoła podstawowa",
        "--copy-of", templateName_}},
      {"import edu",
       {"import", "edu", utf8(work_ / "dane.EDU"), "--unit", unit, "--replace", "yes", "--repeat"}},
      {"import sou",
       {"import", "sou", utf8(work_ / "dane.sou"), "--kind", "Liceum Ogólnokształcące", "--replace",
        "yes", "--repeat"}},
      {"import classes", {"import", "classes", utf8(work_ / "klasy.EXP")}},
      {"import hermes",
       {"import", "hermes", utf8(work_ / "hermes.xml"), "--level", "2", "--kind", "Gimnazjum",
        "--replace", "yes", "--repeat"}},
      {"import recruitment",
       {"import", "recruitment",
        utf8(fs::path(CENZURKA_SOURCE_DATA_DIR) / ".." / "tests" / "fixtures" /
             "nabor_gimnazjum.xls"),
        "--unit", unit, "--kind", "Szkoła podstawowa", "--replace", "yes", "--repeat"}},
  };
}

std::vector<std::string> Harness::cliArguments(const Operation& operation) const {
  std::vector<std::string> arguments = {"--data-root", utf8(root())};
  arguments.insert(arguments.end(), operation.arguments.begin(), operation.arguments.end());
  return arguments;
}

void Harness::freshCopy() const {
  fs::remove_all(root());
  fs::copy(base(), root(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  // An archive to replace, as a user's earlier backup.
  fs::create_directories(root() / "archiwum");
}

// The state before and after an uninterrupted run, how long it takes and how many fault points
// it passes.
void Harness::prepare(const Operation& operation) {
  freshCopy();
  before_ = snapshot(root());
  const Clock::time_point start = Clock::now();
  const test::ProcessResult run = test::runCli(cliArguments(operation));
  duration_ = Clock::now() - start;
  check(run.exitCode == 0, operation.name + ": " + run.err);
  after_ = snapshot(root());
  check(after_ != before_ || operation.name == "backup", operation.name + " changed nothing");
  check(leftovers(root()).empty(), operation.name + " left files behind");
}

long Harness::countFaultPoints(const Operation& operation) {
  const auto aborts = [&](long n) {
    freshCopy();
    return test::runCli(cliArguments(operation), {}, {{"CENZURKA_FAULT_AT", std::to_string(n)}})
               .exitCode == 128 + SIGABRT;
  };
  long low = 0;  // aborts at every point up to low
  long high = 1;
  while (aborts(high)) {
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const long middle = (low + high) / 2;
    (aborts(middle) ? low : high) = middle;
  }
  std::cerr << operation.name << ": " << after_.size() << " files, "
            << std::chrono::duration_cast<std::chrono::milliseconds>(duration_).count() << " ms, "
            << low << " fault points\n";
  return low;
}

bool Harness::interruptedRun(const Operation& operation, long faultAt, Clock::duration delay) {
  freshCopy();
  const std::vector<std::string> arguments = cliArguments(operation);
  int status = 0;
  if (faultAt > 0) {
    status = test::runCli(arguments, {}, {{"CENZURKA_FAULT_AT", std::to_string(faultAt)}}).exitCode;
    if (status != 128 + SIGABRT) {
      return false;
    }
  } else {
    std::vector<std::string> words = {CENZURKA_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    check(::posix_spawn(&pid, words[0].c_str(), &actions, nullptr, argv.data(), environ) == 0,
          "spawn");
    posix_spawn_file_actions_destroy(&actions);
    std::this_thread::sleep_for(delay);
    const bool killed = ::kill(pid, SIGKILL) == 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!killed || !WIFSIGNALED(status)) {
      return false;
    }
  }
  ++figures_.kills;

  const Snapshot killedState = snapshot(root());
  if (!leftovers(root()).empty() || (killedState != before_ && killedState != after_)) {
    ++figures_.midWrite;
  }
  // Any command recovers first.
  const test::ProcessResult recovered = cli(root(), {"units"});
  const std::string where =
      operation.name + (faultAt > 0 ? " at fault point " + std::to_string(faultAt) : " killed");
  if (recovered.exitCode != 0) {
    ++figures_.damaged;
    report(where + ": the next command failed: " + recovered.err);
  }
  const Snapshot now = snapshot(root());
  std::vector<std::string> bad = damaged(before_, after_, now);
  if (operation.atomic && bad.empty() && !atomicState(before_, after_, now)) {
    bad.push_back("(a mix of before and after)");
  }
  for (const auto& [name, bytes] : now) {
    TXMLParser document;
    if (isStudentFile(name) && !document.load(root() / fsPath(name))) {
      bad.push_back(name + " (does not parse)");
    }
  }
  figures_.damaged += static_cast<long>(bad.size());
  for (const std::string& name : bad) {
    report(where + ": damaged " + name);
  }
  const std::set<std::string> expected = [&] {
    std::set<std::string> both;
    const std::set<std::string> a = students(before_);
    const std::set<std::string> b = students(after_);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                          std::inserter(both, both.begin()));
    return both;
  }();
  const std::set<std::string> present = students(now);
  for (const std::string& student : expected) {
    if (!present.contains(student)) {
      ++figures_.lost;
      report(where + ": lost " + student);
    }
  }
  const std::vector<std::string> left = leftovers(root());
  figures_.tempLeft += static_cast<long>(left.size());
  for (const std::string& name : left) {
    report(where + ": left " + name);
  }

  // Run again: the end state is that of an uninterrupted run.
  if (!operation.rerunOnlyFromBefore || now == before_) {
    test::runCli(arguments);
  }
  const Snapshot rerun = normalized(snapshot(root()));
  if (rerun != normalized(after_)) {
    ++figures_.rerunDiffers;
    ++figures_.damaged;
    for (const std::string& name : damaged(normalized(after_), normalized(after_), rerun)) {
      report(where + ": after a rerun differs " + name);
    }
  }
  return true;
}

int run(int argc, char** argv) {
  bool longForm = false;
  long kills = 1000;
  long maxPoints = 120;
  unsigned seed = std::random_device{}();
  fs::path work = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--long") {
      longForm = true;
    } else if (argument == "--short") {
      longForm = false;
    } else if (argument == "--kills" && i + 1 < argc) {
      kills = std::stol(argv[++i]);
    } else if (argument == "--max-points" && i + 1 < argc) {
      maxPoints = std::max(2L, std::stol(argv[++i]));
    } else if (argument == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (argument == "--work" && i + 1 < argc) {
      work = argv[++i];
    } else {
      std::cerr << "usage: fault_injection [--short|--long] [--kills N] [--max-points N] "
                   "[--seed S] [--work DIR]\n";
      return 2;
    }
  }
  // Aborts on purpose by the thousand: no core files.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  std::cerr << "seed " << seed << '\n';
  work /= "cenzurka-fault-" + std::to_string(::getpid());

  Harness harness(work, seed);
  harness.buildSchool();
  const std::vector<Operation> operations = harness.operations();
  // Random kills spread over the operations once every fault point has been tried.
  for (const Operation& operation : operations) {
    harness.prepare(operation);
    std::vector<long> points;
    if (longForm) {
      // Every point in turn; a long operation at most maxPoints of them, spread evenly, the
      // first and the last among them.
      const long count = harness.countFaultPoints(operation);
      for (long i = 0; i < std::min(count, maxPoints); ++i) {
        points.push_back(count <= maxPoints ? i + 1 : 1 + i * (count - 1) / (maxPoints - 1));
      }
    } else {
      points = {1, 16, 256};
    }
    for (const long n : points) {
      if (!harness.interruptedRun(operation, n, {})) {
        break;
      }
    }
    std::uniform_int_distribution<long> at(0, harness.duration().count());
    harness.interruptedRun(operation, 0, Clock::duration(at(harness.random())));
    std::cerr << operation.name << ": " << harness.figures().kills << " kills so far\n";
  }
  if (longForm) {
    for (std::size_t i = 0; harness.figures().kills < kills; i = (i + 1) % operations.size()) {
      harness.prepare(operations[i]);
      for (int k = 0; k < 25 && harness.figures().kills < kills; ++k) {
        std::uniform_int_distribution<long> at(0, harness.duration().count());
        harness.interruptedRun(operations[i], 0, Clock::duration(at(harness.random())));
      }
      std::cerr << operations[i].name << ": " << harness.figures().kills << " kills so far\n";
    }
  }
  fs::remove_all(work);
  const Figures& f = harness.figures();
  std::cout << "kills " << f.kills << ", mid-write " << f.midWrite << ", damaged " << f.damaged
            << ", lost " << f.lost << ", temp left " << f.tempLeft << std::endl;
  return f.damaged == 0 && f.lost == 0 && f.tempLeft == 0 ? 0 : 1;
}

}  // namespace
}  // namespace cenzurka

int main(int argc, char** argv) {
  try {
    return cenzurka::run(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "fault_injection: " << failure.what() << '\n';
    return 2;
  }
}
