#include "exchange/import_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "store/durable_batch.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPesel = "./uczen/pesel";

class ImportBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = root_.makeClass("SP 1", "2a"); }

  // A document with its PESEL, to be staged.
  static std::unique_ptr<TXMLParser> document(std::string_view pesel) {
    auto doc = std::make_unique<TXMLParser>();
    EXPECT_TRUE(doc->loadFromMemory(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<swiadectwo><uczen><pesel/></uczen>"
        "</swiadectwo>\n"));
    doc->writeField(kPesel, pesel);
    return doc;
  }
  static std::string pesel(const fs::path& file) {
    TXMLParser doc;
    EXPECT_TRUE(doc.load(file)) << file;
    return doc.readField(kPesel);
  }
  fs::path student(std::string_view name) const {
    return folder_ / fsPath(std::string(name) + ".xml");
  }
  fs::path shortNamed(std::string_view name) const {
    return root_.writeFile("świadectwa/SP 1/2a/" + std::string(name) + ".xml", "<krotki/>");
  }

  test::TempDataRoot root_;
  fs::path folder_;
};

TEST_F(ImportBatchTest, AReplacedFileGoesOnlyOnceItsReplacementIsOnDisk) {
  const fs::path replaced = shortNamed("Nowak Anna");
  const fs::path full = student("Nowak Anna Maria");
  ImportBatch batch;
  ASSERT_TRUE(batch.stage(*document("1"), full, replaced));
  EXPECT_TRUE(fs::exists(replaced));
  EXPECT_FALSE(fs::exists(full));

  // Settling a file the batch does not hold commits nothing; either of its files commits all.
  ASSERT_TRUE(batch.settle(student("Kowalski Jan")));
  EXPECT_FALSE(fs::exists(full));
  ASSERT_TRUE(batch.settle(replaced));
  EXPECT_FALSE(fs::exists(replaced));
  EXPECT_EQ(pesel(full), "1");
  EXPECT_EQ(batch.committedDocuments(), 1);
  EXPECT_FALSE(batch.commitFailed());
}

TEST_F(ImportBatchTest, AFailedCommitRemovesNothing) {
  const fs::path replaced = shortNamed("Nowak Anna");
  const fs::path elsewhere = root_.makeClass("SP 1", "2b") / "Nowak Anna Maria.xml";
  ImportBatch batch;
  ASSERT_TRUE(batch.stage(*document("1"), elsewhere, replaced));
  fs::remove_all(elsewhere.parent_path());  // its replacement cannot take its place
  const Status committed = batch.commit();
  EXPECT_FALSE(committed);
  EXPECT_NE(committed.error().find("Nowak Anna Maria.xml"), std::string::npos) << committed.error();
  EXPECT_TRUE(fs::exists(replaced));
  EXPECT_TRUE(batch.commitFailed());
  EXPECT_EQ(batch.committedDocuments(), 0);
}

// A batch full of documents is committed before the next is staged, and the files those
// documents replace go with that commit, not before it and not later.
TEST_F(ImportBatchTest, AFullBatchIsCommittedWithItsRemovals) {
  constexpr int kFull = static_cast<int>(DurableBatch::kDefaultLimit);
  ImportBatch batch;
  for (int i = 0; i <= kFull; ++i) {
    const std::string name = "Uczeń " + std::to_string(i);
    ASSERT_TRUE(
        batch.stage(*document(std::to_string(i)), student(name + " Jan"), shortNamed(name)));
  }
  for (int i = 0; i < kFull; ++i) {
    const std::string name = "Uczeń " + std::to_string(i);
    ASSERT_EQ(pesel(student(name + " Jan")), std::to_string(i));
    ASSERT_FALSE(fs::exists(student(name))) << name;
  }
  const std::string last = "Uczeń " + std::to_string(kFull);
  EXPECT_FALSE(fs::exists(student(last + " Jan")));
  EXPECT_TRUE(fs::exists(student(last)));
  EXPECT_EQ(batch.committedDocuments(), kFull);
  ASSERT_TRUE(batch.commit());
  EXPECT_FALSE(fs::exists(student(last)));
  EXPECT_EQ(batch.committedDocuments(), kFull + 1);
}

// A run ended by an exception keeps what it wrote, as when each student was saved alone.
TEST_F(ImportBatchTest, WhatWaitsIsCommittedWhenTheBatchEnds) {
  const fs::path replaced = shortNamed("Nowak Anna");
  {
    ImportBatch batch;
    ASSERT_TRUE(batch.stage(*document("7"), student("Nowak Anna Maria"), replaced));
  }
  EXPECT_EQ(pesel(student("Nowak Anna Maria")), "7");
  EXPECT_FALSE(fs::exists(replaced));
}

}  // namespace
}  // namespace cenzurka
