// Phrase and declension commands of cenzurka-cli, end to end on a temporary data root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "filling/declension.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Drives the phrases and decline commands of cenzurka-cli and checks what they print and what they
// leave on disk. Phrases live in one CSV file per group under frazy; decline keeps a table of
// place names, which a separate step applies to the student documents. Each test has a root of its
// own, so the lists hold only what that test brought in.
class PhraseCommandsTest : public ::testing::Test {
 protected:
  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  TempDataRoot root_;
};

TEST_F(PhraseCommandsTest, AddListAndDelete) {
  // The semicolon comes back as a comma in both listings, while the quotation marks survive.
  ASSERT_EQ(cli({"phrases", "add", "zachowanie", "--tone", "1", "--for", "pierwsze",
                 "Ładnie \"czyta\"; pisze"})
                .exitCode,
            0);
  ASSERT_EQ(cli({"phrases", "add", "wspólne", "Pomaga"}).exitCode, 0);

  // A phrase added without options gets tone 2 and "wszystkie". The group added second is listed
  // first, so the output does not follow the order of adding.
  EXPECT_EQ(cli({"phrases", "list"}).out,
            "wspólne\t2\twszystkie\tPomaga\nzachowanie\t1\tpierwsze\tŁadnie \"czyta\", pisze\n");
  EXPECT_EQ(cli({"phrases", "list", "--json"}).out,
            "[\n  {\"group\": \"wspólne\", \"tone\": \"2\", \"for\": \"wszystkie\", \"text\": "
            "\"Pomaga\"},\n  {\"group\": \"zachowanie\", \"tone\": \"1\", \"for\": \"pierwsze\", "
            "\"text\": \"Ładnie \\\"czyta\\\", pisze\"}\n]\n");

  EXPECT_EQ(cli({"phrases", "delete", "wspólne", "Pomaga"}).exitCode, 0);
  // Deleting the last phrase of a group removes its file too.
  EXPECT_FALSE(fs::exists(root_.path() / "frazy" / fsPath("wspólne.csv")));
  const ProcessResult missing = cli({"phrases", "delete", "zachowanie", "Pomaga"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.err, HasSubstr("W grupie „zachowanie” nie ma frazy „Pomaga”."));
}

TEST_F(PhraseCommandsTest, BadInputIsRefused) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      {{"phrases", "add", "a", "--tone", "3", "x"}, 2, "--tone przyjmuje"},
      {{"phrases", "add", "a", "--for", "czwarte", "x"}, 2, "--for przyjmuje"},
      {{"phrases", "add", "a", " \n "}, 1, "Pusta fraza: Nowa fraza nie może być pusta."},
      {{"phrases", "sort"}, 2, "phrases przyjmuje list, add albo delete"},
      {{"phrases", "list", "--xml"}, 2, "--json"},
      {{"decline", "set", "A=B", "C"}, 2, "nie może zawierać"},
  };
  // The phrase of blanks is well formed as an argument and is refused only for its content, hence
  // 1 where the others give 2.
  for (const Case& c : cases) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[1];
    EXPECT_THAT(result.err, HasSubstr(c.err));
  }
  EXPECT_EQ(cli({"phrases", "list"}).out, "");
}

TEST_F(PhraseCommandsTest, DeclineSetsTheTableAndRewritesUnlockedDocuments) {
  const fs::path open = root_.makeStudent("Szkoła", "1a", "Nowak Anna");
  const fs::path locked = root_.makeStudent("Szkoła", "1a", "Kowal Jan");
  for (const fs::path& file : {open, locked}) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.writeField(kMiejscowoscUrodzenia, "Wrocław");
    document.writeField(kMiejscowoscJednostki, "Opole");
    // The lock is the only difference between the two documents, so it alone explains their
    // different outcome.
    document.setLocked(file == locked);
    ASSERT_TRUE(document.save(file));
  }

  // Setting a form changes the table; the documents are rewritten only by apply.
  ASSERT_EQ(cli({"decline", "set", "Wrocław", "Wrocławiu"}).exitCode, 0);
  const ProcessResult applied = cli({"decline", "apply"});
  ASSERT_EQ(applied.exitCode, 0) << applied.err;
  EXPECT_EQ(applied.out, "zapisani uczniowie: 1\nzablokowane świadectwa: 1\n");
  // "Opole" was never set: apply enters it with itself as its form, which is why the field below
  // keeps its value.
  EXPECT_EQ(cli({"decline", "list"}).out, "Wrocław\tWrocławiu\nOpole\tOpole\n");

  TXMLParser document;
  ASSERT_TRUE(document.load(open));
  EXPECT_EQ(document.readField(kMiejscowoscUrodzenia), "Wrocławiu");
  EXPECT_EQ(document.readField(kMiejscowoscJednostki), "Opole");
  ASSERT_TRUE(document.load(locked));
  EXPECT_EQ(document.readField(kMiejscowoscUrodzenia), "Wrocław");
}

}  // namespace
}  // namespace cenzurka::test
