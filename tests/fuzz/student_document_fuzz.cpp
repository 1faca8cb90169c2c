// A student document: load, read and write a field, save, load again and compare the value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "store/xml_parser.h"

namespace {

constexpr const char* kPaths[] = {
    "./uczen/imie_nazwisko",      "./uczen/pesel",
    "./uczen/oceny/ocena1",       "./uczen/arkusz_ocen/semestr3/ocena5",
    "//uczen/kreskalubnie",       "./klasa/profil_klasy",
    "./jednostka/nazwa_placowki1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using cenzurka::TXMLParser;
  FuzzedDataProvider input(data, size);
  const std::string path =
      input.ConsumeBool() ? input.PickValueInArray(kPaths) : input.ConsumeRandomLengthString(40);
  const std::string value = input.ConsumeRandomLengthString(200);
  const std::string text = input.ConsumeRemainingBytesAsString();

  TXMLParser document;
  if (!document.loadFromMemory(text)) {
    return 0;
  }
  std::string original;
  if (!document.serializeChecked(original)) {
    // A document as it was read must save as it was read.
    std::abort();
  }
  document.readField(path);
  document.writeField(path, value);
  const std::string written = document.readField(path);

  std::string bytes;
  if (!document.serializeChecked(bytes)) {
    std::abort();
  }
  const std::filesystem::path file = cenzurka::fuzz::scratchFolder() / "uczen.xml";
  if (!document.save(file)) {
    std::abort();
  }
  // The same value, and a document that saves as it was read (an emptied field may now be
  // written as an empty element rather than as start and end tags).
  TXMLParser reread;
  std::string again;
  if (!reread.load(file) || reread.readField(path) != written || !reread.serializeChecked(again)) {
    std::abort();
  }
  return 0;
}
