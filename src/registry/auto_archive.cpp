#include "registry/auto_archive.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <string>
#include <system_error>

#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/writer_marker.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kArchiwum = "archiwum";
constexpr std::string_view kAuto = "auto";
constexpr std::string_view kPictures = "pictures";
constexpr std::string_view kSvn = ".svn";
constexpr std::string_view kSkippedInTemplates[] = {kSvn};

// "<label> z dnia <date> (N).CZK" for the Nth archive of a label made on one day.
fs::path numberedArchive(const fs::path& plain, int number) {
  if (number < 2) {
    return plain;
  }
  fs::path numbered = plain;
  numbered.replace_filename(
      fsPath(utf8(plain.stem()) + " (" + std::to_string(number) + ")" + utf8(plain.extension())));
  return numbered;
}

}  // namespace

std::string archiveDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

fs::path archiveFolder() {
  return underDataRoot(kArchiwum);
}

Status addTemplatesAndPictures(ZipWriter& writer) {
  for (const std::string_view folder : {kSzablony, kPictures}) {
    const fs::path source = underDataRoot(folder);
    std::error_code error;
    if (!fs::is_directory(source, error)) {
      continue;
    }
    if (Status added = writer.addTree(source, folder, kSkippedInTemplates); !added) {
      return added;
    }
  }
  return Status::ok();
}

fs::path autoArchivePath(std::string_view label) {
  // A label is part of a file name, never a path.
  std::string name(label);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  return archiveFolder() / fsPath(kAuto) / fsPath(name + " z dnia " + archiveDate() + ".CZK");
}

fs::path AutoArchiwum(std::string_view label) {
  fs::path fresh;
  std::error_code error;
  try {
    fs::create_directories(archiveFolder() / fsPath(kAuto), error);
    const fs::path plain = autoArchivePath(label);
    // Named as a temporary copy until it takes its name: a start removes it only once the
    // process writing it is gone.
    fresh = plain;
    fresh += temporaryCopySuffix(plain);
    {
      ZipWriter writer(fresh, ZipCompression::Fast);
      if (!writer.addTree(underDataRoot(kSwiadectwa), {}) ||
          (label == kPromocja && !addTemplatesAndPictures(writer)) || !writer.close()) {
        return {};
      }
    }
    // An archive made earlier the same day stays when it holds other data: it may be the only
    // copy of the data as they were before an operation that was interrupted and run again.
    for (int number = 1;; ++number) {
      const fs::path target = numberedArchive(plain, number);
      if (fs::exists(target, error) && sameZipContent(target, fresh)) {
        fs::remove(fresh, error);
        return target;
      }
      if (!fs::exists(target, error)) {
        if (!renamePath(fresh, target)) {
          fs::remove(fresh, error);
          return {};
        }
        flushToDisk(target.parent_path());
        return target;
      }
    }
  } catch (const std::exception&) {
    if (!fresh.empty()) {
      fs::remove(fresh, error);
    }
    return {};
  }
}

}  // namespace cenzurka
