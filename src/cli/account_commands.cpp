/*
 * Creates the administrator's account file and sets or removes the service key from the command
 * line. Both commands take a secret in one of two ways: typed twice without echo on a terminal, or
 * as one line from standard input. Hiding the input uses terminal settings and signal handlers
 * that belong to the whole process, so only one hidden prompt may exist at a time. Results go to
 * the output stream, refusals to the conversation port, and the exit code tells them apart.
 */
#include "cli/account_commands.h"

#include <termios.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <system_error>

#include "app/accounts.h"
#include "cli/command_parser.h"
#include "cli/commands.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

constexpr std::string_view kKontaCaption = "Konto administratora";
constexpr std::string_view kSerwisCaption = "Klucz serwisowy";

// At file scope because a signal handler gets no argument but the signal number and must still
// find the settings to put back.
termios savedTerminal{};

void restoreEchoAndDie(int signal) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  // The default action is put back and the signal raised again, so the process ends by that signal
  // and its parent sees the true cause.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Echo stays off while a secret is typed; an interrupt still gives the terminal its echo back.
class HiddenInput {
 public:
  HiddenInput() {
    // Without terminal settings to save nothing is changed, and hidden_ stays false so that the
    // destructor does nothing.
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
      return;
    }
    termios hidden = savedTerminal;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The handlers go in before the echo goes off, so no interrupt can find the terminal silent
    // without a handler to restore it.
    previousInt_ = std::signal(SIGINT, restoreEchoAndDie);
    previousTerm_ = std::signal(SIGTERM, restoreEchoAndDie);
    // TCSAFLUSH also throws away input typed before the prompt, so stray keys do not end up in the
    // secret.
    hidden_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) == 0;
    if (!hidden_) {
      restoreSignals();
    }
  }
  ~HiddenInput() {
    if (hidden_) {
      ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
      // Undone in reverse order: the echo comes back while the handlers are still in place.
      restoreSignals();
    }
  }
  HiddenInput(const HiddenInput&) = delete;
  HiddenInput& operator=(const HiddenInput&) = delete;

 private:
  void restoreSignals() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }

  bool hidden_ = false;
  void (*previousInt_)(int) = SIG_DFL;
  void (*previousTerm_)(int) = SIG_DFL;
};

bool stdinIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

// A last line without a line break still counts; none is returned when nothing is left to read. An
// empty line is an empty text, not none.
std::optional<std::string> readLine() {
  std::string line;
  if (!std::getline(std::cin, line)) {
    return std::nullopt;
  }
  // Input with CR LF line ends would otherwise leave a CR at the end of the secret.
  if (line.ends_with('\r')) {
    line.pop_back();
  }
  return line;
}

// Typed twice on the terminal without echo; none (after a message) when the input ends or the
// two differ.
std::optional<std::string> typeSecretTwice(CommandContext& context, const std::string& what,
                                           std::string_view caption) {
  std::optional<std::string> first;
  std::optional<std::string> second;
  {
    // The inner block ends the hiding before a message is shown or the function returns.
    HiddenInput hidden;
    context.err << "Podaj " << what << ": " << std::flush;
    first = readLine();
    context.err << "\nPowtórz " << what << ": " << std::flush;
    // The second reading is skipped when the first one failed.
    second = first ? readLine() : std::nullopt;
    // The Enter that ended the typing was not echoed, so the line break is written here.
    context.err << '\n';
  }
  if (!first || !second) {
    context.rozmowa.message("Wpisywanie przerwano.", std::string(caption), Icon::Error);
    return std::nullopt;
  }
  if (*first != *second) {
    context.rozmowa.message("Wpisane teksty się różnią.", std::string(caption), Icon::Error);
    return std::nullopt;
  }
  return first;
}

}  // namespace

int layAccountFile(bool fromStdin, CommandContext& context) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is missing also counts as an
  // existing file and is left alone.
  if (std::filesystem::exists(std::filesystem::symlink_status(accountFilePath(), error))) {
    context.out << "Plik kont " << utf8(accountFilePath()) << " już istnieje; pozostawiono go bez "
                << "zmian"
                << (fromStdin ? " (hasło ze standardowego wejścia nie zostało użyte)" : "")
                << ".\n";
    return kSuccess;
  }
  std::optional<std::string> password;
  bool drawn = false;
  // A terminal takes precedence over fromStdin: the password is then typed twice even when the
  // option was given.
  if (stdinIsTerminal()) {
    password = typeSecretTwice(context, "hasło konta ADMINISTRATOR", kKontaCaption);
    if (!password) {
      return kRefused;
    }
  } else if (fromStdin) {
    password = readLine();
  } else if (::isatty(STDOUT_FILENO) == 1) {
    // Reached when the input is not a terminal and the option is absent, but the output is a
    // terminal where the drawn password can be read.
    password = randomPassword();
    drawn = true;
  } else {
    // A password drawn here would land in a file or a log.
    context.rozmowa.message(
        "Nie założono pliku kont: hasło konta ADMINISTRATOR wpisz w terminalu albo podaj na "
        "standardowym wejściu z opcją --admin-password-stdin (wylosowane hasło jest wypisywane "
        "tylko na terminal).",
        std::string(kKontaCaption), Icon::Error);
    return kRefused;
  }
  // Catches both an input that ended at once and an empty line, before a file is made.
  if (!password || password->empty()) {
    context.rozmowa.message("Hasło konta ADMINISTRATOR nie może być puste.",
                            std::string(kKontaCaption), Icon::Error);
    return kRefused;
  }
  if (const Status created = createAccountFile(*password); !created) {
    context.rozmowa.message(created.error(), std::string(kKontaCaption), Icon::Error);
    return kRefused;
  }
  context.out << "Utworzono plik kont " << utf8(accountFilePath()) << " z kontem ADMINISTRATOR.\n";
  // A drawn password is shown only once the file exists, so it always belongs to a real account.
  if (drawn) {
    context.out << "Wylosowane hasło konta ADMINISTRATOR: " << *password << '\n'
                << "Zapisz je teraz: nie zostanie pokazane ponownie. Po zalogowaniu zmień je w "
                   "oknie „Zarządzanie kontami użytkowników”.\n";
  }
  return kSuccess;
}

int runSetServiceKey(const std::vector<std::string>& arguments, CommandContext& context) {
  bool off = false;
  CommandParser parser("set-service-key",
                       "polecenie set-service-key przyjmuje tylko opcję --off; klucz czyta z "
                       "terminala albo ze standardowego wejścia");
  parser.app().add_flag("--off", off);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // Handled before the key is read, so --off neither prompts nor waits for input.
  if (off) {
    if (const Status removed = removeServiceKey(); !removed) {
      context.rozmowa.message(removed.error(), std::string(kSerwisCaption), Icon::Error);
      return kRefused;
    }
    context.out << "Logowanie serwisowe jest wyłączone.\n";
    return kSuccess;
  }
  std::optional<std::string> key;
  if (stdinIsTerminal()) {
    key = typeSecretTwice(context, "klucz serwisowy", kSerwisCaption);
  } else if (!(key = readLine())) {
    context.rozmowa.message("Nie podano klucza serwisowego.", std::string(kSerwisCaption),
                            Icon::Error);
  }
  // The reason has already been reported, either by typeSecretTwice or just above.
  if (!key) {
    return kRefused;
  }
  if (const Status stored = setServiceKey(*key); !stored) {
    context.rozmowa.message(stored.error(), std::string(kSerwisCaption), Icon::Error);
    return kRefused;
  }
  context.out << "Zapisano skrót klucza serwisowego; logowanie serwisowe jest włączone.\n";
  return kSuccess;
}

}  // namespace cenzurka
