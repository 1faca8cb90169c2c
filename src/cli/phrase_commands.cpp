// Phrase lists and the declension table without windows.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "cli/commands.h"
#include "filling/declension.h"
#include "filling/phrases.h"

namespace cenzurka {

namespace {

constexpr std::string_view kPhrasesCaption = "Frazy";

std::string jsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          json += "\\u00";
          json += kHex[(c >> 4) & 0xF];
          json += kHex[c & 0xF];
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

int refused(CommandContext& context, const Status& status) {
  context.rozmowa.message(status.error(), std::string(kPhrasesCaption), Icon::Warning);
  return kRefused;
}

int listPhrases(const std::vector<std::string>& arguments, CommandContext& context) {
  const bool json = arguments.size() == 2 && arguments[1] == "--json";
  if (arguments.size() > 1 && !json) {
    return badUsage(context, "phrases list przyjmuje tylko opcję --json");
  }
  bool first = true;
  if (json) {
    context.out << '[';
  }
  for (const std::string& group : listGroups()) {
    for (const TFraza& fraza : loadGroup(group).records) {
      if (json) {
        context.out << (first ? "" : ",") << "\n  {\"group\": " << jsonString(group)
                    << ", \"tone\": " << jsonString(fraza.tone)
                    << ", \"for\": " << jsonString(fraza.classLevels)
                    << ", \"text\": " << jsonString(fraza.text) << '}';
      } else {
        context.out << group << '\t' << fraza.tone << '\t' << fraza.classLevels << '\t'
                    << fraza.text << '\n';
      }
      first = false;
    }
  }
  if (json) {
    context.out << (first ? "]\n" : "\n]\n");
  }
  return kSuccess;
}

int addPhraseCommand(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string tone = std::string(kToneGood);
  std::string levels = std::string(kClassAll);
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--tone" || arguments[i] == "--for") {
      if (i + 1 >= arguments.size()) {
        return badUsage(context, "brak wartości opcji " + inQuotes(arguments[i]));
      }
      (arguments[i] == "--tone" ? tone : levels) = arguments[i + 1];
      ++i;
    } else {
      positional.push_back(arguments[i]);
    }
  }
  if (positional.size() != 2) {
    return badUsage(context,
                    "phrases add przyjmuje argumenty: GRUPA [--tone 0|1|2] "
                    "[--for wszystkie|pierwsze|drugie|trzecie] FRAZA");
  }
  if (tone != kToneWeak && tone != kToneAverage && tone != kToneGood) {
    return badUsage(context, "--tone przyjmuje 0 (słaba ocena), 1 (przeciętna) albo 2 (dobra)");
  }
  if (std::find(std::begin(kClassLevels), std::end(kClassLevels), levels) ==
      std::end(kClassLevels)) {
    return badUsage(context, "--for przyjmuje wszystkie, pierwsze, drugie albo trzecie");
  }
  if (phraseForStorage(positional[1]).empty()) {
    context.rozmowa.message("Nowa fraza nie może być pusta.", "Pusta fraza", Icon::Warning);
    return kRefused;
  }
  if (Status added = addPhrase(positional[0], positional[1], levels, tone); !added) {
    return refused(context, added);
  }
  return kSuccess;
}

int deletePhraseCommand(const std::vector<std::string>& arguments, CommandContext& context) {
  if (arguments.size() != 3) {
    return badUsage(context, "phrases delete przyjmuje argumenty: GRUPA FRAZA");
  }
  bool deleted = false;
  if (Status done = deletePhrase(arguments[1], arguments[2], &deleted); !done) {
    return refused(context, done);
  }
  if (Status tidied = tidyGroups(); !tidied) {
    return refused(context, tidied);
  }
  if (!deleted) {
    context.rozmowa.message(
        "W grupie " + inQuotes(arguments[1]) + " nie ma frazy " + inQuotes(arguments[2]) + ".",
        std::string(kPhrasesCaption), Icon::Information);
    return kRefused;
  }
  return kSuccess;
}

}  // namespace

int runPhrases(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& action = arguments[0];
  if (action == "list") {
    return listPhrases(arguments, context);
  }
  if (action == "add") {
    return addPhraseCommand(arguments, context);
  }
  if (action == "delete") {
    return deletePhraseCommand(arguments, context);
  }
  return badUsage(context, "phrases przyjmuje list, add albo delete");
}

int runDecline(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& action = arguments[0];
  if (action == "list" && arguments.size() == 1) {
    const DeclensionTable table = DeclensionTable::load();
    for (const DeclensionEntry& entry : table.entries()) {
      context.out << entry.name << '\t' << entry.locative << '\n';
    }
    return kSuccess;
  }
  if (action == "set" && arguments.size() == 3) {
    if (arguments[1].find_first_of("=[]\r\n") != std::string::npos ||
        arguments[2].find_first_of("\r\n") != std::string::npos) {
      return badUsage(context,
                      "nazwa miejscowości nie może zawierać znaków = [ ] ani końca wiersza");
    }
    DeclensionTable table = DeclensionTable::load();
    table.set(arguments[1], arguments[2].empty() ? arguments[1] : arguments[2]);
    if (Status saved = table.save(); !saved) {
      context.rozmowa.message(saved.error(), "Błąd zapisu", Icon::Error);
      return kRefused;
    }
    return kSuccess;
  }
  if (action == "apply" && arguments.size() == 1) {
    // As "&Zatwierdź" with every new name left as its own locative, then the rewrite.
    const std::vector<DeclensionRow> rows = bulkDeclensionRows(context.rozmowa);
    if (!saveDeclensionRows(rows, context.rozmowa)) {
      return kRefused;
    }
    DeclensionRewrite counted;
    const Status rewritten = declineAllDocuments(context.rozmowa, &counted);
    context.out << "zapisani uczniowie: " << counted.saved << '\n'
                << "zablokowane świadectwa: " << counted.locked << '\n';
    return rewritten ? kSuccess : kRefused;
  }
  return badUsage(context, "decline przyjmuje: list | set NAZWA MIEJSCOWNIK | apply");
}

}  // namespace cenzurka
