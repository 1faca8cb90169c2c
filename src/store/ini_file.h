#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// An INI file in Windows-1250 with CR LF line ends; section and key names compare without
// regard to case. A missing file reads as empty; save creates it (atomically) and leaves a file
// that already holds the same bytes untouched.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path file);
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  const std::filesystem::path& file() const { return file_; }

  std::string read(std::string_view section, std::string_view key,
                   std::string_view defaultValue = {}) const;
  int readInt(std::string_view section, std::string_view key, int defaultValue) const;
  // Booleans of cenzurka.ini: "1"/"0", true when the stored number is not 0.
  bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
  bool hasKey(std::string_view section, std::string_view key) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

  void write(std::string_view section, std::string_view key, std::string_view value);
  void writeInt(std::string_view section, std::string_view key, int value);
  void writeBool(std::string_view section, std::string_view key, bool value);
  void eraseKey(std::string_view section, std::string_view key);
  void eraseSection(std::string_view section);

  Status save() const;

 private:
  struct Data;
  std::filesystem::path file_;
  std::unique_ptr<Data> data_;
};

}  // namespace cenzurka
