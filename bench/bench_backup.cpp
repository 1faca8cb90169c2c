// Archives a generated school of 2,000 students as the automatic archive does, next to
// `zip -9 -r` on the same tree, and extracts the archive next to `unzip`; the ratios of time,
// processor time and archive size are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"

// Four benchmarks share one generated school, built on first use and deleted at exit. Each hands a
// run to measure, which times the loop and leaves the average in one of four global Side records;
// the two archiving benchmarks also store the archive size there. main runs the benchmarks first
// and prints the ratios afterwards, when the records are filled. Work in this process is charged
// through RUSAGE_SELF and work of spawned tools through RUSAGE_CHILDREN, which counts a child once
// it has been waited for.
extern char** environ;

namespace fs = std::filesystem;
using namespace cenzurka;

namespace {

constexpr int kUnits = 2;
constexpr int kClassesPerUnit = 20;
constexpr int kStudentsPerClass = 50;
constexpr int kStudents = kUnits * kClassesPerUnit * kStudentsPerClass;

// A school at the end of a year: every student with a filled certificate and two sheet columns.
struct GeneratedSchool {
  fs::path root;
  fs::path tree;

  GeneratedSchool() {
    root = fs::temp_directory_path() / ("cenzurka-bench-backup-" + std::to_string(::getpid()));
    // Clears a tree left under the same process id, because copy_file below throws when its target
    // exists.
    fs::remove_all(root);
    fs::create_directories(root / "szablony");
    fs::copy_file(fs::path(CENZURKA_SOURCE_DATA_DIR) / "szablony" / "puste_swiadectwo.xml",
                  root / "szablony" / "puste_swiadectwo.xml");
    setDataRoot(root);
    tree = underDataRoot(kSwiadectwa);
    static const char* kGrades[] = {"celujący", "bardzo dobry", "dobry", "dostateczny",
                                    "dopuszczający"};
    for (int u = 0; u < kUnits; ++u) {
      const std::string unit = "Szkoła Podstawowa nr " + std::to_string(u + 1);
      for (int c = 0; c < kClassesPerUnit; ++c) {
        // Three classes to a year: c = 0 gives "1a", c = 4 gives "2b" and c = 19 gives "7b".
        std::string klasa = std::to_string(c / 3 + 1) + static_cast<char>('a' + c % 3);
        if (!TFileFunctions::ZapewnijKlase(unit, klasa)) {
          throw std::runtime_error("cannot create a class");
        }
        for (int s = 0; s < kStudentsPerClass; ++s) {
          const std::string name = "Żółkiewski" + std::to_string(s) + " Jan Łukasz";
          if (!createStudentDocument(unit, klasa, name)) {
            throw std::runtime_error("cannot create a student");
          }
          fs::path file = classFolder(unit, klasa) / fsPath(name + ".xml");
          TXMLParser document;
          document.load(file);
          // The number needs a 64-bit literal, as it exceeds a 32-bit int. The two steps keep it
          // distinct within a unit: s = 2 and c = 1 add 14 + 131 = 145.
          document.writeField("./uczen/pesel", std::to_string(8211512345LL + s * 7 + c * 131));
          for (int n = 1; n <= 16; ++n) {
            // Walks through the five grades by subject, student and class: n = 1, s = 0, c = 0
            // picks index 1, "bardzo dobry". The same grade goes to the certificate and to both
            // sheet columns.
            const char* grade = kGrades[(n + s + c) % 5];
            document.writeField("./uczen/oceny/przedmiot" + std::to_string(n),
                                "Przedmiot nr " + std::to_string(n));
            document.writeField("./uczen/oceny/ocena" + std::to_string(n), grade);
            for (int column = 1; column <= 2; ++column) {
              document.writeField("./uczen/arkusz_ocen/semestr" + std::to_string(column) +
                                      "/ocena" + std::to_string(n),
                                  grade);
            }
          }
          if (!document.save(file)) {
            throw std::runtime_error("cannot save a student");
          }
        }
        if (!writeFileAtomically(classFolder(unit, klasa) / "common.ini", "[Wspolne]\r\n")) {
          throw std::runtime_error("cannot write common.ini");
        }
      }
    }
  }
  ~GeneratedSchool() { fs::remove_all(root); }
};

GeneratedSchool& school() {
  // Built by the first caller, so callers that want the setup outside their timing must call this
  // before the loop.
  static GeneratedSchool generated;
  return generated;
}

struct Side {
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  std::uintmax_t bytes = 0;
};
Side oursArchive;
Side zipArchive;
Side oursExtract;
Side unzipExtract;

double seconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double>(elapsed).count();
}

double cpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  // Joins whole seconds and microseconds: 2 s and 500,000 us become 2.5. User and kernel time are
  // added, so file system work counts too.
  const auto toSeconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// Runs a tool in `folder` with its output thrown away; no shell between. -1 when it cannot run.
int runTool(std::vector<std::string> arguments, const fs::path& folder) {
  std::vector<char*> argv;
  // The pointers refer to this function's own copy of the strings, which must stay unchanged until
  // the spawn. The list must start with the tool's name, since argv[0] is what gets looked up.
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Redirects standard output alone, so a tool's error messages still reach the terminal.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  // Waiting also makes the child's processor time visible to RUSAGE_CHILDREN. A child ended by a
  // signal has no exit status and gives -1.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

void perStudent(benchmark::State& state) {
  // The two flags together turn the count into time per student: 2,000 students in an iteration of
  // 4 s show as 2 ms.
  state.counters["per_student"] = benchmark::Counter(
      kStudents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times the loop by hand beside the library's own clock, so that main can read the result from
// `side`. The library may call a benchmark several times with growing iteration counts; a later
// successful call overwrites the earlier figures. A failed run returns before the record is
// touched.
template <typename Run>
void measure(benchmark::State& state, Side& side, int who, Run run) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds(who);
  for (auto _ : state) {
    if (!run()) {
      state.SkipWithError("the run failed (is the tool installed?)");
      return;
    }
  }
  const auto iterations = static_cast<double>(state.iterations());
  // Averages over the loop: 4 iterations in 6 s give 1.5 s.
  side.seconds = seconds(std::chrono::steady_clock::now() - start) / iterations;
  side.cpuSeconds = (cpuSeconds(who) - cpuStart) / iterations;
  perStudent(state);
}

fs::path zipFile() {
  // Lies in the root and not in the tree being packed, so the archive does not become part of its
  // own input.
  return school().root / "zip.zip";
}

void BM_AutoArchiwum(benchmark::State& state) {
  // Called for its effect: the tree and the data root must exist before timing starts.
  school();
  fs::path archive;
  measure(state, oursArchive, RUSAGE_SELF, [&] {
    archive = AutoArchiwum(kImportZSOU);
    return !archive.empty();
  });
  // Keeps the size of the last archive; an empty path means that archiving failed and counts as 0
  // bytes.
  oursArchive.bytes = archive.empty() ? 0 : fs::file_size(archive);
  state.counters["bytes"] = static_cast<double>(oursArchive.bytes);
}

void BM_Zip9(benchmark::State& state) {
  GeneratedSchool& generated = school();
  measure(state, zipArchive, RUSAGE_CHILDREN, [&] {
    // zip adds to an archive that exists: start afresh each time, as ours does.
    fs::remove(zipFile());
    // Runs inside the tree and packs ".", so the entry names are relative to it.
    return runTool({"zip", "-9", "-r", "-q", utf8(zipFile()), "."}, generated.tree) == 0;
  });
  zipArchive.bytes = fs::exists(zipFile()) ? fs::file_size(zipFile()) : 0;
  state.counters["bytes"] = static_cast<double>(zipArchive.bytes);
}

void BM_ExtractZip(benchmark::State& state) {
  const fs::path archive = AutoArchiwum(kImportZSOU);
  const fs::path target = school().root / "rozpakowane";
  measure(state, oursExtract, RUSAGE_SELF, [&] {
    // Starts from an empty target each time; the deletion falls inside the timed run here and in
    // BM_Unzip.
    fs::remove_all(target);
    return extractZip(archive, target).isOk();
  });
}

void BM_Unzip(benchmark::State& state) {
  const fs::path archive = AutoArchiwum(kImportZSOU);
  const fs::path target = school().root / "unzip";
  measure(state, unzipExtract, RUSAGE_CHILDREN, [&] {
    fs::remove_all(target);
    // The folder has to exist before the spawn, because the child changes into it.
    fs::create_directories(target);
    return runTool({"unzip", "-q", "-o", utf8(archive)}, target) == 0;
  });
}

void printRatio(const char* what, const Side& ours, const Side& theirs, const char* tool) {
  // A side that did not run still holds zeros; leaving here avoids dividing by them and prints no
  // line, for example when a filter left one benchmark out.
  if (ours.seconds <= 0.0 || theirs.seconds <= 0.0 || theirs.cpuSeconds <= 0.0) {
    return;
  }
  std::printf(
      "%s %d students: %.0f ms ours, %.0f ms %s, ratio ours / %s %.2f; processor time %.0f ms "
      "ours, %.0f ms %s, ratio %.2f",
      what, kStudents, ours.seconds * 1e3, theirs.seconds * 1e3, tool, tool,
      ours.seconds / theirs.seconds, ours.cpuSeconds * 1e3, theirs.cpuSeconds * 1e3, tool,
      ours.cpuSeconds / theirs.cpuSeconds);
  // The extracting records carry no size, so this part appears for archiving alone.
  if (ours.bytes > 0 && theirs.bytes > 0) {
    std::printf("; size %ju bytes ours, %ju bytes %s, ratio %.3f", ours.bytes, theirs.bytes, tool,
                static_cast<double>(ours.bytes) / static_cast<double>(theirs.bytes));
  }
  std::printf("\n");
}

}  // namespace

BENCHMARK(BM_AutoArchiwum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Zip9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractZip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  printRatio("Archiving", oursArchive, zipArchive, "zip -9");
  printRatio("Extracting", oursExtract, unzipExtract, "unzip");
  benchmark::Shutdown();
  return 0;
}
