/*
 * Reads student rows and single values through a Firebird attachment and builds texts for student
 * documents and messages. A non-empty blad_ is what stops the reader: wiersze tests it before it
 * touches the attachment, and pierwszy goes through wiersze, so callers can chain reads and test
 * dobrze() once. Both date helpers share one strict split of the ISO text, so they accept and
 * refuse the same input.
 */
#include "exchange/database_import.h"

#include <charconv>

#include "store/conversions.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

// from_chars stops at the first character that does not fit, so its end is compared with the end
// of the text: "05" gives 5, while "5a" is refused although value already holds 5. Use value only
// when the result is true.
bool liczba(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Year, month and day of "YYYY-MM-DD" (a timestamp's time is ignored).
bool czesciDaty(std::string_view iso, int& rok, int& miesiac, int& dzien) {
  // The length test must come first: it keeps the indexes 4 and 7 and the substr calls below in
  // range.
  if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') {
    return false;
  }
  return liczba(iso.substr(0, 4), rok) && liczba(iso.substr(5, 2), miesiac) &&
         liczba(iso.substr(8, 2), dzien) && miesiac >= 1 && miesiac <= 12 && dzien >= 1 &&
         dzien <= 31;
}

}  // namespace

FirebirdRows CzytnikBazy::wiersze(std::string_view sql,
                                  const std::vector<FirebirdParameter>& parametry) {
  FirebirdRows rows;
  if (!dobrze()) {
    return rows;
  }
  if (const FirebirdResult result = baza_.query(std::string(sql), parametry, rows); !result) {
    blad_ = result.message;
    // Rows fetched before the failure are dropped, so a caller cannot take part of a result for
    // the whole.
    rows = {};
  }
  return rows;
}

FirebirdValue CzytnikBazy::pierwszy(std::string_view sql,
                                    const std::vector<FirebirdParameter>& parametry,
                                    std::string_view kolumna) {
  const FirebirdRows rows = wiersze(sql, parametry);
  return rows.rows.empty() ? FirebirdValue{} : rows.value(0, std::string(kolumna));
}

std::vector<WierszUcznia> wierszeUczniow(const FirebirdRows& rows, std::string_view kolumnaId) {
  std::vector<WierszUcznia> wiersze;
  const std::string id(kolumnaId);
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    WierszUcznia wiersz;
    const FirebirdValue value = rows.value(r, id);
    // An identifier that is not a 64-bit integer, NULL included, leaves id at 0.
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      wiersz.id = *number;
    }
    wiersz.skrot = asText(rows.value(r, "SKROT"));
    wiersz.kodKlasy = asText(rows.value(r, "KOD_KLASY"));
    wiersz.nazwiskoImie = asText(rows.value(r, "NAZWISKOIMIE"));
    wiersz.drugieImie = asText(rows.value(r, "DRUGIE_IMIE"));
    wiersze.push_back(std::move(wiersz));
  }
  return wiersze;
}

std::string dzienMiesiac(std::string_view isoDate) {
  int rok = 0;
  int miesiac = 0;
  int dzien = 0;
  if (!czesciDaty(isoDate, rok, miesiac, dzien)) {
    return {};
  }
  return std::to_string(dzien) + " " + TConversionFunctions::monthWord(miesiac);
}

std::string rokDaty(std::string_view isoDate) {
  int rok = 0;
  int miesiac = 0;
  int dzien = 0;
  if (!czesciDaty(isoDate, rok, miesiac, dzien)) {
    return {};
  }
  // Copied from the text instead of printed from rok, so the year keeps its four characters.
  return std::string(isoDate.substr(0, 4));
}

void zapiszKoncowkiPlci(TXMLParser& dokument, bool kobieta) {
  dokument.writeField("./uczen/aluby", kobieta ? "a" : "y");
  dokument.writeField("./uczen/alubkreska", kobieta ? "a" : "-");
  dokument.writeField("./uczen/kalubkreska", kobieta ? "ka" : "-");
}

std::string komunikatPrzerwania(const std::string& powod, int zaimportowani,
                                std::string_view archiwum) {
  return powod + "\r\nZaimportowano uczniów: " + std::to_string(zaimportowani) +
         ". Pozostali uczniowie nie zostali zmienieni; stan sprzed importu zawiera automatyczne "
         "archiwum \"" +
         std::string(archiwum) + "\".";
}

}  // namespace cenzurka
