#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

class TXMLParser;

// Copies the empty document to <class folder>/<displayName>.xml and gives it its initial
// values (name, class levels, gender endings, promotion endings). The caller checks the name.
Status createStudentDocument(std::string_view unit, std::string_view klasa,
                             std::string_view displayName);
// Initial values of a fresh document held in memory.
void applyInitialValues(TXMLParser& document, std::string_view displayName, std::string_view klasa);
// Initial values of a freshly copied empty document, saved unless it is locked.
Status giveInitialValues(const std::filesystem::path& file, std::string_view displayName,
                         std::string_view klasa);

// `wzor` and `wzorArkusza` read by a plain scan of the file's lines, without parsing.
std::string readWzorFast(const std::filesystem::path& file);
std::string readWzorArkuszaFast(const std::filesystem::path& file);
// The same scan over a document's text already in memory.
std::string rootAttributeInText(std::string_view text, std::string_view attribute);

// Binding a certificate template saves only an unlocked document; a sheet template always.
Status bindCertificateTemplate(const std::filesystem::path& file, std::string_view name);
Status bindSheetTemplate(const std::filesystem::path& file, std::string_view name);

// Mean of the certificate grades (religion and additional classes included), rounded to four
// decimals; 0 when there is none.
double averageGrade(const TXMLParser& document);
bool isPromoted(const TXMLParser& document);
// Register number from sheet column 2, else column 1; -1 when neither holds a number.
int registerNumber(const TXMLParser& document);

// "a"/"y" etc. from the display name: a girl when its last letter is "a" or "A".
bool isGirlName(std::string_view displayName);

}  // namespace cenzurka
