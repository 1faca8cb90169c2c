// Renders every page of the delivered templates for a generated class of 40 filled students,
// once with the page renderer (one renderer per job, as a print job uses it) and once with
// xsltproc on the same pages and documents; the counters give the time per page and the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "templates/page_format.h"
#include "templates/page_renderer.h"
#include "templates/wzory_functions.h"

// Both benchmarks go through the same list of bound pages, so their times per page can be
// compared. The constructor collects the data fields of the templates, fills 40 students with them
// and then makes one bound copy of the class for each page. BM_RenderPages renders the copies in
// this process and BM_Xsltproc starts one child per page; each leaves its averages in globals.
// BM_RenderPages has to run first, since BM_Xsltproc reads its result for the ratio counters, and
// main prints the ratios from the same globals at the end.
extern char** environ;

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

constexpr int kStudents = 40;
constexpr std::string_view kUnit = "Szkoła Podstawowa nr 1";
constexpr std::string_view kClass = "4a";

// One template page with the class's documents bound to it (a copy of the class per page, so
// every document can stay bound while the benchmark runs).
struct BoundPage {
  fs::path stylesheet;
  std::vector<fs::path> students;
};

struct GeneratedClass {
  fs::path root;
  std::vector<BoundPage> pages;
  std::size_t renders = 0;

  GeneratedClass() {
    root = fs::temp_directory_path() / ("cenzurka-bench-render-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(CENZURKA_SOURCE_DATA_DIR), root, fs::copy_options::recursive);
    setDataRoot(root);

    std::vector<std::string> templates;
    TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Certificate, templates);
    TWzoryFunctions::ListujWzory(kWszystkie, false, TemplateKind::Sheet, templates);
    // A set, because many pages can use the same field; its sorted order also gives a field the
    // same number in every student.
    std::set<std::string> paths;
    for (const std::string& name : templates) {
      for (const fs::path& file : TWzoryFunctions::SciezkiStron(name)) {
        TemplatePage page;
        if (!readTemplatePage(file, page)) {
          throw std::runtime_error("cannot read a delivered page");
        }
        for (const PageField& field : page.fields) {
          // Fields that hold no data path are passed over, as their value could not be written to
          // a document.
          if (field.isData()) {
            paths.insert(field.wartosc);
          }
        }
      }
    }

    std::string klasa(kClass);
    if (!TFileFunctions::ZapewnijKlase(kUnit, klasa)) {
      throw std::runtime_error("cannot create the class");
    }
    std::vector<std::string> names;
    for (int s = 0; s < kStudents; ++s) {
      const std::string name = "Nowak" + std::to_string(s) + " Anna Maria";
      if (!createStudentDocument(kUnit, klasa, name)) {
        throw std::runtime_error("cannot create a student");
      }
      fs::path file = TFileFunctions::SciezkaUcznia(kUnit, klasa, name);
      // Adds the ending to the file name itself; the / operator would have made a new path part of
      // it.
      file += ".xml";
      TXMLParser document;
      document.load(file);
      int n = 0;
      // Fills the fields of all listed templates in one document, so the same student suits every
      // page. The ampersand and the angle brackets make the renderers deal with characters that
      // XML must escape.
      for (const std::string& path : paths) {
        document.writeField(path, "Wartość nr " + std::to_string(++n) + " ucznia " +
                                      std::to_string(s) + " & <spółka>");
      }
      if (!document.save(file)) {
        throw std::runtime_error("cannot save a student");
      }
      names.push_back(utf8(file.filename()));
    }

    // The qualified name is needed because the new variable hides the function of the same name.
    const fs::path classFolder = cenzurka::classFolder(kUnit, klasa);
    for (const std::string& name : templates) {
      // Page numbers start at 1 and run up to and including the count.
      const int count = TWzoryFunctions::LiczbaStronWzoru(name);
      for (int number = 1; number <= count; ++number) {
        BoundPage bound{TWzoryFunctions::SciezkaStrony(name, number), {}};
        // Numbers the copies by pages collected so far, not by the page within its template, so
        // two templates cannot share a folder: the first page of any template is number 1, but
        // pages.size() has moved on by then.
        const fs::path copy =
            classFolder.parent_path() / (klasa + "-strona-" + std::to_string(pages.size() + 1));
        fs::create_directories(copy);
        for (const std::string& student : names) {
          const fs::path file = copy / fsPath(student);
          fs::copy_file(classFolder / fsPath(student), file);
          // Binds the copy and leaves the class's own document alone, which is copied again for
          // the next page.
          if (!TFileFunctions::PodepnijStrone(file, name, number)) {
            throw std::runtime_error("cannot bind a student to a page");
          }
          bound.students.push_back(file);
        }
        // Counted before the move below, which takes the student list out of `bound`. Ten pages
        // would give 400 renders.
        renders += bound.students.size();
        pages.push_back(std::move(bound));
      }
    }
  }
  ~GeneratedClass() { fs::remove_all(root); }
};

GeneratedClass& generated() {
  static GeneratedClass instance;
  return instance;
}

// Seconds per page of the last run of each side, wall time and processor time (the machine may
// be busy with other work, which stretches the wall time only).
double oursPerPage = 0.0;
double xsltprocPerPage = 0.0;
double oursCpuPerPage = 0.0;
double xsltprocCpuPerPage = 0.0;

double seconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double>(elapsed).count();
}

double cpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  const auto toSeconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

void perPage(benchmark::State& state, std::size_t pages) {
  // The library multiplies the count by the iterations and inverts the rate: 400 pages in an
  // iteration of 2 s show as 5 ms.
  state.counters["per_page"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_RenderPages(benchmark::State& state) {
  GeneratedClass& job = generated();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds(RUSAGE_SELF);
  for (auto _ : state) {
    // Created anew in each iteration, so the cost of loading the stylesheets is part of every job
    // and is spread over its pages.
    PageRenderer renderer;
    for (const BoundPage& page : job.pages) {
      for (const fs::path& student : page.students) {
        RenderedPage rendered;
        if (!renderer.render(student, rendered)) {
          state.SkipWithError("a page did not render");
          return;
        }
        // The page is turned into text as well, since xsltproc also writes its result out.
        benchmark::DoNotOptimize(rendered.dom.serialize().size());
      }
    }
  }
  // Reached when all renders succeeded; an error returns earlier and leaves the globals as they
  // were.
  const auto pages = static_cast<double>(state.iterations() * job.renders);
  oursPerPage = seconds(std::chrono::steady_clock::now() - start) / pages;
  oursCpuPerPage = (cpuSeconds(RUSAGE_SELF) - cpuStart) / pages;
  perPage(state, job.renders);
}

// xsltproc with one page and all documents bound to it, output thrown away; no shell between.
int runXsltproc(const BoundPage& page) {
  // One call takes the stylesheet and all students, so xsltproc parses the stylesheet once for 40
  // documents, much as a shared renderer can.
  std::vector<std::string> arguments{"xsltproc", utf8(page.stylesheet)};
  for (const fs::path& student : page.students) {
    arguments.push_back(utf8(student));
  }
  std::vector<char*> argv;
  // Pointers are taken after the list is complete; adding another argument later could move the
  // strings and leave the pointers dangling.
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "xsltproc", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed start and a child that did not exit normally both give -1, which the caller treats
  // like a non-zero exit status.
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

void BM_Xsltproc(benchmark::State& state) {
  GeneratedClass& job = generated();
  const auto start = std::chrono::steady_clock::now();
  // Children are counted here once runXsltproc has waited for them, so the difference covers the
  // processes started by this loop.
  const double cpuStart = cpuSeconds(RUSAGE_CHILDREN);
  for (auto _ : state) {
    for (const BoundPage& page : job.pages) {
      if (runXsltproc(page) != 0) {
        state.SkipWithError("xsltproc failed or is not installed");
        return;
      }
    }
  }
  const auto pages = static_cast<double>(state.iterations() * job.renders);
  xsltprocPerPage = seconds(std::chrono::steady_clock::now() - start) / pages;
  xsltprocCpuPerPage = (cpuSeconds(RUSAGE_CHILDREN) - cpuStart) / pages;
  perPage(state, job.renders);
  // Zero means that BM_RenderPages has no result, for instance because a filter left it out; the
  // ratio counters are then omitted. With 0.2 ms ours and 0.5 ms for xsltproc the ratio is 0.4.
  if (oursPerPage > 0.0) {
    state.counters["ours_per_xsltproc"] = oursPerPage / xsltprocPerPage;
    state.counters["ours_per_xsltproc_cpu"] = oursCpuPerPage / xsltprocCpuPerPage;
  }
}

}  // namespace

BENCHMARK(BM_RenderPages)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time is essential here: this process mostly waits for its children, so its own processor
// time would say little.
BENCHMARK(BM_Xsltproc)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  // The ratios need results from both benchmarks; the two xsltproc values are divisors and must
  // not be zero.
  if (oursPerPage > 0.0 && xsltprocPerPage > 0.0 && xsltprocCpuPerPage > 0.0) {
    std::printf(
        "Rendering one page: %.3f ms ours, %.3f ms xsltproc, ratio ours / xsltproc %.2f; "
        "processor time %.3f ms ours, %.3f ms xsltproc, ratio %.2f\n",
        oursPerPage * 1e3, xsltprocPerPage * 1e3, oursPerPage / xsltprocPerPage,
        oursCpuPerPage * 1e3, xsltprocCpuPerPage * 1e3, oursCpuPerPage / xsltprocCpuPerPage);
  }
  benchmark::Shutdown();
  return 0;
}
