#include "store/ini_file.h"

// Debian's SimpleIni keeps its template bodies behind SI_IMPLEMENTATION (for its own shared
// library); instantiating them here keeps the program free of that library.
#define SI_IMPLEMENTATION
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <charconv>
#include <system_error>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

// CSimpleIniA compares names without regard to ASCII case only: "ą" and "Ą" in a section or key
// name are different names. Every name the program uses is ASCII.
using Ini = CSimpleIniA;

std::string_view trimSpaces(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Text as it is stored on a line of the file: a line break inside it would end the line and turn
// the rest into a line of its own (a forged key or section), and a NUL would cut it short, so
// each becomes a space. Surrounding
// spaces are dropped as a read would drop them.
std::string storable(std::string_view text) {
  std::string result(trimSpaces(text));
  for (char& c : result) {
    if (c == '\r' || c == '\n' || c == '\0') {
      c = ' ';
    }
  }
  return std::string(trimSpaces(result));
}

// Names a read would take for something else: a comment (";", "#"), a section ("["), another
// key ("=") or another line. Such a name cannot be written without changing what the file says.
bool storableKey(std::string_view key) {
  const std::string_view name = trimSpaces(key);
  return !name.empty() && name.front() != ';' && name.front() != '#' && name.front() != '[' &&
         name.find_first_of(std::string_view("=\r\n\0", 4)) == std::string_view::npos;
}

bool storableSection(std::string_view section) {
  return section.find_first_of(std::string_view("]\r\n\0", 4)) == std::string_view::npos;
}

// The file's text as SimpleIni reads it, made to mean what the writer means: only LF (alone or
// after CR) ends a line, a lone CR is a space (as the writer turns it into one), and a line
// opening a section without closing it becomes a comment instead of running on to the next "]".
std::string normalizedText(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    for (char& c : line) {
      if (c == '\r' || c == '\0') {
        c = ' ';
      }
    }
    const std::string_view content = trimSpaces(line);
    if (content.starts_with('[') && content.find(']') == std::string_view::npos) {
      line.insert(0, ";");
    }
    result += line;
    result += '\n';
  }
  return result;
}

std::vector<std::string> inLoadOrder(Ini::TNamesDepend names) {
  names.sort(Ini::Entry::LoadOrder());
  std::vector<std::string> result;
  for (const Ini::Entry& entry : names) {
    if (*entry.pItem != '\0') {
      result.emplace_back(entry.pItem);
    }
  }
  return result;
}

}  // namespace

struct IniFile::Data {
  Ini ini{false, false, false};
  // The file exists but could not be read: saving would wipe what it holds.
  bool unreadable = false;
  // The first name written that the file cannot hold; saving is refused while it stands.
  std::string unstorableName;
};

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)), data_(new Data) {
  data_->ini.SetSpaces(false);
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    return;
  }
  std::string bytes;
  if (!readWholeFile(file_, bytes)) {
    data_->unreadable = true;
    return;
  }
  data_->ini.LoadData(normalizedText(cp1250ToUtf8(bytes)));
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const {
  const char* value =
      data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
  return value == nullptr ? std::string(defaultValue) : std::string(value);
}

int IniFile::readInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::string text = read(section, key);
  std::string_view digits = trimSpaces(text);
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    return defaultValue;
  }
  return value;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
  return data_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr) !=
         nullptr;
}

std::vector<std::string> IniFile::sections() const {
  Ini::TNamesDepend names;
  data_->ini.GetAllSections(names);
  return inLoadOrder(std::move(names));
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  Ini::TNamesDepend names;
  data_->ini.GetAllKeys(std::string(section).c_str(), names);
  return inLoadOrder(std::move(names));
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  if (!storableSection(section) || !storableKey(key)) {
    if (data_->unstorableName.empty()) {
      data_->unstorableName = "[" + std::string(section) + "] " + std::string(key);
    }
    return;
  }
  data_->ini.SetValue(storable(section).c_str(), storable(key).c_str(), storable(value).c_str());
}

void IniFile::writeInt(std::string_view section, std::string_view key, int value) {
  write(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  write(section, key, value ? "1" : "0");
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
  data_->ini.Delete(std::string(section).c_str(), std::string(key).c_str());
}

void IniFile::eraseSection(std::string_view section) {
  data_->ini.Delete(std::string(section).c_str(), nullptr);
}

Status IniFile::save() const {
  if (data_->unreadable) {
    return Status::failure("Nie można zapisać pliku " + utf8(file_) +
                           ": nie udało się go wcześniej odczytać.");
  }
  if (!data_->unstorableName.empty()) {
    return Status::failure("Nie można zapisać pliku " + utf8(file_) + ": nazwa „" +
                           storable(data_->unstorableName) + "” nie może stać w pliku INI.");
  }
  std::string text;
  if (data_->ini.Save(text) < 0) {
    return Status::failure("Nie można zapisać pliku " + utf8(file_) + ".");
  }
  // SimpleIni ends lines with LF and puts two empty lines between sections; the file gets CR LF
  // and one empty line.
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') {
      if (!crlf.ends_with("\r\n\r\n")) {
        crlf += "\r\n";
      }
    } else if (c != '\r') {
      crlf += c;
    }
  }
  return writeFileIfChanged(file_, utf8ToCp1250(crlf));
}

}  // namespace cenzurka
