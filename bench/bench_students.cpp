// Lists, loads and saves the students of a generated unit of 1,000 documents; the counters give
// the time per document.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "bench/silent_rozmowa.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

// 10 classes of 100 students give the 1,000 documents that the counters divide by and that the
// listing check expects, so the school and its measurements change together.
constexpr int kClasses = 10;
constexpr int kStudentsPerClass = 100;
constexpr int kStudents = kClasses * kStudentsPerClass;
constexpr std::string_view kUnit = "Szkoła Podstawowa nr 1";

// Two classes share each year: 0 gives "1a", 1 gives "1b" and 9 gives "5b". The sum 'a' + c % 2 is
// an int, so without the cast the letter would not be appended as a character.
std::string className(int c) {
  return std::to_string(c / 2 + 1) + static_cast<char>('a' + c % 2);
}

// A school with filled certificates and two sheet columns per student, as at the end of a year.
struct GeneratedSchool {
  fs::path root;
  std::vector<fs::path> files;

  GeneratedSchool() {
    root = fs::temp_directory_path() / ("cenzurka-bench-" + std::to_string(::getpid()));
    // The process id keeps simultaneous runs apart, but ids are reused, so a tree left under the
    // same name is cleared first.
    fs::remove_all(root);
    fs::create_directories(root / "szablony");
    fs::copy_file(fs::path(CENZURKA_SOURCE_DATA_DIR) / "szablony" / "puste_swiadectwo.xml",
                  root / "szablony" / "puste_swiadectwo.xml");
    // From here the store functions work inside the temporary tree. This has to come before the
    // first class is created.
    setDataRoot(root);
    static const char* kGrades[] = {"celujący", "bardzo dobry", "dobry", "dostateczny",
                                    "dopuszczający"};
    for (int c = 0; c < kClasses; ++c) {
      std::string klasa = className(c);
      if (!TFileFunctions::ZapewnijKlase(kUnit, klasa)) {
        throw std::runtime_error("cannot create class");
      }
      for (int s = 0; s < kStudentsPerClass; ++s) {
        const std::string name = "Nowak" + std::to_string(s) + " Anna Maria";
        if (!createStudentDocument(kUnit, klasa, name)) {
          throw std::runtime_error("cannot create student");
        }
        fs::path file = TFileFunctions::SciezkaUcznia(kUnit, klasa, name);
        // The += operator extends the file name itself; /= would add ".xml" as a further path
        // component.
        file += ".xml";
        TXMLParser document;
        document.load(file);
        document.writeField("./uczen/pesel", "08211512345");
        for (int n = 1; n <= 16; ++n) {
          document.writeField("./uczen/oceny/przedmiot" + std::to_string(n),
                              "Przedmiot nr " + std::to_string(n) + " w szkole");
          // The grade shifts with both subject and student: subject 1 of student 0 gets index 1,
          // "bardzo dobry", and subject 4 of student 1 wraps to index 0, "celujący".
          document.writeField("./uczen/oceny/ocena" + std::to_string(n), kGrades[(n + s) % 5]);
          for (int column = 1; column <= 2; ++column) {
            const std::string prefix = "./uczen/arkusz_ocen/semestr" + std::to_string(column);
            document.writeField(prefix + "/ocena" + std::to_string(n), kGrades[(n + s) % 5]);
          }
        }
        document.setCertificateTemplate("MEN-I/1/2");
        if (!document.save(file)) {
          throw std::runtime_error("cannot save student");
        }
        files.push_back(file);
      }
    }
  }
  ~GeneratedSchool() { fs::remove_all(root); }
};

// The school is built on the first call and shared by the benchmarks, then deleted when the static
// object is destroyed at program exit.
GeneratedSchool& school() {
  static GeneratedSchool generated;
  return generated;
}

void perDocument(benchmark::State& state) {
  // The rate counter multiplies by the iterations and divides by the elapsed time, and the
  // inversion turns documents per second into seconds per document: 1,000 documents in 50 ms show
  // as 50 µs.
  state.counters["per_document"] = benchmark::Counter(
      kStudents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ListStudentsOfUnit(benchmark::State& state) {
  // Called for its effect: the files and the data root must be in place before the timed loop
  // starts.
  school();
  SilentRozmowa rozmowa;
  for (auto _ : state) {
    std::size_t listed = 0;
    for (const std::string& klasa : TFileFunctions::ListujKlasy(kUnit)) {
      listed += TFileFunctions::ListujUczniow(kUnit, klasa, rozmowa).size();
    }
    // The message count runs over the whole loop, so one report in one pass is enough to mark the
    // run as failed instead of giving a time for incomplete work.
    if (listed != kStudents || rozmowa.messages != 0) {
      state.SkipWithError("listing lost students or reported damage");
    }
  }
  perDocument(state);
}

void BM_LoadStudents(benchmark::State& state) {
  for (auto _ : state) {
    for (const fs::path& file : school().files) {
      TXMLParser document;
      benchmark::DoNotOptimize(document.load(file));
      benchmark::DoNotOptimize(averageGrade(document));
    }
  }
  perDocument(state);
}

// Each pass writes the same value into the same files, so the student count and the file paths
// stay as the other benchmarks expect them.
void BM_LoadWriteSaveStudents(benchmark::State& state) {
  for (auto _ : state) {
    for (const fs::path& file : school().files) {
      TXMLParser document;
      document.load(file);
      document.writeField("./uczen/oceny/ocena_zachowanie", "bardzo dobre");
      if (!document.save(file)) {
        state.SkipWithError("save failed");
      }
    }
  }
  perDocument(state);
}

void BM_ReadTemplateAttributesFast(benchmark::State& state) {
  for (auto _ : state) {
    for (const fs::path& file : school().files) {
      benchmark::DoNotOptimize(readWzorFast(file));
      benchmark::DoNotOptimize(readWzorArkuszaFast(file));
    }
  }
  perDocument(state);
}

}  // namespace

// Real time includes waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_ListStudentsOfUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadStudents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWriteSaveStudents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadTemplateAttributesFast)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
