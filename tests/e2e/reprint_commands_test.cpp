// cenzurka-cli reprint, end to end: certificates printed to PDF from a promotion archive, with and
// without the duplicate marker, and the refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Prints certificates out of an automatic archive and reads the PDF back page by page. The fixture
// makes one student with a bound template and a known number, autoArchive() stores that state, and
// the first test then changes the live student, so the number on the page tells which copy was
// printed. Snapshots from filesUnder() show whether a reprint touched the live templates. The
// second test runs the refusals and checks that they leave no PDF and no working folder.
constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kStudent = "Kowalski Jan";

// Maps each regular file's path to its bytes, so comparing two results catches added, removed and
// changed files alike. Empty folders do not show up.
std::map<fs::path, std::string> filesUnder(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  }
  return files;
}

std::string pageText(const fs::path& pdf, int page) {
  const std::string number = std::to_string(page);
  // "-f" and "-l" with the same number, counted from 1, limit the text to a single page, which
  // lets the test tell the front from the back.
  const ProcessResult result =
      runProcess("/usr/bin/pdftotext", {"-f", number, "-l", number, utf8(pdf), "-"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return result.out;
}

class ReprintCommandsTest : public ::testing::Test {
 protected:
  ReprintCommandsTest() {
    // The PDF converter runs the browser engine without a screen, as root in CI.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    file_ = root_.makeStudent(kUnit, "4a", kStudent);
    // The student needs a template before the archive is made, since the reprint uses the one
    // stored there. ASSERT macros cannot be used in a constructor, so a failure here does not stop
    // the test.
    EXPECT_TRUE(bindCertificateTemplate(file_, "SP/1 świadectwo promocyjne"));
    setPesel("11111111111");
  }

  // Rewrites the live document in place; an archive made earlier keeps the old number. A failed
  // ASSERT leaves only this function, and the caller goes on.
  void setPesel(std::string_view pesel) const {
    TXMLParser document;
    ASSERT_TRUE(document.load(file_));
    document.writeField("./uczen/pesel", pesel);
    ASSERT_TRUE(document.save(file_));
  }

  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  // The automatic archive of `label`, by its file name.
  std::string autoArchive(const std::string& label) const {
    const ProcessResult made = cli({"auto-archive", label});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    // The first output line is the archive's path. Only the file name is passed on, so the tests
    // also cover reprint finding an automatic archive by its bare name.
    return utf8(fsPath(made.out.substr(0, made.out.find('\n'))).filename());
  }

  fs::path out(std::string_view name) const { return root_.path() / name; }

  TempDataRoot root_;
  fs::path file_;
};

TEST_F(ReprintCommandsTest, PrintsTheArchivedCertificateWithTheMarkerOnlyOnGuillocheForms) {
  const std::string archive = autoArchive("Promocja");
  // Must come after the archiving: the archive holds 11111111111 and the live student 22222222222,
  // and only the first may be printed.
  setPesel("22222222222");
  const std::map<fs::path, std::string> liveTemplates = filesUnder(root_.path() / "szablony");

  struct Case {
    std::vector<std::string> options;
    bool marked;
  };
  // The marker needs both options. A duplicate on a form without guilloche and a guilloche print
  // that is no duplicate stay unmarked.
  const Case cases[] = {{{"--duplicate", "--guilloche"}, true},
                        {{"--duplicate", "--no-guilloche"}, false},
                        {{"--guilloche"}, false}};
  for (const Case& c : cases) {
    const std::string options = ::testing::PrintToString(c.options);
    std::vector<std::string> arguments = {
        "reprint", archive, "--student", std::string(kStudent), "--pdf", utf8(out("duplikat.pdf"))};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult result = cli(arguments);
    // Each case writes the same PDF name, so going on after a failure could read the page of the
    // previous case.
    ASSERT_EQ(result.exitCode, 0) << options << result.err;
    const std::string page1 = pageText(out("duplikat.pdf"), 1);
    EXPECT_THAT(page1, HasSubstr("11111111111")) << options;
    EXPECT_THAT(page1, Not(HasSubstr("22222222222"))) << options;
    // Comparing the two booleans checks presence and absence with one line, as the case demands.
    EXPECT_EQ(page1.find("DUPLIKAT") != std::string::npos, c.marked) << options;
    // Page 2 stays unmarked even when page 1 carries the marker.
    EXPECT_THAT(pageText(out("duplikat.pdf"), 2), Not(HasSubstr("DUPLIKAT"))) << options;

    // The archived templates must not replace or join the live ones, and the working folder must
    // be gone after each run.
    EXPECT_EQ(filesUnder(root_.path() / "szablony"), liveTemplates) << options;
    EXPECT_FALSE(fs::exists(root_.path() / "projektowanie" / "Temp")) << options;
  }
}

TEST_F(ReprintCommandsTest, RefusalsAndUsageErrors) {
  const std::string withTemplates = autoArchive("Promocja");
  // The same student archived under another label. This archive is refused for lacking the
  // certificate templates, so the label decides whether a reprint is possible.
  const std::string withoutTemplates = autoArchive("Import z SOU");
  const std::string pdf = utf8(out("x.pdf"));
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  };
  // Code 1 is for a wrong archive, student or file, 2 for a wrong command line. The option --html
  // exists for reports but is unknown here.
  const Case cases[] = {
      {{withoutTemplates, "--student", std::string(kStudent), "--pdf", pdf},
       1,
       "Niewłaściwa wersja archiwum: Upewnij się, że archiwum zostało wykonane w wersji programu "
       "6.3000 lub nowszym z opcją \"Załącz wzory świadectw\""},
      {{withTemplates, "--student", "Nowak Anna", "--pdf", pdf}, 1, "Nieznany uczeń"},
      {{"nie ma.CZK", "--student", std::string(kStudent), "--pdf", pdf}, 1, "Plik nie istnieje"},
      {{withTemplates, "--student", std::string(kStudent), "--pdf", pdf, "--paper", "B5"},
       2,
       "papier to A4 albo A3"},
      {{withTemplates, "--student", std::string(kStudent), "--html", pdf}, 2, "nieznana opcja"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"reprint"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = cli(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
  // The cases share one output path, so a single check after the loop covers them all.
  EXPECT_FALSE(fs::exists(out("x.pdf")));
  EXPECT_FALSE(fs::exists(root_.path() / "projektowanie" / "Temp"));
}

}  // namespace
}  // namespace cenzurka::test
