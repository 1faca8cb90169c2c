#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace cenzurka {

// Runs `onSignal` in the event loop when the process gets SIGTERM (a system shutdown, `kill`).
// The handler only writes a byte into a pipe, which is safe inside a signal handler; the work
// happens when the event loop reads it. One instance at a time; the previous handling of the
// signal comes back when it is destroyed. Windows sends no such signal to a windowed program and
// ends the session through the application's commitDataRequest instead: there it does nothing.
class TerminationSignal : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignal(std::function<void()> onSignal, QObject* parent = nullptr);
  ~TerminationSignal() override;

  TerminationSignal(const TerminationSignal&) = delete;
  TerminationSignal& operator=(const TerminationSignal&) = delete;

 private:
  void onReadable();

  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace cenzurka
