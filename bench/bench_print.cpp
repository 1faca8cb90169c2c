// The print job: the combined print document of 80 entries (40 students, both pages of their
// certificate) bound, rendered, placed and corrected without the browser, timed per page; then
// the PDF made from it by cenzurka-pdf (the browser engine, started afresh), timed per page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "bench/silent_rozmowa.h"
#include "platform/pdf_converter.h"
#include "printing/print_job.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

// Both benchmarks start from the same list of 80 entries and the same settings. BM_PrintDocument
// times writing the combined document, while BM_PrintPdf writes it once beforehand and times the
// conversion alone, so it does not depend on the other benchmark having run. The class is
// generated on first use in a temporary data root and removed at exit. Times per page come from
// counters that divide the measured time by entries and iterations.
constexpr int kStudents = 40;
constexpr std::string_view kUnit = "Szkoła Podstawowa nr 1";
constexpr std::string_view kClass = "4a";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";

void check(const Status& status) {
  if (!status)
    throw std::runtime_error(status.error());
}

struct GeneratedClass {
  fs::path root;
  std::vector<TListaDoDruku> lista;

  GeneratedClass() {
    root = fs::temp_directory_path() / ("cenzurka-bench-print-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / fsPath(kSwiadectwa));
    // The root already exists at this point, so the contents of the source folder are copied
    // straight into it.
    fs::copy(fs::path(CENZURKA_SOURCE_DATA_DIR), root, fs::copy_options::recursive);
    setDataRoot(root);
    fs::create_directories(classFolder(kUnit, kClass));
    check(writeUnitSettings(kUnit, UnitSettings{"Szkoła podstawowa", true, false}));
    for (int i = 0; i < kStudents; ++i) {
      const std::string name = "Uczeń" + std::to_string(100 + i) + (i % 2 ? " Anna" : " Jan");
      check(createStudentDocument(kUnit, kClass, name));
      const fs::path file = TFileFunctions::SciezkaUcznia(kUnit, kClass, name + ".xml");
      check(bindCertificateTemplate(file, kCertificate));
      // Loaded after the binding above has changed the file, so that saving keeps the binding.
      TXMLParser document;
      if (!document.load(file))
        throw std::runtime_error("cannot load a generated student");
      document.writeField("./uczen/pesel", "1203150" + std::to_string(1000 + i));
      document.writeField("./uczen/miejscowosc_urodzenia", "Sopocie");
      for (int row = 1; row <= 14; ++row) {
        document.writeField("./uczen/oceny/ocena" + std::to_string(row), "dobry");
      }
      check(document.save(file));
      // Two entries for each student, page 1 directly followed by page 2, both pointing to the
      // same file: 40 students make 80 entries.
      lista.push_back({std::string(kCertificate), file, 1, 0});
      lista.push_back({std::string(kCertificate), file, 2, 0});
    }
  }

  ~GeneratedClass() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

GeneratedClass& school() {
  static GeneratedClass generated;
  return generated;
}

PrintJobSettings settings() {
  PrintJobSettings settings;
  // The range covers the two page numbers that the list contains.
  settings.options.odStrony = 1;
  settings.options.doStrony = 2;
  return settings;
}

void BM_PrintDocument(benchmark::State& state) {
  // The leading :: is needed: inside its own initializer the plain name would mean the new
  // variable and not the function. The next line does the same.
  const GeneratedClass& school = ::school();
  const PrintJobSettings settings = ::settings();
  SilentWaitWindow wait;
  for (auto _ : state) {
    // The status lives just inside the if, where its error text is still available for the report.
    if (Status made = writePrintDocument(school.lista, settings, wait); !made) {
      state.SkipWithError(made.error().c_str());
      break;
    }
  }
  state.counters["pages"] = static_cast<double>(school.lista.size());
  // Iterations are multiplied in by hand because kIsRate divides by the time of the whole loop.
  // With 80 pages, 10 iterations and 4 s the inverted rate is 4 / 800, or 5 ms a page.
  state.counters["time_per_page"] = benchmark::Counter(
      static_cast<double>(school.lista.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["document_bytes"] = static_cast<double>(fs::file_size(printDocumentPath()));
}
BENCHMARK(BM_PrintDocument)->Unit(benchmark::kMillisecond);

void BM_PrintPdf(benchmark::State& state) {
  const GeneratedClass& school = ::school();
  const PrintJobSettings settings = ::settings();
  SilentWaitWindow wait;
  // Prepared outside the loop so that it is not timed; a failure throws here, as there would be
  // nothing to convert.
  check(writePrintDocument(school.lista, settings, wait));
  const fs::path pdf = school.root / "wydruk.pdf";
  for (auto _ : state) {
    // Zero means success. Every iteration writes to the same PDF path, so the size read below is
    // that of the last one.
    if (runPdfConverter(printDocumentPath(), utf8(pdf), settings.options) != 0) {
      state.SkipWithError("cenzurka-pdf failed");
      break;
    }
  }
  state.counters["pages"] = static_cast<double>(school.lista.size());
  state.counters["pdf_time_per_page"] = benchmark::Counter(
      static_cast<double>(school.lista.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(pdf));
}
// The count is fixed at two, so the library does not search for one. Wall time is used because the
// converter's work happens outside this process, where this process's processor time would miss
// it.
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
