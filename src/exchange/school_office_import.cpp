/*
 * Turns school-office data into text for student documents: zapiszUczniaSekretariatu copies one
 * student's details and, on request, the achievements, while adresSekretariatu composes an address
 * line without touching the database.
 */
#include "exchange/school_office_import.h"

#include "exchange/gradebook_database.h"
#include "exchange/import_queries.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace q = zapytania;

std::string oczyscCudzyslowy(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '\'') {
      out += "&apos;";
    } else if (c != '^' && c != '*') {
      out += c;
    }
  }
  return out;
}

std::string adresSekretariatu(AdresSekretariatu a) {
  if (!a.ulica.empty()) {
    a.ulica = " ul. " + a.ulica;
  }
  // With post office "Poznań", town "Luboń", street "Długa" and number 5 this gives "61-001
  // Poznań, Luboń ul. Długa 5". When the town equals the post office, the line below gives "61-001
  // Poznań, ul. Długa 5".
  if (a.miejscowosc != a.poczta && a.ulica.find(a.miejscowosc + " ") == std::string::npos) {
    return a.kod + " " + a.poczta + ", " + a.miejscowosc + a.ulica + " " + a.numer;
  }
  if (!a.ulica.empty()) {
    a.ulica = "," + a.ulica;
  }
  return a.kod + " " + a.poczta + a.ulica + " " + a.numer;
}

void zapiszUczniaSekretariatu(CzytnikBazy& baza, FirebirdAttachment& DBMain, TXMLParser& doc,
                              std::int64_t S, bool osiagniecia) {
  zapiszSzczegolyKrv(ImportKrv::Sekretariat, baza.wiersze(q::kSzczegolySekretariatu, {S}), doc);
  if (!osiagniecia) {
    return;
  }
  // This list is a courtesy: when it cannot be read the student simply has none.
  FirebirdRows rows;
  // Rows are reset on failure so that a partly read list is not used; the field is then written
  // empty.
  if (!DBMain.query(std::string(q::kOsiagnieciaSekretariatu), {S}, rows)) {
    rows = {};
  }
  std::string tekst;
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    tekst += (r == 0 ? "" : ";") + asText(rows.value(r, "OPIS"));
  }
  doc.writeField("./uczen/oceny/szczegolne_osiagniecia", oczyscCudzyslowy(tekst));
}

}  // namespace cenzurka
