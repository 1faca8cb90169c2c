#pragma once

#include <array>
#include <string_view>

class QMenu;
class QWidget;

namespace cenzurka {

class Rozmowa;

// The help pages on the regulations that the templates follow.
struct RegulationPage {
  std::string_view caption;
  std::string_view page;
};

inline constexpr std::array<RegulationPage, 3> kRegulationPages{{
    {"Zgodne z Rozporządzeniem MENiS z dnia 14 marca 2005r.",
     "zgodne_z_rozporzadzeniem_menis_z_dnia_14_marca_200.htm"},
    {"Zgodne z Rozporządzeniem MEN z dnia 28 maja 2010r.",
     "zgodne_z_rozporzadzeniem_men_z_dnia_28_maja_2010r.htm"},
    {"Zgodne z Rozporządzeniem MEN z dnia 8 lutego 2012r.",
     "zgodne_z_rozporzadzeniem_men_z_dnia_8_lutego_2012r.htm"},
}};

// The page the help button itself opens.
inline constexpr std::string_view kDefaultRegulationPage = kRegulationPages[1].page;

// The drop-down menu pmWzory: one item per regulation page.
QMenu* makeRegulationMenu(QWidget* parent, Rozmowa& rozmowa);

}  // namespace cenzurka
