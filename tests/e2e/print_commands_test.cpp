// cenzurka-cli print, end to end: the print document and the PDF made from it headless, with
// fields checked where they land on the paper.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Prints small classes with cenzurka-cli and inspects the PDF through pdftotext and pdfinfo, or
// reads the HTML print document directly. Word positions are turned into millimetres so that they
// can be compared with the places set in the templates. PESEL numbers and surnames serve as
// markers that tell whose page is being looked at. The tests go from single positions and folding,
// through shifts and the division into files, to failures and refused command lines.
constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
constexpr std::string_view kSheet = "SP/4 arkusz ocen";
constexpr double kPointsPerMm = 72.0 / 25.4;

// Distances run from the top left corner of the page, with y growing downwards, like the left and
// top of the template fields.
struct Word {
  int page;  // 1-based
  double xMm;
  double yMm;
  std::string text;
};

// Words of a PDF with their top-left corners, from pdftotext -bbox.
std::vector<Word> pdfWords(const fs::path& pdf) {
  // The final "-" sends the text to standard output, so no file is left beside the PDF.
  const ProcessResult result = runProcess("/usr/bin/pdftotext", {"-bbox", utf8(pdf), "-"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::vector<Word> words;
  int page = 0;
  // The pattern keeps the left and top edges and skips the rest of the tag. The text is taken as
  // it stands in the markup, so an escaped character such as &amp; would stay escaped.
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  std::size_t start = 0;
  while (start < result.out.size()) {
    // A last line without a newline ends at the size of the output; start then moves past it and
    // the loop stops.
    std::size_t end = result.out.find('\n', start);
    if (end == std::string::npos)
      end = result.out.size();
    // The match results point into this string, so it has to be a named variable that lives until
    // the word has been stored.
    const std::string line = result.out.substr(start, end - start);
    std::smatch match;
    if (line.find("<page ") != std::string::npos) {
      // The page tag comes before the words of its page, so the counter already has the right
      // number when they are read.
      ++page;
    } else if (std::regex_search(line, match, word)) {
      words.push_back(
          {page, std::stod(match[1]) / kPointsPerMm, std::stod(match[2]) / kPointsPerMm, match[3]});
    }
    start = end + 1;
  }
  return words;
}

// Compares whole words: a search for "II" does not find "VIII". An absent word gives an empty
// vector.
std::vector<Word> find(const std::vector<Word>& words, std::string_view text) {
  std::vector<Word> found;
  for (const Word& w : words) {
    if (w.text == text)
      found.push_back(w);
  }
  return found;
}

// Gives -1 when pdfinfo prints no page count, for instance because the PDF was not made; the
// comparison in the calling test then fails.
int pageCount(const fs::path& pdf) {
  const ProcessResult info = runProcess("/usr/bin/pdfinfo", {utf8(pdf)});
  std::smatch match;
  const std::regex pages(R"re(Pages:\s+([0-9]+))re");
  return std::regex_search(info.out, match, pages) ? std::stoi(match[1]) : -1;
}

// Each student made here has both templates bound; tests that need one without a template go to
// root_ directly.
class PrintCommandsTest : public ::testing::Test {
 protected:
  PrintCommandsTest() {
    // The PDF converter runs the browser engine without a screen, as root in CI.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Chromium, on which Qt WebEngine is built, refuses to start as root with its sandbox on. Both
    // variables are set in the test process before it starts a program, for the child to inherit.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    root_.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false});
  }

  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  fs::path student(std::string_view klasa, std::string_view name, std::string_view pesel) const {
    const fs::path file = root_.makeStudent(kUnit, klasa, name);
    EXPECT_TRUE(bindCertificateTemplate(file, kCertificate));
    EXPECT_TRUE(bindSheetTemplate(file, kSheet));
    TXMLParser document;
    // Loaded only after both binds, which change the same file; a copy read earlier and saved now
    // would undo them.
    EXPECT_TRUE(document.load(file));
    document.writeField("./uczen/pesel", pesel);
    EXPECT_TRUE(document.save(file));
    return file;
  }

  // Output goes inside the temporary root, so files of one test cannot be mistaken for those of
  // another.
  fs::path out(std::string_view name) const { return root_.path() / name; }

  TempDataRoot root_;
};

TEST_F(PrintCommandsTest, ClassCertificatesLandAtTheirTemplatePositions) {
  student("4a", "Kowalski Jan", "11111111111");
  student("4a", "Nowak Anna", "22222222222");
  student("4b", "Zieliński Piotr", "33333333333");
  const ProcessResult result = cli({"print", std::string(kUnit), "--class", "4a", "--from", "1",
                                    "--to", "2", "--pdf", utf8(out("klasa.pdf"))});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Two students of two pages each; the student of 4b must not add to them.
  EXPECT_EQ(pageCount(out("klasa.pdf")), 4);
  const std::vector<Word> words = pdfWords(out("klasa.pdf"));
  EXPECT_TRUE(find(words, "33333333333").empty());
  // "pesel_1" stands at left 49 mm, top 177 mm on page 1 of the certificate.
  for (const auto& [pesel, page] : {std::pair{"11111111111", 1}, std::pair{"22222222222", 3}}) {
    const std::vector<Word> found = find(words, pesel);
    ASSERT_EQ(found.size(), 1u) << pesel;
    EXPECT_EQ(found[0].page, page);
    // Half a millimetre is allowed for rounding and for the way the letters sit in their box.
    EXPECT_NEAR(found[0].xMm, 49.0, 0.5);
    EXPECT_NEAR(found[0].yMm, 177.0, 0.5);
  }
  EXPECT_FALSE(fs::exists(root_.path() / "projektowanie" / "projektowanie" / "projektowanie" /
                          "wydruk.html"));
}

TEST_F(PrintCommandsTest, SixPageSheetOnA3FoldsAsSixOneTwoThreeAndFourFive) {
  student("4a", "Kowalski Jan", "11111111111");
  // An A3 sheet carries two A4 pages side by side, so six pages make three sheets, paired 6 and 1,
  // 2 and 3, 4 and 5.
  const ProcessResult result = cli({"print", std::string(kUnit), "--sheet", "--paper", "A3",
                                    "--from", "1", "--to", "6", "--pdf", utf8(out("arkusz.pdf"))});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(pageCount(out("arkusz.pdf")), 3);
  const std::vector<Word> words = pdfWords(out("arkusz.pdf"));
  // Page 1 of the sheet carries the student's data, pages 2 to 5 the grade tables of classes
  // I-II, III-IV, V-VI and VII-VIII, page 6 the leaving of the school.
  const auto side = [&](std::string_view text) -> std::optional<std::pair<int, bool>> {
    // Only the first occurrence counts, so the words looked for must appear first on the half that
    // is expected. A missing word gives nullopt, which equals no pair.
    const std::vector<Word> found = find(words, text);
    if (found.empty())
      return std::nullopt;
    // An A4 page is 210 mm wide: a word that starts at 210 mm or beyond is on the right half of
    // the sheet.
    return std::pair{found[0].page, found[0].xMm >= 210.0};
  };
  EXPECT_EQ(side("UKOŃCZENIE"), (std::pair{1, false}));  // page 6 | …
  EXPECT_EQ(side("ARKUSZ"), (std::pair{1, true}));       // … | page 1
  EXPECT_EQ(side("II"), (std::pair{2, false}));          // page 2 | …
  EXPECT_EQ(side("IV"), (std::pair{2, true}));           // … | page 3
  EXPECT_EQ(side("VI"), (std::pair{3, false}));          // page 4 | …
  EXPECT_EQ(side("VIII"), (std::pair{3, true}));         // … | page 5
}

TEST_F(PrintCommandsTest, HtmlDocumentHasTheHeadLineAndEveryPage) {
  student("4a", "Kowalski Jan", "11111111111");
  const ProcessResult result =
      cli({"print", std::string(kUnit), "--student", "Kowalski Jan", "--paper", "A4", "--shift-top",
           "1.5", "--html", utf8(out("wydruk.html"))});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string bytes;
  ASSERT_TRUE(readWholeFile(out("wydruk.html"), bytes));
  // The document is written in windows-1250, while the literals in this test are UTF-8.
  const std::string html = cp1250ToUtf8(bytes);
  // rfind with position 0 can match only at the very start, so this checks the beginning of the
  // document without searching the rest.
  EXPECT_EQ(html.rfind("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=windows-1250\"></META>",
                       0),
            0u);
  // The field stands at 177 mm in the template, and 177 + 1.5 = 178.5.
  EXPECT_THAT(html, HasSubstr("top:178.5mm"));  // pesel_1 of page 1, shifted
  EXPECT_THAT(html, HasSubstr("ŚWIADECTWO"));
  // The closing text is 14 characters long, seven for each tag, so nothing may follow it, not even
  // a newline.
  EXPECT_EQ(html.substr(html.size() - 14), "</BODY></HTML>");
}

// A shift is a signed number of millimetres: a value starting with "-" is the option's value.
TEST_F(PrintCommandsTest, AShiftUpOrLeftIsANegativeValue) {
  student("4a", "Kowalski Jan", "11111111111");
  const std::string html = utf8(out("przesuniety.html"));
  // The value comes as a separate argument or joined with "=". From 177 mm the tops are 177 - 1.5
  // = 175.5, 177 - 2.5 = 174.5 and 177 + 2.5 = 179.5; the left shift in the last case must not
  // affect the top.
  const struct {
    std::vector<std::string> shift;
    std::string top;  // pesel_1 of page 1
  } cases[] = {
      {{"--shift-top", "-1.5"}, "top:175.5mm"},
      {{"--shift-top=-2.5"}, "top:174.5mm"},
      {{"--shift-top", "2.5", "--shift-left", "-3"}, "top:179.5mm"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"print", std::string(kUnit), "--html", html};
    arguments.insert(arguments.end(), c.shift.begin(), c.shift.end());
    const ProcessResult result = cli(arguments);
    // Each case writes to the same file, so going on after a failed run would mean reading the
    // document of the case before.
    ASSERT_EQ(result.exitCode, 0) << c.top << ": " << result.err;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(fsPath(html), bytes));
    EXPECT_THAT(cp1250ToUtf8(bytes), HasSubstr(c.top));
  }
  // Just below the limit of -100; a value out of range counts as a usage error.
  const ProcessResult tooFar =
      cli({"print", std::string(kUnit), "--shift-left", "-100.5", "--html", html});
  EXPECT_EQ(tooFar.exitCode, 2);
  EXPECT_THAT(tooFar.err, HasSubstr("przesunięcie musi być liczbą od -100 do 100"));
}

// "Uczeń01 Jan", "Uczeń02 Jan", ...
std::string pupil(int number) {
  // The leading zero keeps the order of names the same as the order of numbers: without it
  // "Uczeń10" would sort before "Uczeń2".
  return "Uczeń" + std::string(number < 10 ? "0" : "") + std::to_string(number) + " Jan";
}

// Gives running text, where a name of two words can be searched for as one string; pdfWords would
// return its parts separately.
std::string pdfText(const fs::path& pdf) {
  const ProcessResult result = runProcess("/usr/bin/pdftotext", {utf8(pdf), "-"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return result.out;
}

// 41 students of two pages need two jobs of at most 80 entries; their PDFs make one file, the
// students in listing order, and the other class gets its own file.
TEST_F(PrintCommandsTest, AllClassesGoToOnePdfPerClassPrintedInJobs) {
  for (int i = 1; i <= 41; ++i)
    student("1a", pupil(i), "11111111111");
  student("1b", "Zieliński Piotr", "33333333333");
  const fs::path folder = out("klasy");
  const ProcessResult result = cli({"print", std::string(kUnit), "--all-classes", "--from", "1",
                                    "--to", "2", "--pdf-dir", utf8(folder)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, utf8(folder / "1a.pdf") + "\n" + utf8(folder / "1b.pdf") + "\n");
  // At two pages each, 80 entries hold 40 students, so the forty-first goes into a second job.
  // Progress is on the error stream, which leaves standard output with nothing but the paths of
  // the files made.
  EXPECT_EQ(result.err,
            "Klasa 1a: 40 uczniów, strony 1–2, zadanie 1 z 2\n"
            "Klasa 1a: 1 uczeń, strony 1–2, zadanie 2 z 2\n"
            "Klasa 1b: 1 uczeń, strony 1–2, zadanie 1 z 1\n"
            "Zapisano plików PDF: 2, nie udało się: 0 (katalog „" +
                utf8(folder) + "”)\n");

  EXPECT_EQ(pageCount(folder / "1a.pdf"), 82);
  std::vector<std::string> names;
  // Only the surname starts with "Uczeń", so each student is counted once and "Jan" is passed
  // over.
  for (const Word& w : pdfWords(folder / "1a.pdf")) {
    if (w.text.starts_with("Uczeń"))
      names.push_back(w.text + " " + std::to_string(w.page));
  }
  std::vector<std::string> expected;
  // Student i starts on page 2i - 1, for example 41 on page 81. The numbering runs on across the
  // join of the two jobs, so a wrong order of the parts would show here.
  for (int i = 1; i <= 41; ++i)  // each on the first page of its two
    expected.push_back(pupil(i).substr(0, pupil(i).find(' ')) + " " + std::to_string(2 * i - 1));
  EXPECT_EQ(names, expected);
  EXPECT_EQ(pageCount(folder / "1b.pdf"), 2);
  EXPECT_THAT(pdfText(folder / "1b.pdf"), HasSubstr("Piotr Zieliński"));
  // Only the owner may read and write the file. The mask drops bits outside the ordinary read,
  // write and execute permissions.
  EXPECT_EQ(fs::status(folder / "1a.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Nothing of the jobs is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
  EXPECT_FALSE(fs::exists(root_.path() / "projektowanie" / "projektowanie" / "projektowanie" /
                          "wydruk.html"));
}

TEST_F(PrintCommandsTest, SplitByStudentGivesEachStudentAFileInTheClassFolder) {
  student("4a", "Kowalski Jan", "11111111111");
  student("4a", "Nowak Anna", "22222222222");
  student("4b", "Zieliński Piotr", "33333333333");
  const fs::path folder = out("uczniowie");
  // Students are picked by name without a class; the repeated option adds to the selection instead
  // of replacing it.
  const ProcessResult result =
      cli({"print", std::string(kUnit), "--student", "Kowalski Jan", "--student", "Nowak Anna",
           "--sheet", "--paper", "A3", "--from", "1", "--to", "6", "--pdf-dir", utf8(folder),
           "--split", "student"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Klasa 4a: Kowalski Jan, strony 1–6, plik 1 z 2\n"
                                    "Klasa 4a: Nowak Anna, strony 1–6, plik 2 z 2\n"));
  // A six-page sheet folds onto three A3 sheets; on a sheet the PESEL has a space after each digit.
  const fs::path kowalski = folder / "4a" / "Kowalski Jan.pdf";
  const fs::path nowak = folder / "4a" / "Nowak Anna.pdf";
  EXPECT_EQ(pageCount(kowalski), 3);
  EXPECT_EQ(pageCount(nowak), 3);
  // The file is named surname first, but the page prints the given name first.
  EXPECT_THAT(pdfText(kowalski), HasSubstr("Jan Kowalski"));
  EXPECT_THAT(pdfText(kowalski), Not(HasSubstr("Nowak")));
  EXPECT_THAT(pdfText(nowak), HasSubstr("2 2 2 2 2 2 2 2 2 2 2"));
  EXPECT_THAT(result.err, Not(HasSubstr("4b")));
  // A class with no chosen student does not get an empty folder.
  EXPECT_FALSE(fs::exists(folder / "4b"));
}

// A class that cannot be printed is reported and keeps its old file; the others are still
// printed and the run fails.
TEST_F(PrintCommandsTest, AClassThatFailsDoesNotStopTheOthers) {
  // Made without student(), so no template is bound and class 1a cannot be printed; 1c has no
  // students at all.
  root_.makeStudent(kUnit, "1a", "Bez Wzoru");
  student("1b", "Zieliński Piotr", "33333333333");
  root_.makeClass(kUnit, "1c");
  const fs::path folder = out("klasy");
  fs::create_directories(folder);
  // An earlier print is put in place to show that a failed class does not overwrite or delete it.
  ASSERT_TRUE(writeFileAtomically(folder / "1a.pdf", "wcześniejszy wydruk"));
  const ProcessResult result =
      cli({"print", std::string(kUnit), "--all-classes", "--pdf-dir", utf8(folder)});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("nie wszystkim z nich przypisano wzór"));
  EXPECT_THAT(result.err, HasSubstr("Klasa 1a: nie utworzono pliku"));
  // An empty class is skipped and not counted as a failure: the summary has one failure, which is
  // 1a.
  EXPECT_THAT(result.err, HasSubstr("Klasa 1c: brak uczniów, pominięto"));
  EXPECT_THAT(result.err, HasSubstr("Zapisano plików PDF: 1, nie udało się: 1"));
  EXPECT_EQ(result.out, utf8(folder / "1b.pdf") + "\n");
  std::string old;
  ASSERT_TRUE(readWholeFile(folder / "1a.pdf", old));
  EXPECT_EQ(old, "wcześniejszy wydruk");

  // A folder that cannot be made: every class fails, nothing is written.
  const ProcessResult blocked = cli({"print", std::string(kUnit), "--class", "1b", "--pdf-dir",
                                     utf8(folder / "1b.pdf" / "dalej")});
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_THAT(blocked.err, HasSubstr("Nie można utworzyć katalogu"));
  EXPECT_EQ(blocked.out, "");
}

TEST_F(PrintCommandsTest, RefusalsAndUsageErrors) {
  student("4a", "Kowalski Jan", "11111111111");
  root_.makeStudent(kUnit, "4b", "Bez Wzoru");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  const std::string unit(kUnit);
  // Exit code 1 goes with requests that fail against the data or select nothing, such as pages 3
  // to 2; 2 goes with options that are missing, contradictory or out of range.
  const Case cases[] = {
      {{"print", unit, "--class", "4b", "--html", utf8(out("a.html"))},
       1,
       "nie wszystkim z nich przypisano wzór"},
      {{"print", unit, "--class", "4a", "--from", "3", "--to", "2", "--html", utf8(out("a.html"))},
       1,
       "Należy zaznaczyć przynajmniej jednego ucznia"},
      {{"print", unit, "--class", "9z", "--html", utf8(out("a.html"))}, 1, "Nie ma klasy"},
      {{"print", "Brak", "--html", utf8(out("a.html"))}, 1, "Nie ma jednostki"},
      {{"print", unit}, 2, "podaj --pdf, --html albo --pdf-dir"},
      {{"print", unit, "--all-classes", "--class", "4a", "--pdf-dir", "d"},
       2,
       "--all-classes wyklucza --class i --student"},
      {{"print", unit, "--all-classes", "--student", "Kowalski Jan", "--pdf-dir", "d"},
       2,
       "--all-classes wyklucza --class i --student"},
      {{"print", unit, "--pdf-dir", "d", "--pdf", "a.pdf"}, 2, "--pdf-dir wyklucza --pdf i --html"},
      {{"print", unit, "--pdf-dir", "d", "--html", "a.html"},
       2,
       "--pdf-dir wyklucza --pdf i --html"},
      {{"print", unit, "--all-classes", "--pdf", "a.pdf"}, 2, "podaj --pdf-dir"},
      {{"print", unit, "--split", "student", "--pdf", "a.pdf"},
       2,
       "--split działa tylko z --pdf-dir"},
      {{"print", unit, "--pdf-dir", "d", "--split", "school"}, 2, "podział to class albo student"},
      {{"print", unit, "--pdf-dir", ""}, 2, "podaj nazwę katalogu"},
      {{"print", unit, "--paper", "A5", "--html", "x"}, 2, "papier to A4 albo A3"},
      {{"print", unit, "--from", "0", "--html", "x"}, 2, "od 1 do 20"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    // Both streams are joined, so a case does not depend on which of them carries the message.
    EXPECT_THAT(result.out + result.err, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace cenzurka::test
