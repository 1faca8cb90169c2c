#include "platform/user_file.h"

#include <fstream>

#include "store/paths.h"

namespace cenzurka {

Status copyToUserFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in.is_open()) {
    return Status::failure("Nie można odczytać pliku „" + utf8(source) + "”.");
  }
  // A stream creates the file as any program does, with the user's umask, where a copy of the
  // file system would keep the private permissions of the program's temporary file.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  bool copied = out.is_open();
  char buffer[64 * 1024];
  while (copied && in.read(buffer, sizeof buffer).gcount() > 0) {
    copied = static_cast<bool>(out.write(buffer, in.gcount()));
  }
  copied = copied && in.eof() && !in.bad();
  out.close();
  if (!copied || out.fail()) {
    return Status::failure("Nie można zapisać pliku „" + utf8(target) +
                           "”. Sprawdź, czy masz uprawnienia do tego katalogu i czy na dysku "
                           "jest wystarczająca ilość wolnego miejsca.");
  }
  return Status::ok();
}

std::string savedPdfNotice(const std::filesystem::path& target) {
  return "Wydruk został zapisany w pliku:\r\n" + utf8(target);
}

}  // namespace cenzurka
