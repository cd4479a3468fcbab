#pragma once
// A pseudo-terminal for tests of the terminal backends: the program side
// is a real terminal with a size and modes, the test side types and reads.
#include <termios.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tev::testing {

class Pty {
 public:
  // With a reader, what the program sends is collected in the background,
  // so that large screens never block the writer (the kernel holds only a
  // few kilobytes). Tests that fork go without one.
  explicit Pty(int rows = 25, int columns = 80, bool background_reader = true);
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  // The program's side.
  int Terminal() const { return terminal_; }
  termios Modes() const;
  void Resize(int rows, int columns);
  // Bytes as the terminal sends them for typed keys.
  void Type(std::string_view bytes);
  // Closes the test side, as when the terminal window goes away.
  void HangUp();

  // What arrived since the last call, once `total` bytes have arrived in
  // all (a few seconds at most).
  std::string Received(std::uint64_t total);
  // What arrives until nothing more has come for the quiet time.
  std::string ReceivedUntilQuiet(int quiet_ms = 100);

 private:
  bool ReadSome(int timeout_ms);

  int controller_ = -1;
  int terminal_ = -1;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string received_;
  std::size_t taken_ = 0;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace tev::testing
