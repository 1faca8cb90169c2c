#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

class Rozmowa;

enum class PageFormat { A4, A3 };

// The choices of the dialog that adds a template.
struct NewTemplate {
  std::string nazwa;
  int liczbaStron = 2;  // 1..16
  std::string rodzajSzkoly = "Szkoła podstawowa";
  // Empty: blank pages; otherwise the template whose pages are copied.
  std::string zrodlo;
  PageFormat format = PageFormat::A4;
  bool czyOpisowe = false;
  bool czyArkusz = false;
  bool czyWspolny = false;
  std::string opis;
};

inline constexpr int kMaxNewTemplatePages = 16;

// The dialog's choices after picking `source` to copy: its name, page count, school kind, sheet
// and descriptive flags; the rest keeps the values of `current`.
NewTemplate copyChoicesFrom(std::string_view source, NewTemplate current);

// One row of the "Gotowe wzory" grid.
struct ReadyTemplate {
  std::string nazwa;
  bool czyArkusz = false;
  bool operator==(const ReadyTemplate&) const = default;
};

// Every template of the catalogue, certificates first, then record sheets, each sorted by name.
std::vector<ReadyTemplate> readyTemplates();

// "Zatwierdź" of the dialog: checks the name (messages through `rozmowa`), writes the new section
// and creates its pages, never overwriting an existing page file. Gives the name the template was
// added under, or nothing when the dialog has to stay open.
std::optional<std::string> addTemplate(const NewTemplate& choices, Rozmowa& rozmowa);

}  // namespace cenzurka
