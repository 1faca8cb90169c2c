#include "registry/auto_archive.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <system_error>

#include "platform/zip_archive.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kArchiwum = "archiwum";
constexpr std::string_view kAuto = "auto";
constexpr std::string_view kPictures = "pictures";
constexpr std::string_view kSvn = ".svn";
constexpr std::string_view kSkippedInTemplates[] = {kSvn};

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
  try {
    std::error_code error;
    fs::create_directories(archiveFolder() / fsPath(kAuto), error);
    const fs::path archive = autoArchivePath(label);
    ZipWriter writer(archive);
    if (!writer.addTree(underDataRoot(kSwiadectwa), {})) {
      return {};
    }
    if (label == kPromocja && !addTemplatesAndPictures(writer)) {
      return {};
    }
    if (!writer.close()) {
      return {};
    }
    return archive;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace cenzurka
