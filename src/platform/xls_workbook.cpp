#include "platform/xls_workbook.h"

#include <freexl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// What the child reports: the workbook, or why it could not be read.
enum ChildResult : int { kRead = 0, kNotXls = 11, kPassword = 12, kSheets = 13 };

// Most the child may send: the cells of the largest workbook read, with room to spare.
constexpr std::size_t kMaxReport = 512u * 1024u * 1024u;

// A number as a user reads it in the cell: whole numbers (PESEL, postcodes typed as numbers)
// without a fraction.
std::string numberText(double value) {
  char text[64];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.15g", value);
  }
  return text;
}

std::string cellText(const FreeXL_CellValue& value) {
  switch (value.type) {
    case FREEXL_CELL_INT:
      return std::to_string(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return value.value.text_value != nullptr ? value.value.text_value : "";
    default:
      return {};
  }
}

void putNumber(std::string& out, std::uint32_t number) {
  out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

void putText(std::string& out, const std::string& text) {
  putNumber(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// In the child: the whole workbook as records 'S' (name, rows) and 'C' (row, column, text).
int readWorkbook(const char* path, std::string& out) {
  const void* handle = nullptr;
  if (freexl_open(path, &handle) != FREEXL_OK) {
    return kNotXls;
  }
  unsigned int password = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
      password != FREEXL_BIFF_PLAIN) {
    return kPassword;
  }
  unsigned int count = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
    return kSheets;
  }
  for (unsigned int i = 0; i < count; ++i) {
    const auto index = static_cast<unsigned short>(i);
    const char* name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
      return kSheets;
    }
    out += 'S';
    putText(out, name != nullptr ? name : "");
    putNumber(out, rows);
    for (unsigned int row = 0; row < rows; ++row) {
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) {
          return kSheets;
        }
        const std::string text = cellText(value);
        if (!text.empty()) {
          out += 'C';
          putNumber(out, row);
          putNumber(out, column);
          putText(out, text);
        }
      }
    }
  }
  freexl_close(handle);
  return kRead;
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

// Reads what the child sends until it closes the pipe; false when it sends too much.
bool readAll(int fd, std::string& bytes) {
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return true;
    }
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxReport) {
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  bool tag(char& value) {
    if (done()) {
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

}  // namespace

Status XlsWorkbook::open(const fs::path& file) {
  sheets_.clear();
  const std::string name = utf8(file.filename());
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    return Status::failure("Nie można odczytać pliku " + name + ".");
  }
  if (size > kXlsMaxBytes) {
    return Status::failure("Plik " + name + " jest zbyt duży, by mógł być plikiem importu.");
  }
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    return Status::failure("Nie można odczytać pliku " + name + ": " + std::strerror(errno));
  }
  const std::string path = file.string();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return Status::failure("Nie można odczytać pliku " + name + ": " + std::strerror(errno));
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string report;
    const int result = readWorkbook(path.c_str(), report);
    if (result == kRead) {
      writeAll(pipeFds[1], report);
    }
    ::_exit(result);
  }
  ::close(pipeFds[1]);
  std::string report;
  const bool complete = readAll(pipeFds[0], report);
  ::close(pipeFds[0]);
  if (!complete) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (complete && result == kRead) {
    return load(report, name);
  }
  switch (result) {
    case kNotXls:
      return Status::failure("Plik " + name + " nie jest skoroszytem programu Excel (xls).");
    case kPassword:
      return Status::failure("Skoroszyt " + name + " jest chroniony hasłem.");
    default:
      return Status::failure("Plik " + name +
                             " jest uszkodzony: nie można odczytać arkuszy skoroszytu.");
  }
}

Status XlsWorkbook::load(const std::string& bytes, const std::string& fileName) {
  Reader reader(bytes);
  char tag = 0;
  while (reader.tag(tag)) {
    bool read = false;
    if (tag == 'S') {
      Sheet sheet;
      std::uint32_t rows = 0;
      read = reader.text(sheet.name) && reader.number(rows);
      sheet.rows = rows;
      sheets_.push_back(std::move(sheet));
    } else if (tag == 'C' && !sheets_.empty()) {
      std::uint32_t row = 0;
      std::uint32_t column = 0;
      std::string text;
      read = reader.number(row) && reader.number(column) && reader.text(text);
      sheets_.back().cells[{row, column}] = std::move(text);
    }
    if (!read) {
      sheets_.clear();
      return Status::failure("Plik " + fileName +
                             " jest uszkodzony: nie można odczytać arkuszy skoroszytu.");
    }
  }
  return Status::ok();
}

std::string XlsWorkbook::cell(int sheet, unsigned row, unsigned column) const {
  if (sheet < 0 || sheet >= sheetCount()) {
    return {};
  }
  const auto& cells = sheets_[static_cast<std::size_t>(sheet)].cells;
  const auto found = cells.find({row, column});
  return found != cells.end() ? found->second : std::string();
}

}  // namespace cenzurka
