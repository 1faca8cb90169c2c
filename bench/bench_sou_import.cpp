// Imports a generated SOU file of 1,000 students (20 classes, 16 grades and the behaviour each,
// two guardians) into an empty data root, as the main window's SOU import does, and prints the
// wall-clock time per student (per_student).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/silent_rozmowa.h"
#include "exchange/import_run.h"
#include "exchange/sou_import.h"
#include "store/encoding.h"
#include "store/paths.h"

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

// The import file is generated once, and each iteration reads it into a data root rebuilt while
// the clock is stopped. A dialog and a kind chooser made for the benchmark stand in for the user,
// so the import runs through without waiting. Outcome and message count are checked on each
// iteration, and a mismatch throws instead of reporting a time.
constexpr int kClasses = 20;
constexpr int kStudentsPerClass = 50;
constexpr int kStudents = kClasses * kStudentsPerClass;

class FixedKind : public WyborJednostki {
 public:
  // Gives the same answer whatever is asked, so the import does not stop for a choice.
  std::string rodzajJednostki(const std::string&) override { return "Liceum Ogólnokształcące"; }
};

std::string souFile() {
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<DANE_SOU>\r\n";
  for (int c = 0; c < kClasses; ++c) {
    for (int s = 0; s < kStudentsPerClass; ++s) {
      // A running number from 0 to 999 over all classes, so surnames differ throughout: c = 2 and
      // s = 5 give 105.
      const std::string n = std::to_string(c * kStudentsPerClass + s);
      text += "<UCZEN nazwisko=\"Żółkiewski" + n +
              "\" imie=\"Łukasz\" imie2=\"Jan\" pesel=\"0528120" + n +
              "\" data_ur=\"2005-08-12\" msc_ur=\"Kraków\" msc_ur_m=\"Krakowie\" "
              "woj_ur=\"małopolskie\"><ADRES_U ulica=\"Długa\" nr_domu=\"3\" nr_lok=\"4\" "
              "miejscowosc=\"Wieliczka\" poczta=\"Kraków\" kod=\"30-001\"/><SRODOWISKO>"
              "<OPIEKUN stopien_pokrew=\"matka\" imie=\"Ewa\" nazwisko=\"Żółkiewska\"><ADRES_O "
              "ulica=\"Długa\" nr_domu=\"3\" miejscowosc=\"Kraków\" poczta=\"Kraków\" "
              "kod=\"30-001\"/></OPIEKUN><OPIEKUN stopien_pokrew=\"ojciec\" imie=\"Adam\" "
              "nazwisko=\"Żółkiewski\"/></SRODOWISKO><SZKOLA skrot=\"LO 2\" nazwa=\"II Liceum "
              "Ogólnokształcące\" numer=\"2\" patron=\"Jana Kochanowskiego\"><ADRES_S "
              "woj=\"małopolskie\" msc_m=\"Krakowie\" miejscowosc=\"Kraków\"/><MIEJSCE poziom=\"" +
              std::to_string(c / 5 + 1) + "\" symbol=\"" + static_cast<char>('a' + c % 5) +
              "\" rok_szk_o=\"2024\" profil=\"ogólny\" nr_ku=\"" + n + "\"/><ARKUSZ_OCEN>";
      for (int g = 1; g <= 16; ++g) {
        // Grades run from 2 to 6: g = 1 and s = 0 give 3, while g = 4 and s = 0 give 6.
        text += "<OCENA nazwa_zajec=\"Przedmiot " + std::to_string(g) + "\" wartosc=\"" +
                std::to_string((g + s) % 5 + 2) + "\"/>";
      }
      text +=
          "<OCENA nazwa_zajec=\"Zachowanie\" wartosc=\"5\"/></ARKUSZ_OCEN></SZKOLA></UCZEN>\r\n";
    }
  }
  // The bytes must match the encoding declared in the first line of the text, so the conversion is
  // done last, over the whole of it.
  return utf8ToCp1250(text + "</DANE_SOU>\r\n");
}

void BM_ImportSou(benchmark::State& state) {
  const fs::path root =
      fs::temp_directory_path() / ("cenzurka-bench-sou-" + std::to_string(::getpid()));
  const fs::path file =
      fs::temp_directory_path() / ("cenzurka-bench-sou-" + std::to_string(::getpid()) + ".sou");
  // Binary mode keeps the converted bytes and line ends as they are. The stream is a temporary, so
  // the file is closed before the import opens it.
  std::ofstream(file, std::ios::binary) << souFile();
  for (auto _ : state) {
    state.PauseTiming();
    // Removes the students of the previous iteration, so each import meets an empty root. The
    // import file lies beside the root and survives this.
    fs::remove_all(root);
    fs::create_directories(root / "szablony");
    fs::create_directories(root / fsPath(kSwiadectwa));
    fs::copy_file(fs::path(CENZURKA_SOURCE_DATA_DIR) / "szablony" / "puste_swiadectwo.xml",
                  root / "szablony" / "puste_swiadectwo.xml");
    setDataRoot(root);
    SilentRozmowa rozmowa;
    FixedKind kind;
    state.ResumeTiming();
    // A complete import is expected to give exactly one message; the dialog is created anew in
    // each iteration, so earlier messages do not add up.
    if (importujSou(file, kind, rozmowa) != ImportOutcome::Done || rozmowa.messages != 1) {
      throw std::runtime_error("the SOU import did not go through");
    }
  }
  state.counters["students"] = kStudents;
  // Two iterations import 2,000 students, so 3 s in total would show as 1.5 ms each.
  state.counters["per_student"] =
      benchmark::Counter(static_cast<double>(kStudents) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(root);
  fs::remove(file);
}
BENCHMARK(BM_ImportSou)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
