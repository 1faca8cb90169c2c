// The filling view's work without the web view: showing a student (binding the page, rendering it
// and processing it for filling) and applying the class's shared values to a class of 30 whose
// certificate template has two pages, with the number of page files parsed per run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "bench/silent_rozmowa.h"
#include "filling/filling_context.h"
#include "filling/page_processing.h"
#include "filling/shared_data.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "templates/page_renderer.h"

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

// Three benchmarks work on one generated class kept in a temporary data root, which is built on
// first use and removed at exit. BM_ShowStudent goes through bind, render and process for one
// student per iteration, while the other two apply shared values to the whole class, once for each
// kind. They use the same student files, so whatever one benchmark writes there is what the next
// one finds. A failed step marks the benchmark as skipped, whereas a failure while generating
// throws.
constexpr int kStudents = 30;
constexpr std::string_view kUnit = "Szkoła Podstawowa nr 1";
constexpr std::string_view kClass = "4a";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";

struct GeneratedClass {
  fs::path root;
  std::vector<fs::path> students;

  GeneratedClass() {
    root = fs::temp_directory_path() / ("cenzurka-bench-filling-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / fsPath(kSwiadectwa));
    fs::copy(fs::path(CENZURKA_SOURCE_DATA_DIR), root, fs::copy_options::recursive);
    setDataRoot(root);
    fs::create_directories(classFolder(kUnit, kClass));
    check(writeUnitSettings(kUnit, UnitSettings{"Szkoła podstawowa", true, false}));
    // The shared values go to disk before the benchmarks run: the unit's values in one file and
    // the class's in another, matching the two kinds applied below.
    check(writeSharedValues(unitCommonIniPath(kUnit),
                            {{"./jednostka/nazwa_placowki1", "Szkoła Podstawowa nr 1"},
                             {"./jednostka/imie_szkoly", "Marii Konopnickiej"},
                             {"./jednostka/miejscowosc", "Gdańsku"},
                             {"./jednostka/rok_szkolny1", "2023"},
                             {"./jednostka/rok_szkolny2", "2024"}}));
    check(writeSharedValues(
        classCommonIniPath(kUnit, kClass),
        {{"./klasa/uczeszczal_do_klasy", "czwartej"}, {"./klasa/promowany_do_klasy", "piątej"}}));
    for (int i = 0; i < kStudents; ++i) {
      // Starting at 100 keeps the numbers three digits long, so the names sort in the order of
      // creation: "Uczeń100 Jan", "Uczeń101 Anna", "Uczeń102 Jan".
      const std::string name = "Uczeń" + std::to_string(100 + i) + (i % 2 ? " Anna" : " Jan");
      check(createStudentDocument(kUnit, kClass, name));
      const fs::path file = TFileFunctions::SciezkaUcznia(kUnit, kClass, name + ".xml");
      // Binding works on the file, so it comes before the load below; a document read earlier
      // would lack the binding and drop it again on saving.
      check(bindCertificateTemplate(file, kCertificate));
      TXMLParser document;
      if (!document.load(file)) {
        throw std::runtime_error("cannot load a generated student");
      }
      document.writeField("./uczen/pesel", "1203150" + std::to_string(1000 + i));
      document.writeField("./uczen/miejscowosc_urodzenia", "Sopocie");
      for (int row = 1; row <= 14; ++row) {
        document.writeField("./uczen/oceny/ocena" + std::to_string(row), "dobry");
      }
      check(document.save(file));
      students.push_back(file);
    }
  }

  ~GeneratedClass() {
    // Takes the error code overload because an exception leaving a destructor would end the
    // program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Turns a failed status into an exception, so no benchmark runs on a half-built class.
  static void check(const Status& status) {
    if (!status) {
      throw std::runtime_error(status.error());
    }
  }
};

GeneratedClass& generated() {
  static GeneratedClass instance;
  return instance;
}

void BM_ShowStudent(benchmark::State& state) {
  GeneratedClass& school = generated();
  const int page = static_cast<int>(state.range(0));
  SilentRozmowa rozmowa;
  // One renderer serves the whole loop, so whatever it keeps between calls benefits later
  // iterations; the rendered and processed pages are new each time.
  PageRenderer renderer;
  std::size_t shown = 0;
  std::size_t fields = 0;
  for (auto _ : state) {
    // Goes round the class: with 30 students, iteration 30 returns to the first one.
    const fs::path& file = school.students[shown % school.students.size()];
    const FillingContext context{std::string(kUnit), std::string(kClass), file, false, false};
    // Binding is part of the measured work and has to come before rendering, which is given just
    // the file and no page number.
    if (!TFileFunctions::PodepnijStrone(file, kCertificate, page)) {
      state.SkipWithError("binding failed");
      break;
    }
    RenderedPage rendered;
    ProcessedPage processed;
    if (!renderer.render(file, rendered) ||
        !processPage(context, page, rendered, rozmowa, processed)) {
      state.SkipWithError("showing failed");
      break;
    }
    // Serializing belongs to the cost of showing a page; DoNotOptimize keeps the unused result
    // from being dropped.
    benchmark::DoNotOptimize(rendered.dom.serialize());
    fields += processed.fields.size();
    ++shown;
  }
  // Averages over the students shown: 60 fields on 3 pages give 20. Zero guards the division when
  // the first iteration fails.
  state.counters["fields_per_page"] =
      shown == 0 ? 0.0 : static_cast<double>(fields) / static_cast<double>(shown);
  state.counters["messages"] = rozmowa.messages;
  state.SetItemsProcessed(static_cast<int64_t>(shown));
}
// Registers two runs, for page 1 and page 2; the argument arrives as state.range(0).
BENCHMARK(BM_ShowStudent)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ApplyClassSharedData(benchmark::State& state) {
  // Builds the class and sets the data root before the loop; the returned object is not needed,
  // since the call below finds the class by unit and name.
  generated();
  SilentRozmowa rozmowa;
  ApplyStatistics statistics;
  for (auto _ : state) {
    if (!applySharedToAll(kUnit, kClass, SharedKind::Klasa, rozmowa, &statistics)) {
      state.SkipWithError("apply failed");
      break;
    }
  }
  // The statistics are read once after the loop and are not divided by the number of iterations.
  state.counters["page_files_parsed_per_run"] = statistics.pageFilesParsed;
  state.counters["documents_per_run"] = statistics.documentsSaved;
  state.counters["messages"] = rozmowa.messages;
}
BENCHMARK(BM_ApplyClassSharedData)->Unit(benchmark::kMillisecond);

void BM_ApplyUnitSharedData(benchmark::State& state) {
  generated();
  SilentRozmowa rozmowa;
  ApplyStatistics statistics;
  for (auto _ : state) {
    // Same class and same call as above, but with the unit's shared values in place of the
    // class's.
    if (!applySharedToAll(kUnit, kClass, SharedKind::Jednostka, rozmowa, &statistics)) {
      state.SkipWithError("apply failed");
      break;
    }
  }
  state.counters["page_files_parsed_per_run"] = statistics.pageFilesParsed;
  state.counters["documents_per_run"] = statistics.documentsSaved;
}
BENCHMARK(BM_ApplyUnitSharedData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
