/*
 * Exercises ZipWriter, listing, extraction and the name helpers on real archives in a temporary
 * folder. Archives come from two places: ZipWriter for the ordinary path, and rawArchive(), which
 * calls libzip directly to get names, links and sizes chosen by the test. The tests then compare
 * the extracted tree, the file contents or the error message, and for refused archives several
 * also check that nothing was written. Each test starts with a folder of its own, so names such as
 * a.zip and cel can be used again and again. Checks with unzip run only where it is installed.
 */
#include "platform/zip_archive.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/paths.h"
#include "support/run_process.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture object for each test, so each gets a new folder. Its name
// contains a space, which exposes code that would split a path there.
class ZipArchiveTest : public ::testing::Test {
 protected:
  ZipArchiveTest() {
    std::string pattern = utf8(fs::temp_directory_path() / "cenzurka zip-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
      // A constructor cannot be left through ASSERT, so it throws. Going on with an empty folder_
      // would make at() resolve names against the current directory.
      throw std::runtime_error("cannot create a temporary folder");
    }
    folder_ = fsPath(pattern);
  }
  ~ZipArchiveTest() override {
    std::error_code ignored;
    // The overload with an error code keeps a failed cleanup from throwing out of the destructor,
    // which would end the whole test program.
    fs::remove_all(folder_, ignored);
  }

  fs::path at(std::string_view relative) const { return folder_ / fsPath(relative); }

  // Creates missing parent folders, replaces an existing file and returns the path, so that a call
  // can stand directly as an argument. The stream is a temporary and is closed at the end of its
  // statement, before the caller uses the file.
  fs::path write(std::string_view relative, std::string_view bytes) const {
    const fs::path file = at(relative);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
  // fails when the file is missing.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every path under `folder`, relative, "/"-separated, folders ending with "/", sorted.
  static std::vector<std::string> tree(const fs::path& folder) {
    std::vector<std::string> paths;
    // A missing folder counts as an empty one. Tests can thus check that nothing was written
    // whether or not the target folder itself was created.
    if (!fs::exists(folder)) {
      return paths;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      std::string name = utf8(entry.path().lexically_relative(folder).generic_string());
      // is_directory() follows links, so without the second condition a link to a folder would be
      // listed as a folder.
      if (entry.is_directory() && !entry.is_symlink()) {
        name += '/';
      }
      paths.push_back(name);
    }
    // Directory iteration has no fixed order. Sorting goes by bytes, which puts upper-case letters
    // before lower-case ones, and expected lists must be written in that order.
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // One entry for rawArchive(). When link is set, bytes holds the path the link points to.
  struct RawEntry {
    std::string name;
    std::string bytes;
    bool link = false;
  };

  // An archive made with libzip directly, names stored byte for byte as given.
  fs::path rawArchive(std::string_view name, const std::vector<RawEntry>& entries) const {
    const fs::path archive = at(name);
    int code = 0;
    zip_t* zip = zip_open(utf8(archive).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(zip, nullptr);
    for (const RawEntry& entry : entries) {
      // The final 0 leaves the buffer with the caller, and libzip does not copy it. It is read
      // during zip_close(), so the entries must stay alive and unmoved until then.
      zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
      const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
      EXPECT_GE(index, 0) << entry.name;
      if (entry.link) {
        // 0120777 is the Unix mode of a symbolic link. Unix modes occupy the upper 16 bits of the
        // external attributes, hence the shift.
        zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         0120777u << 16);
      }
    }
    EXPECT_EQ(zip_close(zip), 0);
    return archive;
  }

  fs::path folder_;
};

// Compression method and size of each entry, read back with libzip.
struct EntryInfo {
  std::string name;
  int method = -1;
};

// Reads the archive with libzip rather than with listZipEntries(), so the compression method is
// checked independently of the module under test.
std::vector<EntryInfo> entryInfo(const fs::path& archive) {
  std::vector<EntryInfo> info;
  int code = 0;
  zip_t* zip = zip_open(utf8(archive).c_str(), ZIP_RDONLY, &code);
  if (zip == nullptr) {
    // A function that returns a value cannot use ASSERT. The failure is recorded here, so the test
    // fails even though the caller's loop then has nothing to go through.
    ADD_FAILURE() << "libzip cannot open " << archive;
    return info;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
    info.push_back({stat.name, stat.comp_method});
  }
  // stat.name points into memory owned by the archive handle, so the names have to be copied into
  // info before it is released.
  zip_discard(zip);
  return info;
}

TEST_F(ZipArchiveTest, TreeIsWrittenWithFoldersHiddenFilesAndPolishNames) {
  write("źródło/Szkoła nr 1/common.ini", "[RodzajSzkoly]\r\n");
  write("źródło/Szkoła nr 1/3a/Żółć Jan.xml", std::string(5000, 'x'));
  write("źródło/Szkoła nr 1/3a/.ukryty", "h");
  write("źródło/Szkoła nr 1/3a/zdjęcie.GIF", "GIF89a");
  write("źródło/tła/tło.png", "png");
  write("źródło/.svn/entries", "svn");
  fs::create_directories(at("źródło/pusta klasa"));

  ZipWriter writer(at("a.CZK"));
  // Names in this list are left out with everything below them. Another name starting with a dot,
  // such as .ukryty, is still archived.
  const std::string_view skipped[] = {".svn"};
  ASSERT_TRUE(writer.addTree(at("źródło"), "szablony", skipped));
  ASSERT_TRUE(writer.close());

  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(at("a.CZK"), names));
  // Folders come first, including the empty one, and then the files, each group in byte order. The
  // source folder's own name does not appear; szablony takes its place.
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "szablony/", "szablony/Szkoła nr 1/", "szablony/Szkoła nr 1/3a/",
                "szablony/pusta klasa/", "szablony/tła/", "szablony/Szkoła nr 1/3a/.ukryty",
                "szablony/Szkoła nr 1/3a/zdjęcie.GIF", "szablony/Szkoła nr 1/3a/Żółć Jan.xml",
                "szablony/Szkoła nr 1/common.ini", "szablony/tła/tło.png"}));

  for (const EntryInfo& entry : entryInfo(at("a.CZK"))) {
    if (entry.name.back() == '/') {
      continue;
    }
    // Formats that are already compressed are stored, whatever the letter case of the extension,
    // and the other files are deflated, even the one-byte .ukryty. Folder entries have no content
    // and were skipped above.
    const bool picture = entry.name.ends_with(".GIF") || entry.name.ends_with(".png");
    EXPECT_EQ(entry.method, picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << entry.name;
  }
}

// Archives and what comes out of them hold the students' data: their owner's alone.
TEST_F(ZipArchiveTest, ArchivesAndExtractedFilesAreTheOwnersAlone) {
  // With this mask a file created with the usual mode 0666 would end up as 0644, so finding 0600
  // shows that the mode is set deliberately. The mask belongs to the whole process and is put back
  // before the checks.
  const mode_t previous = ::umask(022);
  write("dane/uczen.xml", "<a/>");
  ZipWriter writer(at("archiwum.zip"));
  ASSERT_TRUE(writer.addTree(at("dane"), "dane/"));
  ASSERT_TRUE(writer.close());
  ASSERT_TRUE(extractZip(at("archiwum.zip"), at("cel")));
  ::umask(previous);
  const auto modeOf = [](const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    // Masks out the file type and keeps just the permission bits.
    return status.st_mode & 07777;
  };
  EXPECT_EQ(modeOf(at("archiwum.zip")), 0600u);
  EXPECT_EQ(modeOf(at("cel/dane/uczen.xml")), 0600u);
}

// Only the last extension counts, and letter case does not: b.PNG is stored, f.gif.xml is not. The
// name gif has no extension at all, and jpg is not among the stored ones.
TEST_F(ZipArchiveTest, StoredExtensionsAreThoseOfCompressedFormats) {
  for (const char* name :
       {"a.gif", "b.PNG", "c.Z", "d.zip", "e.zoo", "f.arc", "g.lzh", "h.arj", "i.taz", "j.tgz",
        "k.lha", "l.rar", "m.ace", "n.cab", "o.gz", "p.gzip", "q.jar"}) {
    EXPECT_TRUE(isStoredUncompressed(name)) << name;
  }
  for (const char* name : {"a.xml", "b.ini", "c.csv", "d.jpg", "e", "gif", "f.gif.xml"}) {
    EXPECT_FALSE(isStoredUncompressed(name)) << name;
  }
}

TEST_F(ZipArchiveTest, RealZipToolsReadTheArchive) {
  write("src/Szkoła/1a/Nowak Anna.xml", "<uczen/>");
  ZipWriter writer(at("a.CZK"));
  ASSERT_TRUE(writer.addTree(at("src"), {}));
  // The name in the archive is independent of the name on disk: konta is stored as cenzurka.dbp.
  // The empty prefix in the call above puts the contents of src at the top of the archive.
  ASSERT_TRUE(writer.addFile(write("konta", "x"), "cenzurka.dbp"));
  ASSERT_TRUE(writer.close());

  const fs::path unzip = "/usr/bin/unzip";
  if (!fs::exists(unzip)) {
    // The skip returns from the test, but writing and closing the archive have already been
    // checked by then.
    GTEST_SKIP() << "unzip is not installed";
  }
  const test::ProcessResult listed = test::runProcess(unzip, {"-l", utf8(at("a.CZK"))});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  for (const char* name : {"Szkoła/1a/", "Szkoła/1a/Nowak Anna.xml", "cenzurka.dbp"}) {
    EXPECT_NE(listed.out.find(name), std::string::npos) << listed.out;
  }
  // unzip -t decompresses each entry and compares its checksum, so this covers the contents, while
  // the listing above covers only the names.
  const test::ProcessResult tested = test::runProcess(unzip, {"-tq", utf8(at("a.CZK"))});
  EXPECT_EQ(tested.exitCode, 0) << tested.out << tested.err;
}

// Past 65,535 entries the counts and offsets live in the ZIP64 end records.
TEST_F(ZipArchiveTest, ArchivesOfMoreThan65535EntriesAreWhole) {
  ZipWriter writer(at("wiele.CZK"), ZipCompression::Fast);
  // Folder entries have no content, which makes it cheap to pass the 16-bit limit. With the one
  // file added afterwards the archive has 70,001 entries.
  for (int i = 0; i < 70000; ++i) {
    ASSERT_TRUE(writer.addFolder("folder " + std::to_string(i)));
  }
  ASSERT_TRUE(writer.addFile(write("src/żółw.txt", "żółw"), "ostatni/żółw.txt"));
  ASSERT_TRUE(writer.close());

  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(at("wiele.CZK"), names));
  // A count cut to 16 bits would give 70,001 - 65,536 = 4,465 here. The file was added last, so
  // listing and extracting it requires the far end of the directory to be reached.
  ASSERT_EQ(names.size(), 70001u);
  EXPECT_EQ(names.back(), "ostatni/żółw.txt");
  ASSERT_TRUE(extractZip(at("wiele.CZK"), at("cel"), "ostatni/*"));
  EXPECT_EQ(read(at("cel/ostatni/żółw.txt")), "żółw");
  const fs::path unzip = "/usr/bin/unzip";
  if (fs::exists(unzip)) {
    const test::ProcessResult tested = test::runProcess(unzip, {"-tq", utf8(at("wiele.CZK"))});
    EXPECT_EQ(tested.exitCode, 0) << tested.out << tested.err;
  }
}

TEST_F(ZipArchiveTest, ArchiveIsReplacedOnlyByASuccessfulClose) {
  const fs::path archive = write("a.CZK", "old archive");
  {
    // Leaving the scope without close() discards the new archive.
    ZipWriter abandoned(archive);
    ASSERT_TRUE(abandoned.addFile(write("x.txt", "x"), "x.txt"));
  }
  EXPECT_EQ(read(archive), "old archive");

  ZipWriter failing(archive);
  ASSERT_TRUE(failing.addFile(write("y.txt", "y"), "y.txt"));
  // The source disappears after addFile() has accepted it, so the failure comes from close(),
  // which still needs the file.
  fs::remove(at("y.txt"));
  EXPECT_FALSE(failing.close());
  EXPECT_EQ(read(archive), "old archive");

  // Nor does a close left by an exception; neither leaves its temporary copy behind.
  ZipWriter thrown(archive);
  ASSERT_TRUE(thrown.addFile(at("x.txt"), "x.txt"));
  EXPECT_THROW(thrown.close([](double) { throw std::runtime_error("przerwane"); }),
               std::runtime_error);
  EXPECT_EQ(read(archive), "old archive");
  // failing and thrown are still in scope here, so their temporary copies must have been removed
  // by close() itself and not by a destructor. y.txt is missing because the test deleted it.
  EXPECT_EQ(tree(folder_), (std::vector<std::string>{"a.CZK", "x.txt"}));

  ZipWriter writer(archive);
  ASSERT_TRUE(writer.addFile(at("x.txt"), "x.txt"));
  ASSERT_TRUE(writer.close());
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(archive, names));
  EXPECT_EQ(names, std::vector<std::string>{"x.txt"});
}

// Refused additions leave the writer usable. An archive without entries is valid: it can be
// written, listed and extracted.
TEST_F(ZipArchiveTest, MissingSourcesAndEmptyArchives) {
  ZipWriter writer(at("a.CZK"));
  const Status missing = writer.addFile(at("brak.txt"), "brak.txt");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("brak.txt"), std::string::npos) << missing.error();
  EXPECT_FALSE(writer.addTree(at("brak"), {}));

  ASSERT_TRUE(writer.close());
  // Starts with a leftover value to show that listing replaces the contents of the vector instead
  // of appending to them.
  std::vector<std::string> names{"x"};
  ASSERT_TRUE(listZipEntries(at("a.CZK"), names));
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(extractZip(at("a.CZK"), at("cel")));
  EXPECT_TRUE(tree(at("cel")).empty());
}

TEST_F(ZipArchiveTest, ExtractsAllByNameOrByMaskKeepingFoldersAndTimes) {
  write("src/Szkoła/1a/Nowak Anna.xml", "nowa");
  write("src/szablony/tła/tło.gif", "tło");
  write("src/szablony/wzór_1.xsl", "xsl");
  fs::create_directories(at("src/szablony/pusty"));
  // A month back, so that a file that simply got the time of its extraction would miss the
  // tolerance below by far.
  const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  fs::last_write_time(at("src/szablony/wzór_1.xsl"), stamp);
  ZipWriter writer(at("a.zip"));
  ASSERT_TRUE(writer.addTree(at("src"), {}));
  ASSERT_TRUE(writer.close());

  // The target already holds an older copy of one file and a file the archive does not know. The
  // first must be overwritten and the second left alone.
  write("all/Szkoła/1a/Nowak Anna.xml", "stara");
  write("all/inny.txt", "zostaje");
  ASSERT_TRUE(extractZip(at("a.zip"), at("all")));
  EXPECT_EQ(tree(at("all")),
            (std::vector<std::string>{"Szkoła/", "Szkoła/1a/", "Szkoła/1a/Nowak Anna.xml",
                                      "inny.txt", "szablony/", "szablony/pusty/", "szablony/tła/",
                                      "szablony/tła/tło.gif", "szablony/wzór_1.xsl"}));
  EXPECT_EQ(read(at("all/Szkoła/1a/Nowak Anna.xml")), "nowa");
  EXPECT_EQ(read(at("all/szablony/tła/tło.gif")), "tło");
  // DOS times have two-second steps.
  EXPECT_LE(std::chrono::abs(fs::last_write_time(at("all/szablony/wzór_1.xsl")) - stamp),
            std::chrono::seconds(2));

  // The star also matches across slashes, so the files in subfolders and the empty folder come
  // along.
  ASSERT_TRUE(extractZip(at("a.zip"), at("masked"), "szablony/*"));
  EXPECT_EQ(tree(at("masked")),
            (std::vector<std::string>{"szablony/", "szablony/pusty/", "szablony/tła/",
                                      "szablony/tła/tło.gif", "szablony/wzór_1.xsl"}));

  ASSERT_TRUE(extractZip(at("a.zip"), at("one"), "szablony/wzór_1.xsl"));
  // The parent folder is created even though the mask picked only the file in it.
  EXPECT_EQ(tree(at("one")), (std::vector<std::string>{"szablony/", "szablony/wzór_1.xsl"}));
}

TEST_F(ZipArchiveTest, BackslashesInNamesAreFolders) {
  // The a of Szkoła is written as \x61 because a plain a after \x82 would be read as another hex
  // digit. The backslash at the end of the second name marks a folder, just as a slash would, so
  // it is listed as x/.
  const fs::path archive =
      rawArchive("a.zip", {{"Szko\xc5\x82\x61\\1a\\Nowak Anna.xml", "nowa"}, {"x\\", ""}});
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(archive, names));
  EXPECT_EQ(names, (std::vector<std::string>{"Szkoła/1a/Nowak Anna.xml", "x/"}));
  ASSERT_TRUE(extractZip(archive, at("cel")));
  EXPECT_EQ(read(at("cel/Szkoła/1a/Nowak Anna.xml")), "nowa");
  EXPECT_TRUE(fs::is_directory(at("cel/x")));
}

TEST_F(ZipArchiveTest, NamesLeadingOutAreRefusedBeforeAnythingIsWritten) {
  // Parent steps, absolute paths and drive letters, with either separator. On Linux a backslash or
  // C: would be an ordinary part of a file name, yet such names are refused too. In
  // a/b/../../../evil.txt two steps down are followed by three up, which ends one level above the
  // target.
  const char* hostile[] = {"../evil.txt",   "..\\evil.txt",          "/tmp/evil.txt",
                           "\\evil.txt",    "C:/evil.txt",           "c:\\evil.txt",
                           "c:evil.txt",    "dir/../../evil.txt",    "dir\\..\\..\\evil.txt",
                           "./../evil.txt", "a/b/../../../evil.txt", ".."};
  for (const char* name : hostile) {
    SCOPED_TRACE(name);
    // The bad name stands between two good ones. Checking names one at a time during extraction
    // would already have written harmless.txt, so the empty target below shows that the names are
    // checked first.
    const fs::path archive =
        rawArchive("hostile.zip", {{"harmless.txt", "ok"}, {name, "evil"}, {"z.txt", "z"}});
    // The target lies two levels down, so a single step up would land in cel and two steps in the
    // test's own folder. Both places are looked at below.
    const Status extracted = extractZip(archive, at("cel/wewnątrz"));
    ASSERT_FALSE(extracted);
    EXPECT_NE(extracted.error().find("poza folderem rozpakowania"), std::string::npos)
        << extracted.error();
    EXPECT_TRUE(tree(at("cel/wewnątrz")).empty());
    EXPECT_FALSE(fs::exists(at("cel/evil.txt")));
    EXPECT_FALSE(fs::exists(at("evil.txt")));
  }
}

TEST_F(ZipArchiveTest, NamesThatStayInsideAreAccepted) {
  const fs::path archive = rawArchive(
      "a.zip", {{"a/../b.txt", "b"}, {"./c.txt", "c"}, {"d//e.txt", "e"}, {"..f.txt", "f"}});
  ASSERT_TRUE(extractZip(archive, at("cel")));
  EXPECT_EQ(tree(at("cel")),
            (std::vector<std::string>{"..f.txt", "b.txt", "c.txt", "d/", "d/e.txt"}));
}

TEST_F(ZipArchiveTest, LinksLeadingOutAreRefused) {
  write("poza/sekret.txt", "sekret");
  // The third target goes one step down and two up from cel, which ends in the folder poza beside
  // it.
  for (const char* target : {"../poza", "/etc/passwd", "a/../../poza", "..\\poza"}) {
    SCOPED_TRACE(target);
    const fs::path archive = rawArchive("link.zip", {{"link", target, true}});
    EXPECT_FALSE(extractZip(archive, at("cel")));
    // symlink_status() looks at the link itself. Following it would report a link with a missing
    // target as absent, even though it had been created.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("cel/link"))));
  }

  // Each link stays inside on its own; one leads out through the other, made before or after.
  for (const bool reversed : {false, true}) {
    // sub/up leads from sub to the target folder itself, which is still inside. Read as text,
    // sub/up/.. is just sub, but followed on disk it goes through the link to the target folder
    // and then to its parent.
    std::vector<RawEntry> entries = {{"sub/up", "..", true}, {"out", "sub/up/..", true}};
    if (reversed) {
      std::reverse(entries.begin(), entries.end());
    }
    EXPECT_FALSE(extractZip(rawArchive("chain.zip", entries), at("łańcuch")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("łańcuch/out"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("łańcuch/sub/up"))));
  }

  // Nor is a file written through such links.
  const fs::path through = rawArchive(
      "through.zip",
      {{"sub/up", "..", true}, {"sub/up/up2", "..", true}, {"sub/up/up2/poza/x.txt", "x"}});
  EXPECT_FALSE(extractZip(through, at("przez")));
  // On disk sub/up is przez itself and up2 inside it would be the parent folder, so the file's
  // name would resolve to poza beside the target.
  EXPECT_FALSE(fs::exists(at("poza/x.txt")));

  // A link to a neighbour in its own folder stays inside. It is created as a real link, not as a
  // copy of the file.
  const fs::path inside = rawArchive("inside.zip", {{"a/b.txt", "b"}, {"a/link", "b.txt", true}});
  ASSERT_TRUE(extractZip(inside, at("w środku")));
  EXPECT_TRUE(fs::is_symlink(at("w środku/a/link")));
  EXPECT_EQ(read(at("w środku/a/link")), "b");
}

TEST_F(ZipArchiveTest, LinksAlreadyInTheTargetAreNotFollowedOut) {
  write("poza/sekret.txt", "sekret");
  fs::create_directories(at("cel"));
  fs::create_directory_symlink(at("poza"), at("cel/folder"));
  fs::create_symlink(at("poza/sekret.txt"), at("cel/plik.txt"));

  // Here the link is already in the target instead of coming from the archive. It stands in the
  // middle of the path, where writing would pass through it, so extraction fails.
  const fs::path intoFolder = rawArchive("a.zip", {{"folder/nowy.txt", "x"}});
  EXPECT_FALSE(extractZip(intoFolder, at("cel")));
  EXPECT_FALSE(fs::exists(at("poza/nowy.txt")));

  // A link in the place of a file is replaced by the file.
  const fs::path overFile = rawArchive("b.zip", {{"plik.txt", "nowy"}});
  ASSERT_TRUE(extractZip(overFile, at("cel")));
  EXPECT_FALSE(fs::is_symlink(at("cel/plik.txt")));
  EXPECT_EQ(read(at("cel/plik.txt")), "nowy");
  EXPECT_EQ(read(at("poza/sekret.txt")), "sekret");
}

TEST_F(ZipArchiveTest, DamagedArchivesFail) {
  std::string big;
  // About 100 KB of varied numbers, so that the compressed data of a.xml reaches well past the
  // bytes changed below.
  for (int i = 0; i < 20000; ++i) {
    big += std::to_string(i * 7919 % 10007) + ' ';
  }
  write("src/a.xml", big);
  write("src/b.xml", big);
  ZipWriter writer(at("a.zip"));
  ASSERT_TRUE(writer.addTree(at("src"), {}));
  ASSERT_TRUE(writer.close());
  const std::string bytes = read(at("a.zip"));

  // A ZIP archive keeps its central directory at the end, so half of the bytes hold no list of
  // entries and even listing fails.
  std::ofstream(at("truncated.zip"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::vector<std::string> names;
  EXPECT_FALSE(listZipEntries(at("truncated.zip"), names));
  const Status truncated = extractZip(at("truncated.zip"), at("cel"));
  ASSERT_FALSE(truncated);
  EXPECT_NE(truncated.error().find("niepełny"), std::string::npos) << truncated.error();

  std::string corrupted = bytes;
  // The changed bytes lie in the data of a.xml near the start, and the central directory stays
  // intact. The archive therefore opens normally and the error appears when that entry is read,
  // which is why the message can name it.
  for (std::size_t i = 100; i < 140; ++i) {
    corrupted[i] = static_cast<char>(corrupted[i] ^ 0x55);
  }
  std::ofstream(at("corrupted.zip"), std::ios::binary) << corrupted;
  const Status damaged = extractZip(at("corrupted.zip"), at("cel2"));
  ASSERT_FALSE(damaged);
  EXPECT_NE(damaged.error().find("„a.xml”"), std::string::npos) << damaged.error();

  EXPECT_FALSE(extractZip(at("brak.zip"), at("cel3")));
  EXPECT_FALSE(extractZip(write("tekst.zip", "to nie jest zip"), at("cel3")));
}

TEST_F(ZipArchiveTest, ArchivesBeyondTheLimitsAreRefusedBeforeAnythingIsWritten) {
  std::string noise;
  // A fixed seed gives the same bytes on each run. Noise hardly compresses, so these entries run
  // into the size limits and not into the one on expansion.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    noise += static_cast<char>(random());
  }
  ExtractLimits small;
  small.maxEntries = 3;
  small.maxEntrySize = 2500;
  small.maxTotalSize = 5000;
  struct Case {
    std::string label;
    std::vector<RawEntry> entries;
    ExtractLimits limits;
    std::vector<std::string> reason;  // pieces of the message
  };
  // The first three cases exceed one small limit each: 3000 bytes against 2500 for an entry, 4
  // entries against 3, and 3 x 2000 = 6000 bytes against 5000 in all, where both the count and the
  // single sizes are still allowed. The last three hold names that are equal or differ only in
  // letter case, which on some file systems would mean the same file or folder.
  const std::vector<Case> cases = {
      {"a file too large",
       {{"mały.txt", "a"}, {"duży.bin", noise}},
       small,
       {"„duży.bin”", "najwyżej"}},
      {"too many entries",
       {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}, {"d.txt", "d"}},
       small,
       {"4 pozycji", "najwyżej 3"}},
      {"too much in all",
       {{"a.bin", noise.substr(0, 2000)},
        {"b.bin", noise.substr(0, 2000)},
        {"c.bin", noise.substr(0, 2000)}},
       small,
       {"ponad"}},
      // A few kilobytes that would expand to 8 MB: refused with the default limits.
      {"a zip bomb",
       {{"uczeń.xml", "x"}, {"bomba.xml", std::string(8 << 20, '\0')}},
       {},
       {"„bomba.xml”", "razy większa"}},
      // libzip writes no name twice: the second is renamed in the bytes below.
      {"a name given twice",
       {{"Szkoła/1a/Nowak Jan.xml", "1"}, {"Szkoła/1a/Nowak Jan.XYZ", "2"}},
       {},
       {"dwa razy", "„Szkoła/1a/Nowak Jan.xml”"}},
      {"names differing in letter case",
       {{"Szkoła/1a/Nowak Jan.xml", "1"}, {"Szkoła/1a/NOWAK JAN.xml", "2"}},
       {},
       {"„Szkoła/1a/Nowak Jan.xml”", "„Szkoła/1a/NOWAK JAN.xml”", "wielkością liter"}},
      {"folders differing in a Polish letter's case",
       {{"Szkoła/1a/Nowak Jan.xml", "1"}, {"SZKOŁA/1a/Kowalska Ewa.xml", "2"}},
       {},
       {"„Szkoła”", "„SZKOŁA”"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path archive = rawArchive("limity.zip", c.entries);
    std::string bytes = read(archive);
    for (std::size_t at = bytes.find("Jan.XYZ"); at != std::string::npos;
         at = bytes.find("Jan.XYZ", at)) {
      // The name stands both before the entry's data and in the central directory, and the loop
      // changes both places. Old and new text are seven bytes long, so no offset moves, and the
      // entry's checksum covers its content, not its name.
      bytes.replace(at, 7, "Jan.xml");
    }
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    const Status extracted = extractZip(archive, at("cel"), "*", c.limits);
    ASSERT_FALSE(extracted);
    for (const std::string& piece : c.reason) {
      EXPECT_NE(extracted.error().find(piece), std::string::npos) << extracted.error();
    }
    EXPECT_NE(extracted.error().find("Nie rozpakowano żadnego pliku."), std::string::npos);
    // Some entries in these archives would be acceptable by themselves. Nothing is written for
    // them either, so the whole archive is judged before extraction begins.
    EXPECT_TRUE(tree(at("cel")).empty());
  }
}

TEST_F(ZipArchiveTest, LargeEntriesAreStreamedToDisk) {
  // 96 MB of noise, stored: extracting it must not hold it in memory.
  constexpr std::size_t kSize = std::size_t{96} << 20;
  {
    fs::create_directories(at("src"));
    // The .zip extension makes the writer store the content as it is. The surrounding block closes
    // the file and frees the buffer before the archive is made.
    std::ofstream out(at("src/duży.zip"), std::ios::binary);
    std::mt19937_64 random(3);
    // 65,536 numbers of 8 bytes make 512 KB per write, so 192 rounds give exactly 96 MB.
    std::vector<std::uint64_t> block(1 << 16);
    for (std::size_t written = 0; written < kSize; written += block.size() * 8) {
      std::generate(block.begin(), block.end(), random);
      out.write(reinterpret_cast<const char*>(block.data()),
                static_cast<std::streamsize>(block.size() * 8));
    }
  }
  ZipWriter writer(at("a.zip"));
  ASSERT_TRUE(writer.addFile(at("src/duży.zip"), "duży.zip"));
  ASSERT_TRUE(writer.close());
  fs::remove(at("src/duży.zip"));

  // ru_maxrss is the highest value the process has reached so far and does not fall again, so what
  // was used earlier is contained in both readings. The difference shows the growth during
  // extraction, and the limit of 32 << 10 KB is 32 MB, a third of the entry.
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  ASSERT_TRUE(extractZip(at("a.zip"), at("cel")));
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(fs::file_size(at("cel/duży.zip")), kSize);
  // ru_maxrss is in kilobytes: the peak grew by far less than the entry.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 << 10);
}

TEST_F(ZipArchiveTest, ListenerHearsTheWholeContentOfThePickedFiles) {
  std::string large;
  // Grows the file to at least 200 KB, so that handing over only a first piece of it would be
  // noticed.
  for (int i = 0; large.size() < (std::size_t{200} << 10); ++i) {
    large += "<ocena" + std::to_string(i) + ">bardzo dobry</ocena" + std::to_string(i) + ">\n";
  }
  write("src/1a/Żak Ewa.xml", "<uczen>Żak</uczen>");
  write("src/1a/Duży Jan.xml", large);
  write("src/1a/common.ini", "[Wspolne]");
  for (const ZipCompression compression : {ZipCompression::Best, ZipCompression::Fast}) {
    ZipWriter writer(at(compression == ZipCompression::Best ? "best.zip" : "fast.zip"),
                     compression);
    ASSERT_TRUE(writer.addTree(at("src"), {}));
    ASSERT_TRUE(writer.close());
  }
  // Compares what the entries hold and not the archive bytes, since the two archives were written
  // with different compression.
  EXPECT_TRUE(sameZipContent(at("best.zip"), at("fast.zip")));

  // A file already in the target is replaced and heard as well.
  write("cel/1a/Żak Ewa.xml", "stary");
  std::map<std::string, std::string> heard;
  ExtractOptions listener;
  // Chooses which files the listener hears about, not which ones are extracted: common.ini is not
  // heard but must still be in the target.
  listener.wanted = [](std::string_view name) { return name.ends_with(".xml"); };
  listener.heard = [&](std::string_view name, const fs::path& file, std::string_view content) {
    // Reading the file inside the callback shows that it is already complete on disk when the
    // listener is called.
    EXPECT_EQ(read(file), content) << name;
    heard.emplace(name, content);
  };
  ASSERT_TRUE(extractZip(at("fast.zip"), at("cel"), "*", {}, listener));
  const std::map<std::string, std::string> expected = {{"1a/Duży Jan.xml", large},
                                                       {"1a/Żak Ewa.xml", "<uczen>Żak</uczen>"}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(read(at("cel/1a/common.ini")), "[Wspolne]");
}

TEST_F(ZipArchiveTest, FilesHeldUnchangedInAnEarlierCopyAreLinkedNotCopied) {
  const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(30);
  for (const char* name : {"takie same.xml", "inna treść.xml", "inny czas.xml"}) {
    fs::last_write_time(write("src/1a/" + std::string(name), "<uczen>Żak</uczen>"), stamp);
  }
  ZipWriter writer(at("a.zip"), ZipCompression::Fast);
  ASSERT_TRUE(writer.addTree(at("src"), {}));
  ASSERT_TRUE(writer.close());
  // The earlier copy: one file as archived, one with other bytes of the same size and time, one
  // with the same bytes and another time.
  fs::copy(at("src"), at("dawne"), fs::copy_options::recursive);
  for (const char* name : {"takie same.xml", "inna treść.xml", "inny czas.xml"}) {
    // Copying the tree gives the copies new times, so the original time is set again before two of
    // the files are made to differ.
    fs::last_write_time(at("dawne/1a/" + std::string(name)), stamp);
  }
  // Żuk and Żak take the same number of bytes, so the size does not give the change away. Writing
  // also moves the time, which is why it is set back on the next line; only the content differs
  // then.
  write("dawne/1a/inna treść.xml", "<uczen>Żuk</uczen>");
  fs::last_write_time(at("dawne/1a/inna treść.xml"), stamp);
  fs::last_write_time(at("dawne/1a/inny czas.xml"), stamp + std::chrono::hours(1));

  std::map<std::string, std::string> heard;
  ExtractOptions options;
  options.wanted = [](std::string_view) { return true; };
  options.heard = [&](std::string_view name, const fs::path&, std::string_view content) {
    heard.emplace(name, content);
  };
  // Names the earlier copy. Its files are looked up under the same relative paths as the entries
  // in the archive.
  options.unchangedIn = at("dawne");
  ASSERT_TRUE(extractZip(at("a.zip"), at("cel"), "*", {}, options));
  // Equal inode numbers mean two names for one file. The comparison holds because both folders are
  // in the same temporary folder and so on one file system.
  const auto inode = [this](std::string_view relative) {
    struct stat about {};
    EXPECT_EQ(::stat(at(relative).c_str(), &about), 0) << relative;
    return about.st_ino;
  };
  // Only the file that agrees in content and time is linked. For the other two the archived
  // content is written to a new file.
  EXPECT_EQ(inode("cel/1a/takie same.xml"), inode("dawne/1a/takie same.xml"));
  EXPECT_NE(inode("cel/1a/inna treść.xml"), inode("dawne/1a/inna treść.xml"));
  EXPECT_NE(inode("cel/1a/inny czas.xml"), inode("dawne/1a/inny czas.xml"));
  for (const char* name : {"takie same.xml", "inna treść.xml", "inny czas.xml"}) {
    EXPECT_EQ(read(at("cel/1a/" + std::string(name))), "<uczen>Żak</uczen>") << name;
    // A linked file is heard like an extracted one. If it were not, the lookup would give an empty
    // string and the comparison would fail.
    EXPECT_EQ(heard["1a/" + std::string(name)], "<uczen>Żak</uczen>") << name;
  }
  // Extracting the archived version of this file must not write into the earlier copy.
  EXPECT_EQ(read(at("dawne/1a/inna treść.xml")), "<uczen>Żuk</uczen>");
}

// A star stands for a run of characters of whatever length, slashes and the empty run included,
// and the mask must cover the whole name, with letter case respected. A question mark takes one
// character and not one byte: ł has two bytes in UTF-8. For a*bc against abcbc, the first bc found
// is not the end, so the star has to be tried again with a longer run.
TEST(ZipMask, MatchesAsDocumented) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  const Case cases[] = {
      {"szablony/a.xsl", "szablony/*", true},
      {"szablony/tła/tło.gif", "szablony/*", true},
      {"szablony/", "szablony/*", true},
      {"szablony", "szablony/*", false},
      {"pictures/orzel.gif", "szablony/*", false},
      {"Szkoła/1a/Nowak.xml", "*.xml", true},
      {"Szkoła/1a/Nowak.xml", "*.XML", false},
      {"a.xml", "a.xml", true},
      {"a.xml", "b.xml", false},
      {"ł.xml", "?.xml", true},
      {"ab.xml", "?.xml", false},
      {"a.csv", "*", true},
      {"", "*", true},
      {"abc", "a*b*c", true},
      {"abcbc", "a*bc", true},
      {"abcb", "a*bc", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesZipMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
  }
}

}  // namespace
}  // namespace cenzurka
