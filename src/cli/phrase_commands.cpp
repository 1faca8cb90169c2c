// Phrase lists and the declension table without windows.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "filling/declension.h"
#include "filling/phrases.h"
#include "store/json_string.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

constexpr std::string_view kPhrasesCaption = "Frazy";

// Turns a failed status into the command's result: its error text is shown as a warning and
// kRefused comes back, so a caller can return this call directly. Meant for a status that has
// already tested as failed.
int refused(CommandContext& context, const Status& status) {
  context.rozmowa.message(status.error(), std::string(kPhrasesCaption), Icon::Warning);
  return kRefused;
}

// Writes the phrases group by group, straight to the output as they are loaded. The JSON array is
// put together by hand: the comma goes before an object, not after it, and `first` suppresses it
// for the opening one, so no trailing comma can appear. Two phrases give "[", object, ",", object,
// "]".
void listPhrases(bool json, CommandContext& context) {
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
    // With no phrase written `first` is still true and the output is "[]" on one line; otherwise
    // the closing bracket gets a line of its own.
    context.out << (first ? "]\n" : "\n]\n");
  }
}

int addPhraseCommand(const std::string& group, const std::string& text, const std::string& tone,
                     const std::string& levels, CommandContext& context) {
  // The text is tested in the form phraseForStorage gives it, not as typed, so input that this
  // form reduces to nothing gets its own message and does not reach addPhrase.
  if (phraseForStorage(text).empty()) {
    context.rozmowa.message("Nowa fraza nie może być pusta.", "Pusta fraza", Icon::Warning);
    return kRefused;
  }
  // addPhrase takes the levels before the tone, the reverse of this function's parameters. Both
  // are strings, so swapping them would still compile.
  if (Status added = addPhrase(group, text, levels, tone); !added) {
    return refused(context, added);
  }
  return kSuccess;
}

int deletePhraseCommand(const std::string& group, const std::string& text,
                        CommandContext& context) {
  bool deleted = false;
  // A phrase that is not in the group is no failure here: the status is good and `deleted` stays
  // false, which is why the two are tested separately.
  if (Status done = deletePhrase(group, text, &deleted); !done) {
    return refused(context, done);
  }
  // Runs even when nothing was deleted, and before the missing phrase is reported, so a failure to
  // tidy is the message shown in that case.
  if (Status tidied = tidyGroups(); !tidied) {
    return refused(context, tidied);
  }
  if (!deleted) {
    context.rozmowa.message("W grupie " + inQuotes(group) + " nie ma frazy " + inQuotes(text) + ".",
                            std::string(kPhrasesCaption), Icon::Information);
    return kRefused;
  }
  return kSuccess;
}

}  // namespace

int runPhrases(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string actions = "phrases przyjmuje list, add albo delete";
  bool json = false;
  std::string group;
  std::string text;
  // These two values stand when `add` is given without --tone or --for.
  std::string tone(kToneGood);
  std::string levels(kClassAll);
  CommandParser parser("phrases");
  CLI::App* list = parser.action("list", actions);
  list->add_flag("--json", json);
  CLI::App* add = parser.action("add", actions);
  add->add_option("GRUPA", group)->required();
  add->add_option("--tone", tone)
      ->check(parser.because(oneOf({kToneWeak, kToneAverage, kToneGood}),
                             "--tone przyjmuje 0 (słaba ocena), 1 (przeciętna) albo 2 (dobra)"));
  // The accepted words come from kClassLevels, but the message spells them out by hand, so a
  // change to that table has to be repeated in the text.
  add->add_option("--for", levels)
      ->check(parser.because(
          oneOf(std::vector<std::string_view>(std::begin(kClassLevels), std::end(kClassLevels))),
          "--for przyjmuje wszystkie, pierwsze, drugie albo trzecie"));
  add->add_option("FRAZA", text)->required();
  CLI::App* remove = parser.action("delete", actions);
  // After the first positional the rest of the line is read as positionals too, so a phrase
  // beginning with a dash can be deleted. `add` does without this because its --tone and --for may
  // follow the group.
  remove->positionals_at_end();
  remove->add_option("GRUPA", group)->required();
  remove->add_option("FRAZA", text)->required();
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (list->parsed()) {
    listPhrases(json, context);
    return kSuccess;
  }
  // Whatever is neither `list` nor `add` ends up in the delete branch; a new action needs its own
  // test before this line.
  return add->parsed() ? addPhraseCommand(group, text, tone, levels, context)
                       : deletePhraseCommand(group, text, context);
}

int runDecline(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string actions = "decline przyjmuje: list | set NAZWA MIEJSCOWNIK | apply";
  std::string name;
  std::string locative;
  CommandParser parser("decline");
  CLI::App* list = parser.action("list", actions);
  CLI::App* set = parser.action("set", actions);
  set->positionals_at_end();
  set->add_option("NAZWA", name)
      ->required()
      ->check(parser.because(
          CLI::Validator(
              [](std::string& text) {
                // A CLI11 validator accepts by returning an empty string; the word "name" merely
                // signals refusal. "Nowa=Wieś" is therefore stopped during parsing, before a table
                // is loaded.
                return text.find_first_of("=[]\r\n") == std::string::npos ? std::string()
                                                                          : std::string("name");
              },
              ""),
          "nazwa miejscowości nie może zawierać znaków = [ ] ani końca wiersza"));
  set->add_option("MIEJSCOWNIK", locative)
      ->required()
      ->check(parser.because(
          CLI::Validator(
              [](std::string& text) {
                return text.find_first_of("\r\n") == std::string::npos ? std::string()
                                                                       : std::string("line");
              },
              ""),
          "nazwa miejscowości nie może zawierać znaków = [ ] ani końca wiersza"));
  parser.action("apply", actions);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (list->parsed()) {
    const DeclensionTable table = DeclensionTable::load();
    for (const DeclensionEntry& entry : table.entries()) {
      context.out << entry.name << '\t' << entry.locative << '\n';
    }
    return kSuccess;
  }
  if (set->parsed()) {
    DeclensionTable table = DeclensionTable::load();
    // An empty locative, typed as "", stores the name as its own locative, so the entry is not
    // left blank.
    table.set(name, locative.empty() ? name : locative);
    if (Status saved = table.save(); !saved) {
      context.rozmowa.message(saved.error(), "Błąd zapisu", Icon::Error);
      return kRefused;
    }
    return kSuccess;
  }
  // As "&Zatwierdź" with every new name left as its own locative, then the rewrite.
  const std::vector<DeclensionRow> rows = bulkDeclensionRows(context.rozmowa);
  // The rewrite below is not handed these rows, so they have to be saved first; if saving fails,
  // no document is rewritten.
  if (!saveDeclensionRows(rows, context.rozmowa)) {
    return kRefused;
  }
  DeclensionRewrite counted;
  const Status rewritten = declineAllDocuments(context.rozmowa, &counted);
  // The counts are printed before the status is looked at, so a rewrite that fails still reports
  // what it counted, and then returns kRefused.
  context.out << "zapisani uczniowie: " << counted.saved << '\n'
              << "zablokowane świadectwa: " << counted.locked << '\n';
  return rewritten ? kSuccess : kRefused;
}

}  // namespace cenzurka
