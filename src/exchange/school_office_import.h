#pragma once

#include <string>
#include <string_view>

#include "exchange/database_import.h"

namespace cenzurka {

class TXMLParser;

// Every double quote becomes "&quot;", every apostrophe "&apos;"; "^" and "*" are removed.
std::string oczyscCudzyslowy(std::string_view text);

struct AdresSekretariatu {
  std::string kod;
  std::string poczta;
  std::string miejscowosc;
  std::string ulica;
  std::string numer;
};

// An address of the school office as one line: the town is named after the post office only
// when it differs and the street does not already name it.
std::string adresSekretariatu(AdresSekretariatu adres);

// The fields of one school-office student (S) from its detail row; with `osiagniecia` also
// every recorded achievement.
void zapiszUczniaSekretariatu(CzytnikBazy& baza, FirebirdAttachment& DBMain, TXMLParser& doc,
                              std::int64_t S, bool osiagniecia);

}  // namespace cenzurka
