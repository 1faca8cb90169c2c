// Phrase lists: a file read, saved and read again keeps its records and saves the same again; a
// phrase made fit for storage is read back as the one item it was stored as.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "filling/phrases.h"
#include "fuzz_scratch.h"
#include "store/atomic_file.h"
#include "store/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using cenzurka::TCsvFrazy;
  FuzzedDataProvider input(data, size);
  const std::string phrase = input.ConsumeRandomLengthString(80);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const TCsvFrazy group = TCsvFrazy::parse(text);
  const std::filesystem::path file = cenzurka::fuzz::scratchFolder() / "frazy.csv";
  if (!group.save(file)) {
    std::abort();
  }
  std::size_t kept = 0;
  for (const cenzurka::TFraza& record : group.records) {
    kept += record.text.empty() ? 0 : 1;
  }
  // No record is lost or split, and a second save writes what the first did (a damaged record
  // may be written in its storable form once).
  std::string first;
  std::string second;
  const TCsvFrazy reread = TCsvFrazy::load(file);
  if (reread.records.size() != kept || !cenzurka::readWholeFile(file, first) ||
      !reread.save(file) || !cenzurka::readWholeFile(file, second) || first != second) {
    std::abort();
  }

  // As the phrase editor stores one: in the file's code page, then read as a line.
  const std::string stored =
      cenzurka::cp1250ToUtf8(cenzurka::utf8ToCp1250(cenzurka::phraseForStorage(phrase)));
  if (!stored.empty() && stored.front() != ' ') {
    const auto items = cenzurka::phraseLineItems(stored + ";1;wszystkie;");
    if (items.size() != 3 || items[0] != stored) {
      std::abort();
    }
  }
  return 0;
}
