/*
 * Writes a set of field values into a new student document and reads such a set back. Fields maps
 * a path in the document to its text, so the map given to makeStudentWith can also name the paths
 * for readFields, and the two maps can then be compared directly.
 */
#include "support/export_school.h"

#include <gtest/gtest.h>

#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {

// The document is loaded after makeStudent has created it, so `fields` are laid over what it
// already holds. EXPECT_TRUE does not end the test: the path is returned even when loading or
// saving failed.
std::filesystem::path makeStudentWith(const TempDataRoot& root, std::string_view unit,
                                      std::string_view klasa, std::string_view displayName,
                                      const Fields& fields) {
  const std::filesystem::path file = root.makeStudent(unit, klasa, displayName);
  TXMLParser document;
  EXPECT_TRUE(document.load(file));
  for (const auto& [path, value] : fields) {
    document.writeField(path, value);
  }
  EXPECT_TRUE(document.save(file).isOk());
  return file;
}

Fields exportedFields() {
  // A PESEL begins with the birth date, with 20 added to the month for the 2000s: 05 28 12 is 12
  // August 2005, as in the two birth date fields.
  return {
      {"./uczen/pesel", "05281204567"},
      {"./uczen/aluby", "y"},
      {"./uczen/dzien_miesiac_urodzenia", "12 sierpnia"},
      {"./uczen/rok_urodzenia", "2005"},
      {"./uczen/miejscowosc_urodzenia", "Łodzi"},
      {"./uczen/miejscowosc_urodzenia_m", "Łódź"},
      {"./uczen/wojewodztwo_urodzenia", "łódzkie"},
      {"./uczen/numer_ucznia", "112"},
      {"./uczen/numer_w_dzienniku", "7"},
      {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
       "30-001 Kraków, Wieliczka ul. Źródlana Górna 3"},
      {"./jednostka/nazwa_placowki1", "Liceum Ogólnokształcące"},
      {"./jednostka/numer_szkoly", "II"},
      {"./jednostka/imie_szkoly", "Józefa Żółtowskiego"},
      {"./jednostka/miejscowosc", "Kraków"},
      {"./jednostka/wojewodztwo", "małopolskie"},
      {"./jednostka/rok_szkolny1", "2024"},
      {"./jednostka/dzien_miesiac_rady", "20 czerwca"},
      {"./jednostka/rok_rady", "2025"},
      {"./klasa/profil_klasy", "matematyczno-fizyczny łaciński"},
      {"./uczen/oceny/ocena_zachowanie", "bardzo dobre"},
      {"./uczen/oceny/ocena_religia", "celujący"},
      {"./uczen/oceny/przedmiot_powiazanie1", "Język polski"},
      {"./uczen/oceny/ocena1", "dobry"},
      {"./uczen/oceny/przedmiot_powiazanie2", "Matematyka"},
      {"./uczen/oceny/ocena2", ""},
      {"./uczen/oceny/przedmiot_powiazanie3", "Wychowanie fizyczne"},
      {"./uczen/oceny/ocena3", "bardzo dobry"},
  };
}

Fields readFields(const std::filesystem::path& file, const Fields& which) {
  TXMLParser document;
  EXPECT_TRUE(document.load(file)) << utf8(file);
  Fields values;
  // Only the keys of `which` are used; its values are ignored.
  for (const auto& [path, value] : which) {
    values[path] = document.readField(path);
  }
  return values;
}

}  // namespace cenzurka::test
