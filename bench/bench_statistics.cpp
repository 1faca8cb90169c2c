// The statistics reports over a generated unit of 1,000 ready certificates: ten classes of one
// level with 100 students each. The counters give the time per document.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/silent_rozmowa.h"
#include "statistics/abs_report.h"
#include "statistics/class_ranking.h"
#include "statistics/report_layout.h"
#include "statistics/report_run.h"
#include "statistics/student_ranking.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

// Three benchmarks read one generated unit of locked documents, built before their loops start.
// The first two time the preparation of reports from the files; the third prepares its reports
// beforehand and times the layout alone. Results are checked against the number of classes or
// students generated, so a report that loses data is not taken for a fast one. All three divide
// their time by the same 1,000 documents.
constexpr int kClasses = 10;
constexpr int kStudentsPerClass = 100;
constexpr int kStudents = kClasses * kStudentsPerClass;
constexpr std::string_view kUnit = "Szkoła Podstawowa nr 1";

std::string className(int c) {
  // Turns the index into a letter: 0 gives "1a" and 9 gives "1j".
  return std::string("1") + static_cast<char>('a' + c);
}

struct GeneratedSchool {
  fs::path root;

  GeneratedSchool() {
    root = fs::temp_directory_path() / ("cenzurka-bench-statistics-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "szablony");
    fs::copy_file(fs::path(CENZURKA_SOURCE_DATA_DIR) / "szablony" / "puste_swiadectwo.xml",
                  root / "szablony" / "puste_swiadectwo.xml");
    fs::copy(fs::path(CENZURKA_SOURCE_DATA_DIR) / "wydruki", root / "wydruki");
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
        fs::path file = TFileFunctions::SciezkaUcznia(kUnit, klasa, name + ".xml");
        TXMLParser document;
        document.load(file);
        for (int n = 1; n <= 14; ++n) {
          // Spreads the five grades evenly: for n = 1, s = 0, c = 0 the index is 7 % 5 = 2,
          // "dobry". Within a class the pattern repeats after five students, so many of them have
          // equal grades.
          document.writeField("./uczen/oceny/ocena" + std::to_string(n),
                              kGrades[(n * 7 + s * 3 + c) % 5]);
        }
        // Six students of a hundred get "nie": numbers 0, 17, 34, 51, 68 and 85.
        document.writeField("./uczen/kreskalubnie", s % 17 == 0 ? "nie" : "-");
        // Every fifth student has the other template, so a class mixes 20 certificates of one kind
        // with 80 of the other.
        document.setCertificateTemplate(s % 5 == 0 ? "SP/1-w świadectwo promocyjne"
                                                   : "SP/1 świadectwo promocyjne");
        document.setLocked(true);
        if (!document.save(file)) {
          throw std::runtime_error("cannot save student");
        }
      }
    }
  }
  ~GeneratedSchool() { fs::remove_all(root); }
};

GeneratedSchool& school() {
  // Generated on the first call and removed at exit; the benchmarks call this before their loops
  // to keep the setup out of the timing.
  static GeneratedSchool generated;
  return generated;
}

void perDocument(benchmark::State& state) {
  // Inverted rate per iteration: 1,000 documents in 0.5 s show as 0.5 ms each.
  state.counters["per_document"] = benchmark::Counter(
      kStudents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ReportParameters parameters(const std::string& klasa) {
  // Everything but the class is fixed, the date included, so the reports do not depend on the day
  // of the run.
  return ReportParameters{std::string(kUnit), klasa, {}, false, true, "2026-06-26"};
}

// The class ranking of level 1 reads every one of the 1,000 documents.
void BM_ClassRankingOfUnit(benchmark::State& state) {
  school();
  SilentRozmowa rozmowa;
  for (auto _ : state) {
    const auto report = przygotujRaport(ReportKind::RankingKlas, parameters("1"), rozmowa);
    // The cast gives null both for a missing report and for one of another type, so a single test
    // covers the two. The ranking must have one row for each of the ten classes.
    const auto* ranking = dynamic_cast<const TFastRRankingKlas*>(report.get());
    if (ranking == nullptr || ranking->memData1().wiersze().size() != kClasses) {
      state.SkipWithError("the ranking lost classes");
    }
  }
  perDocument(state);
}

// The student ranking of each of the ten classes.
void BM_StudentRankingOfEveryClass(benchmark::State& state) {
  school();
  SilentRozmowa rozmowa;
  for (auto _ : state) {
    // Starts at zero in each iteration and adds up the rows of ten rankings, which must come to 10
    // * 100 = 1,000.
    std::size_t ranked = 0;
    for (int c = 0; c < kClasses; ++c) {
      const auto report =
          przygotujRaport(ReportKind::RankingUczniow, parameters(className(c)), rozmowa);
      if (const auto* ranking = dynamic_cast<const TFastRRankingUczniow*>(report.get())) {
        ranked += ranking->memData1().wiersze().size();
      }
    }
    // A message also counts as a failure, since it would mean that the report had something to
    // tell the user.
    if (ranked != kStudents || rozmowa.messages != 0) {
      state.SkipWithError("the ranking lost students");
    }
  }
  perDocument(state);
}

// The student ranking of every class laid out to HTML, chart included.
void BM_StudentRankingPages(benchmark::State& state) {
  school();
  SilentRozmowa rozmowa;
  // Owns the prepared reports for the whole loop, so they are laid out again and again without
  // reading the documents anew.
  std::vector<std::unique_ptr<TAbsReport>> reports;
  for (int c = 0; c < kClasses; ++c) {
    reports.push_back(
        przygotujRaport(ReportKind::RankingUczniow, parameters(className(c)), rozmowa));
  }
  for (auto _ : state) {
    for (const auto& report : reports) {
      const ReportPage page = renderReport(*report, rozmowa);
      // Fails both on an error status and on the separate flag that the page carries.
      if (!page.status || page.brakUkladu) {
        state.SkipWithError("the layout failed");
      }
      // Using the size keeps the generated page from being treated as unused work.
      benchmark::DoNotOptimize(page.html.size());
    }
  }
  perDocument(state);
}

}  // namespace

// Wall time includes waiting for the disk, which matters when a report reads many small files.
BENCHMARK(BM_ClassRankingOfUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StudentRankingOfEveryClass)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StudentRankingPages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
