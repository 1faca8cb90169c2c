/*
 * Locks or unlocks a certificate after a yes/no question. toggleLock serves the student on screen
 * and saves the page before the lock is written, while setLock works on a file alone. Both end in
 * writeLock, which shows its own errors, so the callers only pass the outcome on.
 */
#include "filling/lock.h"

#include "store/rozmowa.h"
#include "filling/page_saving.h"
#include "store/paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

constexpr std::string_view kWriteCaption = "Zapis pliku";

bool askLock(bool lock, Rozmowa& rozmowa) {
  return rozmowa.ask(std::string(lock ? kLockQuestion : kUnlockQuestion), std::string(kLockCaption),
                     Icon::Question, Buttons::YesNo) == Answer::Yes;
}

bool writeLock(const std::filesystem::path& studentFile, bool lock, Rozmowa& rozmowa) {
  TXMLParser document;
  if (!document.load(studentFile)) {
    rozmowa.message("Nie można odczytać pliku ucznia " + utf8(studentFile.filename()) + ".",
                    std::string(kWriteCaption), Icon::Error);
    return false;
  }
  if (document.locked() == lock) {
    return true;
  }
  document.setLocked(lock);
  if (const Status saved = document.save(studentFile); !saved) {
    rozmowa.message(saved.error(), std::string(kWriteCaption), Icon::Error);
    return false;
  }
  return true;
}

}  // namespace

std::string_view lockButtonCaption(bool locked) {
  return locked ? "&Odblokuj\n\rświadectwo" : "Świadectwo\n\r&gotowe";
}

LockOutcome toggleLock(FillingContext& context, bool pageShown,
                       const std::vector<PageFieldInfo>& fields,
                       const std::vector<FieldValue>& values, Rozmowa& rozmowa) {
  if (!context.hasStudent()) {
    return LockOutcome::Declined;
  }
  const bool lock = !context.locked;
  if (!askLock(lock, rozmowa)) {
    return LockOutcome::Declined;
  }
  // The page goes first because writeLock loads the file afresh: the new lock is added to the
  // fields just saved. During the save the context still carries the old lock state, and a failed
  // save leaves the lock untouched.
  if (savePage(context, pageShown, fields, values, SaveMode::WithoutQuestion, rozmowa) ==
      SaveOutcome::Failed) {
    return LockOutcome::Failed;
  }
  if (!writeLock(context.studentFile, lock, rozmowa)) {
    return LockOutcome::Failed;
  }
  // Set only after the file has been written, so a failure leaves the context as it was.
  context.locked = lock;
  return LockOutcome::Changed;
}

LockOutcome setLock(const std::filesystem::path& studentFile, bool lock, Rozmowa& rozmowa) {
  if (!askLock(lock, rozmowa)) {
    return LockOutcome::Declined;
  }
  return writeLock(studentFile, lock, rozmowa) ? LockOutcome::Changed : LockOutcome::Failed;
}

}  // namespace cenzurka
