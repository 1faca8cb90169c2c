/*
 * Checks the INI reader and writer against exact bytes on disk. The fixture gives each test a
 * folder of its own; put() and bytesOf() go round IniFile, so reading and writing are tested apart
 * as well as together. Changes are made on an IniFile object and reach the disk with save(), which
 * is also where a refused name or a failed write is reported. The first test covers cachedIniFile,
 * which has to notice that a file changed behind its back.
 */
#include "store/ini_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/atomic_file.h"
#include "store/ini_cache.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters, so it needs a string of its own
    // that can be changed.
    std::string pattern = (fs::temp_directory_path() / "ini_file_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Builds a path and creates nothing, so a test can also use it for a file that must not exist.
  fs::path file(const std::string& name = "test.ini") const { return folder_ / name; }

  // Returns the bytes undecoded, so encoding, line ends and blank lines are all compared. EXPECT
  // is used because ASSERT cannot stand in a function that returns a value.
  std::string bytesOf(const fs::path& path) const {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(path, bytes));
    return bytes;
  }

  // Replaces the whole file in one step. A failure ends this helper, not the test that called it.
  void put(const fs::path& path, std::string_view bytes) const {
    ASSERT_TRUE(writeFileAtomically(path, bytes).isOk());
  }

  fs::path folder_;
};

TEST_F(IniFileTest, CachedFileIsParsedOnceAndReadAgainWhenItChanges) {
  const fs::path ini = file();
  put(ini, "[S]\r\na=1\r\n");
  const auto first = cachedIniFile(ini);
  EXPECT_EQ(first->read("S", "a"), "1");
  // The same pointer comes back, which proves that the file was not parsed a second time.
  EXPECT_EQ(cachedIniFile(ini), first);

  // Replaced by an atomic save: a new inode.
  put(ini, "[S]\r\na=2\r\n");
  EXPECT_EQ(cachedIniFile(ini)->read("S", "a"), "2");

  // Rewritten in place with the same size: the modification time tells.
  const auto modified = fs::last_write_time(ini);
  // The stream closes at the end of this statement. That matters for the next line: a later close
  // could write the data and move the modification time again.
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[S]\r\na=3\r\n";
  fs::last_write_time(ini, modified + std::chrono::seconds(2));
  EXPECT_EQ(cachedIniFile(ini)->read("S", "a"), "3");

  // Rewritten in place with the same time: the size tells.
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[S]\r\na=45\r\n";
  // The time equals the one set before, so the size is what differs: "a=45" makes the file 11
  // bytes long instead of 10.
  fs::last_write_time(ini, modified + std::chrono::seconds(2));
  EXPECT_EQ(cachedIniFile(ini)->read("S", "a"), "45");

  fs::remove(ini);
  // A removed file reads as empty; the cache does not go on giving the last known value.
  EXPECT_EQ(cachedIniFile(ini)->read("S", "a"), "");
  // The value read earlier stays whole for whoever still holds it.
  EXPECT_EQ(first->read("S", "a"), "1");
}

TEST_F(IniFileTest, PolishTextIsStoredInWindows1250WithCrLf) {
  IniFile ini(file());
  ini.write("Wspolne", "./jednostka/miejscowosc", "Łódź, ul. Żółkiewskiego");
  ini.write("Wspolne", "./uczen/imie", "Jan");
  ini.write("program", "lastlogin", "Ścibor");
  ASSERT_TRUE(ini.save().isOk());

  // Each Polish letter takes one byte, for example F3 for "ó". The literals are split because a
  // hex escape takes in every hex digit that follows, and the "d" after F3 or the "c" after 8C
  // would become part of it. A blank line separates the sections and none follows the last.
  EXPECT_EQ(bytesOf(file()),
            "[Wspolne]\r\n"
            "./jednostka/miejscowosc=\xA3\xF3"
            "d\x9F, ul. \xAF\xF3\xB3kiewskiego\r\n"
            "./uczen/imie=Jan\r\n"
            "\r\n"
            "[program]\r\n"
            "lastlogin=\x8C"
            "cibor\r\n");

  const IniFile again(file());
  EXPECT_EQ(again.read("Wspolne", "./jednostka/miejscowosc"), "Łódź, ul. Żółkiewskiego");
  EXPECT_EQ(again.read("program", "lastlogin"), "Ścibor");
}

TEST_F(IniFileTest, ReadsAWindowsFileWithoutRegardToCase) {
  put(file(),
      "; komentarz\r\n"
      "[RodzajSzkoly]\r\n"
      "RodzajSzkoly = Szko\xB3"
      "a podstawowa  \r\n"
      "AutoPromocja=NIE\r\n"
      "Pusty=\r\n"
      "\r\n"
      "[Wspolne]\r\n"
      "./Jednostka/Nazwa=Liceum \x84Pod D\xEA"
      "bem\x94\r\n");
  const IniFile ini(file());
  // Case is ignored for section and key, and the spaces around "=" and at the end of the line are
  // dropped.
  EXPECT_EQ(ini.read("rodzajszkoly", "RODZAJSZKOLY"), "Szkoła podstawowa");
  EXPECT_EQ(ini.read("RODZAJSZKOLY", "autopromocja"), "NIE");
  EXPECT_EQ(ini.read("wspolne", "./jednostka/nazwa"), "Liceum „Pod Dębem”");
  EXPECT_TRUE(ini.hasKey("rodzajSzkoly", "pusty"));
  // A key with nothing after "=" is present, so it reads as an empty string and the default is not
  // used.
  EXPECT_EQ(ini.read("RodzajSzkoly", "Pusty", "domyślna"), "");
  // Lists give the names as the file spells them and in its order, whatever spelling the caller
  // looks them up by.
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"RodzajSzkoly", "Wspolne"}));
  EXPECT_EQ(ini.keys("rodzajszkoly"),
            (std::vector<std::string>{"RodzajSzkoly", "AutoPromocja", "Pusty"}));
}

TEST_F(IniFileTest, KeepsTheOrderAndCommentsOfTheFile) {
  put(file(),
      "[Zeta]\r\n"
      "z=1\r\n"
      "; o kluczu a\r\n"
      "a=2\r\n"
      "\r\n"
      "[Alfa]\r\n"
      "k=3\r\n");
  IniFile ini(file());
  // Finds the existing "z", changes its value where it stands and keeps its spelling in the file.
  ini.write("ZETA", "Z", "9");
  // A new key goes to the end of its own section, after "a" and before [Alfa]. A new section goes
  // to the end of the file.
  ini.write("Zeta", "m", "4");
  ini.write("Beta", "b", "5");
  ASSERT_TRUE(ini.save().isOk());

  // The comment stays directly above its key. Saving puts a blank line before it that the input
  // did not have.
  EXPECT_EQ(bytesOf(file()),
            "[Zeta]\r\n"
            "z=9\r\n"
            "\r\n"
            "; o kluczu a\r\n"
            "a=2\r\n"
            "m=4\r\n"
            "\r\n"
            "[Alfa]\r\n"
            "k=3\r\n"
            "\r\n"
            "[Beta]\r\n"
            "b=5\r\n");
  EXPECT_EQ(IniFile(file()).keys("zeta"), (std::vector<std::string>{"z", "a", "m"}));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsAsTheDefault) {
  const IniFile missing(file("brak.ini"));
  EXPECT_EQ(missing.read("s", "k", "domyślna"), "domyślna");
  EXPECT_EQ(missing.readInt("s", "k", 7), 7);
  EXPECT_TRUE(missing.readBool("s", "k", true));
  EXPECT_FALSE(missing.hasKey("s", "k"));
  EXPECT_TRUE(missing.sections().empty());
  EXPECT_TRUE(missing.keys("s").empty());
  // Opening and reading a missing file must not create it.
  EXPECT_FALSE(fs::exists(file("brak.ini")));

  put(file(), "[s]\r\nk=1\r\n");
  const IniFile ini(file());
  EXPECT_EQ(ini.read("inna", "k", "d"), "d");
  EXPECT_EQ(ini.read("s", "inny", "d"), "d");
}

TEST_F(IniFileTest, NumbersAndBooleans) {
  struct Case {
    std::string stored;
    int asInt;    // default 42
    bool asBool;  // default true
  };
  // A number has to fill the whole value once the spaces are trimmed: " 7 " gives 7, while "12abc"
  // and "1.5" give the default 42. So does 99999999999, which does not fit an int. As a boolean 0
  // is false and any other number here is true; text that is no number gives true, the default
  // passed in.
  const Case cases[] = {
      {"0", 0, false},
      {"1", 1, true},
      {"5", 5, true},
      {"-1", -1, true},
      {" 7 ", 7, true},
      {"+3", 3, true},
      {"abc", 42, true},
      {"", 42, true},
      {"12abc", 42, true},
      {"1.5", 42, true},
      {"99999999999", 42, true},
  };
  for (const Case& c : cases) {
    put(file(), "[s]\r\nk=" + c.stored + "\r\n");
    const IniFile ini(file());
    EXPECT_EQ(ini.readInt("s", "k", 42), c.asInt) << c.stored;
    EXPECT_EQ(ini.readBool("s", "k", true), c.asBool) << c.stored;
  }
  // The file still holds the last case of the loop, which is why k=99999999999 heads the expected
  // bytes. Its text survives the save although it cannot be read as an int.
  IniFile ini(file());
  ini.writeInt("s", "n", -12);
  ini.writeBool("s", "t", true);
  ini.writeBool("s", "f", false);
  ASSERT_TRUE(ini.save().isOk());
  EXPECT_EQ(bytesOf(file()), "[s]\r\nk=99999999999\r\nn=-12\r\nt=1\r\nf=0\r\n");
}

TEST_F(IniFileTest, ValuesLoseSurroundingSpacesAndCannotBreakTheLine) {
  IniFile ini(file());
  ini.write("s", "spacje", "  a b  ");
  // CR and LF each become a space, so two stand at each break. Otherwise the text would add a
  // section [obca] and a key of its own to the file.
  ini.write("s", "linie", "jeden\r\n[obca]\r\nklucz=dwa");
  // The explicit length keeps the string from ending at the inner NUL. The nine bytes are the
  // eight of the text and its closing NUL; the inner one reads back as a space and the last leaves
  // no trace.
  ini.write("s", "zero", std::string("przed\0po", 9));
  ASSERT_TRUE(ini.save().isOk());
  const IniFile again(file());
  EXPECT_EQ(again.read("s", "spacje"), "a b");
  EXPECT_EQ(again.read("s", "linie"), "jeden  [obca]  klucz=dwa");
  EXPECT_EQ(again.read("s", "zero"), "przed po");
  EXPECT_EQ(again.sections(), std::vector<std::string>{"s"});
  EXPECT_FALSE(again.hasKey("s", "klucz"));
}

// A lone CR is no line end: one left in a value by another program must not turn the rest of the
// line into a key of its own.
TEST_F(IniFileTest, ALoneCarriageReturnStaysInsideItsLine) {
  put(file(),
      "[Wspolne]\r\n"
      "./klasa/profil_klasy=matematyczny\r./jednostka/rok_szkolny1=2019\r\n"
      "./uczen/x=1\n"
      "./uczen/y=2\r\n");
  // The first pass reads the bytes put above, the second what the first one saved. Both must see
  // the same three keys. One input line ends in a bare LF, which does count as a line end.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    IniFile ini(file());
    EXPECT_EQ(ini.read("Wspolne", "./klasa/profil_klasy"),
              "matematyczny ./jednostka/rok_szkolny1=2019");
    EXPECT_FALSE(ini.hasKey("Wspolne", "./jednostka/rok_szkolny1"));
    EXPECT_EQ(ini.keys("Wspolne"),
              (std::vector<std::string>{"./klasa/profil_klasy", "./uczen/x", "./uczen/y"}));
    ini.write("Wspolne", "./uczen/y", "3");
    ASSERT_TRUE(ini.save().isOk());
  }
}

// A "[" without "]" is a damaged line: it stays one line, takes no lines with it and the file
// does not grow from one save to the next.
TEST_F(IniFileTest, AnUnclosedSectionLineTakesNoOtherLines) {
  put(file(), "[s]\r\nk=1\r\n[abc\r\nx=2\r\n[t]\r\ny=3\r\n");
  std::string previous;
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    IniFile ini(file());
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"s", "t"}));
    EXPECT_EQ(ini.read("s", "k"), "1");
    // Since [abc opens no section, the line after it still belongs to [s].
    EXPECT_EQ(ini.read("s", "x"), "2");
    EXPECT_EQ(ini.read("t", "y"), "3");
    ini.write("t", "y", "3");
    ASSERT_TRUE(ini.save().isOk());
    const std::string bytes = bytesOf(file());
    // The first save may change the layout, so there is nothing to compare it with. From the
    // second on the bytes must repeat exactly.
    if (pass > 0) {
      EXPECT_EQ(bytes, previous);
    }
    previous = bytes;
  }
}

// Names that a read would take for a comment, a section or another key are refused, not lost.
TEST_F(IniFileTest, NamesThatCannotStandInTheFileAreRefused) {
  struct Case {
    std::string section;
    std::string key;
  };
  // The lengths 3 and 2 keep the NUL bytes inside the names, where a plain literal would be cut
  // short at them.
  const Case cases[] = {{"s", ";klucz"},
                        {"s", "#klucz"},
                        {"s", "[klucz"},
                        {"s", "a=b"},
                        {"s", "a\r\nb"},
                        {"a]b", "k"},
                        {"a\nb", "k"},
                        {"s", " "},
                        {"s", std::string("a\0b", 3)},
                        {std::string("\0s", 2), "k"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key);
    IniFile ini(file());
    // A valid entry goes with each bad one. The save fails as a whole, so not even this entry
    // reaches the disk.
    ini.write("s", "dobry", "1");
    ini.write(c.section, c.key, "wartość");
    // The refusal shows up here and not at write(), so a caller has to check the result of save().
    const Status saved = ini.save();
    ASSERT_FALSE(saved.isOk());
    // A result of 0 from rfind at position 0 means that the message starts with this text.
    EXPECT_EQ(saved.error().rfind("Nie można zapisać pliku ", 0), 0u) << saved.error();
    EXPECT_NE(saved.error().find("nie może stać w pliku INI"), std::string::npos) << saved.error();
    EXPECT_FALSE(fs::exists(file()));
  }
}

TEST_F(IniFileTest, UndefinedBytesReadAsQuestionMarksWithoutLosingTheRest) {
  put(file(),
      "[s]\r\nk=a\x81"
      "b\x98"
      "c\r\nnext=ok\r\n");
  const IniFile ini(file());
  // Windows-1250 assigns no character to 81 and 98. Each becomes one question mark, and the
  // letters around them stay in place.
  EXPECT_EQ(ini.read("s", "k"), "a?b?c");
  EXPECT_EQ(ini.read("s", "next"), "ok");
}

TEST_F(IniFileTest, EraseKeyAndSection) {
  put(file(), "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n\r\n[c]\r\nw=4\r\n");
  IniFile ini(file());
  ini.eraseKey("A", "X");
  ini.eraseSection("B");
  // Erasing from a section that is not there changes nothing and does not make the save fail.
  ini.eraseKey("brak", "x");
  ASSERT_TRUE(ini.save().isOk());
  // The section goes together with its blank line, so a single one is left between [a] and [c].
  EXPECT_EQ(bytesOf(file()), "[a]\r\ny=2\r\n\r\n[c]\r\nw=4\r\n");
}

TEST_F(IniFileTest, SaveIntoAMissingFolderFails) {
  const fs::path target = folder_ / "brak" / "common.ini";
  IniFile ini(target);
  ini.write("s", "k", "v");
  const Status saved = ini.save();
  ASSERT_FALSE(saved.isOk());
  EXPECT_EQ(saved.error().rfind("Nie można zapisać pliku ", 0), 0u) << saved.error();
  // Saving does not create the parent folder; a caller has to make it first.
  EXPECT_FALSE(fs::exists(folder_ / "brak"));
}

TEST_F(IniFileTest, SaveReplacesTheFileWhole) {
  // The old value is longer than the new one, so a file overwritten without being cut would keep
  // its tail.
  put(file(), "[s]\r\nk=stara wartość bardzo długa, dłuższa niż nowa\r\n");
  IniFile ini(file());
  ini.write("s", "k", "n");
  ASSERT_TRUE(ini.save().isOk());
  EXPECT_EQ(bytesOf(file()), "[s]\r\nk=n\r\n");
  // One entry in the folder means that no temporary file was left behind by the save.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace cenzurka
