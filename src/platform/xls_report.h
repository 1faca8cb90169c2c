#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace cenzurka::xls {

// What cenzurka-xls reports about a workbook: on standard output the records 'S' (sheet name,
// number of rows) and 'C' (row, column, text of a cell that is not empty), numbers as 32-bit
// values in the machine's order, texts with their length first; the exit code says how it went.
enum ExitCode : int { kRead = 0, kUsage = 10, kNotXls = 11, kPassword = 12, kSheets = 13 };

inline void putNumber(std::string& out, std::uint32_t number) {
  char bytes[sizeof number];
  std::memcpy(bytes, &number, sizeof number);
  out.append(bytes, sizeof number);
}

inline void putText(std::string& out, const std::string& text) {
  putNumber(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// Reads the records back; every call is false once the report ends too early.
class ReportReader {
 public:
  explicit ReportReader(const std::string& bytes) : bytes_(bytes) {}

  bool tag(char& value) {
    if (at_ >= bytes_.size()) {
      return false;
    }
    value = bytes_[at_++];
    return true;
  }
  bool number(std::uint32_t& value) {
    if (bytes_.size() - at_ < sizeof value) {
      return false;
    }
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool text(std::string& value) {
    std::uint32_t size = 0;
    if (!number(size) || bytes_.size() - at_ < size) {
      return false;
    }
    value.assign(bytes_, at_, size);
    at_ += size;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

}  // namespace cenzurka::xls
