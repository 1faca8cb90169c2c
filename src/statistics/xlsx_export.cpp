/*
 * Writes a report as an XLSX workbook through libxlsxwriter, which is loaded at run time instead
 * of being linked. api() resolves the functions once and keeps either them or the reason they are
 * unusable. writeReportXlsx() checks that reason, reserves a temporary copy with AtomicFileWriter,
 * lets the library write the workbook under that name, and commits it. The workbook has to be
 * closed before the commit, because closing is what produces the file.
 */
#include "statistics/xlsx_export.h"

#include <xlsxwriter.h>

#include <string>

#include "statistics/abs_report.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/shared_library.h"

namespace cenzurka {
namespace {

constexpr const char* kXlsxLibrary = "libxlsxwriter.so.4";

// libxlsxwriter's functions, resolved at the first export: the library brings OpenSSL's
// libcrypto, whose loading would slow every start of the program.
struct XlsxApi {
  // decltype takes just the type from the header's declaration, so the pointers match the
  // library's signatures without a link-time reference to it.
  decltype(&::format_set_bold) format_set_bold = nullptr;
  decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
  decltype(&::lxw_strerror) lxw_strerror = nullptr;
  decltype(&::workbook_add_format) workbook_add_format = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  decltype(&::workbook_new) workbook_new = nullptr;
  decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  // Why the library cannot be used, for the user; empty when it can.
  std::string failure;
};

const XlsxApi& api() {
  // A function-local static is initialised once, even with several threads calling. A failure is
  // kept as well, so the load is not tried again while the program runs.
  static const XlsxApi loaded = [] {
    XlsxApi a;
    // This object ends with the lambda while the resolved pointers live on, so its destructor must
    // leave the library loaded.
    SharedLibrary library(kXlsxLibrary);
    library.resolve(a.format_set_bold, "format_set_bold");
    library.resolve(a.format_set_text_wrap, "format_set_text_wrap");
    library.resolve(a.lxw_strerror, "lxw_strerror");
    library.resolve(a.workbook_add_format, "workbook_add_format");
    library.resolve(a.workbook_add_worksheet, "workbook_add_worksheet");
    library.resolve(a.workbook_close, "workbook_close");
    library.resolve(a.workbook_new, "workbook_new");
    library.resolve(a.worksheet_set_column, "worksheet_set_column");
    library.resolve(a.worksheet_write_number, "worksheet_write_number");
    library.resolve(a.worksheet_write_string, "worksheet_write_string");
    a.failure = library.failure("zapisu plików XLSX");
    return a;
  }();
  return loaded;
}

// Whole and real numbers both become number cells, which a spreadsheet can add up. A value that is
// none of the three types handled leaves its cell empty.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const ReportValue& value,
               lxw_format* wrapped) {
  if (const auto* whole = std::get_if<int>(&value)) {
    api().worksheet_write_number(sheet, row, column, *whole, nullptr);
  } else if (const auto* real = std::get_if<double>(&value)) {
    api().worksheet_write_number(sheet, row, column, *real, nullptr);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    // Text with a line break gets the wrapping format, since spreadsheets show the break only in
    // wrapped cells.
    api().worksheet_write_string(sheet, row, column, text->c_str(),
                                 text->find('\n') == std::string::npos ? nullptr : wrapped);
  }
}

}  // namespace

Status writeReportXlsx(const TAbsReport& report, const std::filesystem::path& target) {
  // Checked before the temporary copy is made and before a function pointer is used, as the
  // pointers may be null when loading failed.
  if (!api().failure.empty()) {
    return Status::failure(api().failure);
  }
  // Written as a temporary copy beside the target (carrying this process's tag, so a start
  // removes it only once this process is gone) and put in place once whole and on disk; removed
  // on every way out before that. The library rewrites the copy by its name, keeping its mode.
  AtomicFileWriter file(target);
  if (file.fd() < 0) {
    return Status::failure("Nie można utworzyć pliku " + utf8(target) + ": " +
                           systemErrorReason(file.error()) + ".");
  }
  lxw_workbook* workbook = api().workbook_new(file.temporaryName().c_str());
  if (workbook == nullptr) {
    return Status::failure("Nie można utworzyć pliku " + utf8(target) + ".");
  }
  lxw_format* bold = api().workbook_add_format(workbook);
  api().format_set_bold(bold);
  lxw_format* wrapped = api().workbook_add_format(workbook);
  api().format_set_text_wrap(wrapped);
  for (const ReportBinding& binding : report.bindings()) {
    const TMemTable& table = *binding.tabela;
    lxw_worksheet* sheet = api().workbook_add_worksheet(workbook, table.nazwa().c_str());
    for (std::size_t f = 0; f < table.pola().size(); ++f) {
      api().worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(f),
                                   table.pola()[f].nazwa.c_str(), bold);
      // Widths are counted in characters: 40 for text fields, 14 for the rest.
      api().worksheet_set_column(sheet, static_cast<lxw_col_t>(f), static_cast<lxw_col_t>(f),
                                 table.pola()[f].typ == FieldType::String ? 40 : 14, nullptr);
    }
    // Row 0 holds the field names, so three records land in rows 1 to 3, which the spreadsheet
    // numbers 2 to 4.
    lxw_row_t row = 1;
    for (const auto& values : table.wiersze()) {
      for (std::size_t f = 0; f < values.size(); ++f) {
        // Values are matched to headings by position, so a record must list them in the order of
        // pola().
        writeCell(sheet, row, static_cast<lxw_col_t>(f), values[f], wrapped);
      }
      ++row;
    }
  }
  lxw_worksheet* variables = api().workbook_add_worksheet(workbook, "Zmienne");
  api().worksheet_write_string(variables, 0, 0, "zmienna", bold);
  api().worksheet_write_string(variables, 0, 1, "wartość", bold);
  // Covers columns 0 to 1, giving name and value the same width.
  api().worksheet_set_column(variables, 0, 1, 30, nullptr);
  lxw_row_t row = 1;
  for (const TZmiennaRaportu& zmienna : report.zmienne().wszystkie()) {
    api().worksheet_write_string(variables, row, 0, zmienna.nazwa.c_str(), nullptr);
    writeCell(variables, row, 1, zmienna.wartosc, wrapped);
    ++row;
  }
  // Closing assembles and writes the file and frees the workbook with its sheets and formats, so
  // none of those pointers may be used afterwards. On an error the destructor of the file writer
  // removes the copy.
  const lxw_error closed = api().workbook_close(workbook);
  if (closed != LXW_NO_ERROR) {
    return Status::failure("Nie można zapisać pliku " + utf8(target) + ": " +
                           api().lxw_strerror(closed) + ".");
  }
  // The flush goes through the writer's own descriptor, yet covers what the library wrote by name,
  // because both refer to the same file.
  return file.commit();
}

}  // namespace cenzurka
