/*
 * Keeps a list of names in one file under the data root, going between Windows-1250 lines on disk
 * and UTF-8 strings in memory. Loading and adding both sort, whereas saving writes the order it is
 * given; an added name stays in the caller's vector until that is saved.
 */
#include "filling/subject_names.h"

#include <algorithm>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/polish_collation.h"

namespace cenzurka {

namespace {

constexpr std::string_view kFileName = "przedmioty.dat";

}  // namespace

std::vector<std::string> loadSubjectNames() {
  std::string bytes;
  // Any failed read, not just a missing file, gives the built-in names.
  if (!readWholeFile(underDataRoot(kFileName), bytes)) {
    return {"Biologia", "Chemia",       "Fizyka",     "Geografia",
            "Historia", "Język polski", "Matematyka", "Wychowanie fizyczne"};
  }
  std::vector<std::string> names;
  const std::string text = cp1250ToUtf8(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      names.push_back(std::move(line));
    }
    // After a last line without a newline this passes the size and ends the loop.
    start = end + 1;
  }
  sortPolish(names);
  return names;
}

Status saveSubjectNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += name + "\r\n";
  }
  return writeFileAtomically(underDataRoot(kFileName), utf8ToCp1250(text));
}

bool addSubjectName(std::vector<std::string>& names, std::string_view name) {
  // The comparison is exact, so "chemia" is added beside "Chemia".
  if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) {
    return false;
  }
  names.emplace_back(name);
  sortPolish(names);
  return true;
}

}  // namespace cenzurka
