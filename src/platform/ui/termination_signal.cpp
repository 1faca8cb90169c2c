/*
 * Carries SIGTERM from the signal handler to the Qt event loop. The handler writes a byte into
 * signalPipe, the notifier on the reading end wakes the loop, and onReadable() drains the pipe and
 * calls onSignal_. The pipe is shared by the process and also marks whether an instance is active.
 * Where Q_OS_UNIX is not defined, the callback is only stored.
 */
#include "platform/ui/termination_signal.h"

#include <QSocketNotifier>
#include <QtGlobal>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace cenzurka {

#ifdef Q_OS_UNIX

namespace {

// [0] is read by the event loop, [1] written by the handler.
int signalPipe[2] = {-1, -1};
struct sigaction previousAction {};

void onTerminate(int) {
  // The write may change errno under the code that was interrupted.
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already carries a pending signal.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

bool makePipe() {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
    return false;
  }
  for (const int fd : signalPipe) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  return true;
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  // Descriptors already in place belong to another instance. This one then keeps a null notifier_,
  // which tells the destructor to leave the pipe and the handler alone.
  if (signalPipe[0] >= 0 || !makePipe()) {
    return;
  }
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::onReadable);
  struct sigaction action {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &previousAction);
}

TerminationSignal::~TerminationSignal() {
  if (notifier_ == nullptr) {
    return;
  }
  ::sigaction(SIGTERM, &previousAction, nullptr);
  delete notifier_;
  for (int& fd : signalPipe) {
    ::close(fd);
    fd = -1;
  }
}

void TerminationSignal::onReadable() {
  char bytes[16];
  bool signalled = false;
  // The pipe is non-blocking, so the loop ends once it is empty. Several queued signals lead to
  // one call.
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    signalled = true;
  }
  if (signalled && onSignal_) {
    // The work may wait on the event loop; a second signal meanwhile adds nothing.
    notifier_->setEnabled(false);
    onSignal_();
    notifier_->setEnabled(true);
  }
}

#else

TerminationSignal::TerminationSignal(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {}

TerminationSignal::~TerminationSignal() = default;

void TerminationSignal::onReadable() {}

#endif

}  // namespace cenzurka
