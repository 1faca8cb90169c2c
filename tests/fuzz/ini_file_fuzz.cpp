// An INI file: read, save, read again: the same sections, keys and values on every read, and a
// file that does not grow; a written name is refused or saves into a file that reads back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_scratch.h"
#include "store/atomic_file.h"
#include "store/ini_file.h"

namespace {

using Contents =
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

Contents contentsOf(const cenzurka::IniFile& ini) {
  Contents contents;
  for (const std::string& section : ini.sections()) {
    auto& keys =
        contents.emplace_back(section, std::vector<std::pair<std::string, std::string>>()).second;
    for (const std::string& key : ini.keys(section)) {
      keys.emplace_back(key, ini.read(section, key));
    }
  }
  return contents;
}

std::string bytesOf(const std::filesystem::path& file) {
  std::string bytes;
  if (!cenzurka::readWholeFile(file, bytes)) {
    std::abort();
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using cenzurka::IniFile;
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(20);
  const std::string key = input.ConsumeRandomLengthString(20);
  const std::string value = input.ConsumeRandomLengthString(60);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::filesystem::path folder = cenzurka::fuzz::scratchFolder();
  const std::filesystem::path file = folder / "a.ini";
  if (!cenzurka::writeFileAtomically(file, text)) {
    std::abort();
  }
  IniFile first(file);
  const Contents read = contentsOf(first);
  if (!first.save()) {
    std::abort();
  }
  // The same contents on every read, and no growth from save to save (SimpleIni may move a
  // comment at the top between the file and its first section, one empty line each way).
  IniFile second(file);
  if (contentsOf(second) != read || !second.save()) {
    std::abort();
  }
  const std::string saved = bytesOf(file);
  if (contentsOf(IniFile(file)) != read || !IniFile(file).save() ||
      bytesOf(file).size() > saved.size() + 2) {
    std::abort();
  }

  second.write(section, key, value);
  if (!second.save()) {
    return 0;  // a name the file cannot hold is refused
  }
  const std::string withKey = bytesOf(file);
  IniFile third(file);
  if (!third.save() || bytesOf(file).size() > withKey.size() + 2) {
    std::abort();
  }
  return 0;
}
