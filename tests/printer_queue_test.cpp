/*
 * Checks the argument list built for lp and how sendPdfToPrinter turns the outcome of that command
 * into a Status. No real printer takes part: the fixture writes a shell script named lp into a
 * folder of its own and makes that folder the whole PATH. The script's exit code plays acceptance
 * or refusal, and the arguments it saves show what reached the command.
 */
#include "platform/printer_queue.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

TEST(PrinterQueue, HandsThePdfOverUnscaledWithPaperAndCopies) {
  const std::vector<std::string> expected = {"lp",
                                             "-d",
                                             "Sekretariat HP",
                                             "-n",
                                             "2",
                                             "-o",
                                             "media=A3",
                                             "-o",
                                             "print-scaling=none",
                                             "/tmp/wydruk ż.pdf"};
  EXPECT_EQ(lpArguments("/tmp/wydruk ż.pdf", "Sekretariat HP", 2, "A3"), expected);
  // A printer dialog reporting no copies still prints one.
  EXPECT_EQ(lpArguments("/tmp/a.pdf", "p", 0, "A4")[4], "1");
}

// A stand-in for lp on PATH: records its arguments and ends with the given code.
class FakeLp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("cenzurka-lp-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    oldPath_ = getenv("PATH") ? getenv("PATH") : "";
    // PATH is replaced, not extended, so the system's own lp cannot be found even while the script
    // is absent.
    setenv("PATH", folder_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(folder_);
  }
  void install(int exitCode) {
    const fs::path script = folder_ / "lp";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (folder_ / "args").string()
                          << "'\nexit " << exitCode << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string recorded() const {
    std::ifstream in(folder_ / "args");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  std::string oldPath_;
};

TEST_F(FakeLp, AcceptedJobPassesEveryArgumentUntouched) {
  install(0);
  // A shell would split this name at the semicolon and the spaces; it has to come out as one line
  // of the record.
  const Status sent = sendPdfToPrinter("/tmp/x; rm -rf ~.pdf", "drukarka", 1, "A4");
  ASSERT_TRUE(sent.isOk()) << sent.error();
  EXPECT_EQ(recorded(),
            "-d\ndrukarka\n-n\n1\n-o\nmedia=A4\n-o\nprint-scaling=none\n/tmp/x; rm -rf ~.pdf\n");
}

TEST_F(FakeLp, RefusalAndMissingCommandAreReported) {
  install(1);
  const Status refused = sendPdfToPrinter("/tmp/a.pdf", "drukarka", 1, "A4");
  ASSERT_FALSE(refused.isOk());
  EXPECT_EQ(refused.error(),
            "Drukarka „drukarka” nie przyjęła wydruku. Sprawdź, czy jest włączona i podłączona.");
  fs::remove(folder_ / "lp");
  const Status missing = sendPdfToPrinter("/tmp/a.pdf", "drukarka", 1, "A4");
  ASSERT_FALSE(missing.isOk());
  EXPECT_NE(missing.error().find("lp"), std::string::npos);
}

}  // namespace
}  // namespace cenzurka
